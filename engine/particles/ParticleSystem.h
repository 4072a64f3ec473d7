/*
 * Declares a scene node that emits and draws textured particles, and two ready-made variants that
 * set themselves up by overriding init(). The inline setters only store the emitter's settings;
 * each particle carries its own motion, size, spin and colour state. Time comes in through
 * update() and the picture goes out through draw(), both overridden from the node. The particle
 * storage and the count of live particles are kept apart, so capacity and use can be asked for
 * separately.
 */
#pragma once

#include <random>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Defaults to opaque white. The same type serves as a particle's colorDelta, where the default of
// 1 per channel is not a neutral change, so a delta has to be assigned before use.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// Textured particles in the emitter's own space, moved by gravity plus radial and tangential
// acceleration. Storage is sized once, so a running emitter does not allocate.
class ParticleSystem : public Node {
public:
    // Negative, so it cannot be mistaken for a real number of seconds; duration_ starts with it.
    static constexpr float kDurationInfinity = -1;

    static ParticleSystem* createWithTotalParticles(unsigned count);
    using Node::init;
    virtual bool initWithTotalParticles(unsigned count);

    void setTexture(Texture* texture);
    // The emitter keeps the reference; a caller that holds the pointer longer than the emitter
    // does must retain it.
    Texture* getTexture() const { return texture_.get(); }
    void setTotalParticles(unsigned count);
    // This is the capacity, the size of the storage, not the number of particles now living;
    // getParticleCount() gives that.
    unsigned getTotalParticles() const { return static_cast<unsigned>(particles_.size()); }
    unsigned getParticleCount() const { return alive_; }

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float s) { life_ = s; }
    void setLifeVar(float s) { lifeVar_ = s; }
    float getLife() const { return life_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float s) { speedVar_ = s; }
    float getSpeed() const { return speed_; }
    void setAngle(float degrees) { angle_ = degrees; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    Vec2 getPosVar() const { return posVar_; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    void setEndSize(float s) { endSize_ = s; }  // negative: keep the start size
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    void setStartColor(Color4F c) { startColor_ = c; }
    void setEndColor(Color4F c) { endColor_ = c; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;
    const char* typeName() const override { return "ParticleSystem"; }
    std::string textureName() const override;
    const Texture* shownTexture() const override { return texture_.get(); }

private:
    // A quantity that changes over a particle's life sits beside its delta: size, spin and colour.
    // The accelerations are held per particle too, apart from the emitter's own fields.
    struct Particle {
        Vec2 pos, dir;
        float life = 0, total = 0;
        float size = 0, sizeDelta = 0;
        float spin = 0, spinDelta = 0;
        Color4F color, colorDelta;
        float radialAccel = 0, tangentialAccel = 0;
    };

    void emit();
    float spread(float base, float variance);

    std::vector<Particle> particles_;
    unsigned alive_ = 0;
    RefPtr<Texture> texture_;
    // The fixed seed gives each new emitter the same random sequence in each run. Two emitters
    // that draw from it in the same way therefore get the same numbers.
    std::mt19937 random_{20261222};

    float duration_ = kDurationInfinity;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    // Counted per second: the default of 10 means one particle every 0.1 seconds.
    float emissionRate_ = 10;
    float life_ = 1, lifeVar_ = 0;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float radialAccel_ = 0, tangentialAccel_ = 0;
    Vec2 posVar_;
    // The end size starts negative, which keeps the start size, so particles stay at 16 until
    // setEndSize() is called. Zero is a real end size, not a way to switch the change off.
    float startSize_ = 16, startSizeVar_ = 0, endSize_ = -1;
    float startSpin_ = 0, endSpin_ = 0;
    // Both start as opaque white, so there is no colour change until one of them is set.
    Color4F startColor_, endColor_;
    bool autoRemove_ = false;
    // True from construction: isActive() reports a new emitter as active without a call to
    // resetSystem().
    bool active_ = true;
};

// A burst out from one point in a flower pattern.
class ParticleFlower : public ParticleSystem {
public:
    static ParticleFlower* create();
    bool init() override;
};

// Flakes falling from a line above the top of the screen.
class ParticleSnow : public ParticleSystem {
public:
    static ParticleSnow* create();
    bool init() override;
};

}  // namespace engine
