/*
 * Emits, moves and draws particles, and sets up two ready-made effects on top of that. Each update
 * first emits what the elapsed time calls for, then ages and moves the living particles, and draw
 * turns each of them into one rotated, tinted quad. The living particles occupy the first alive_
 * slots of particles_, an order that emit, update and draw all rely on. Setters change only the
 * emitter's settings; emit reads most of them at birth, while gravity_ is read at every step and
 * so also bends particles already in flight.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr float kRadians = static_cast<float>(M_PI) / 180.0f;

// Interpolated channels can overshoot, and draw's conversion to bytes needs them between 0 and 1.
Color4F clampColor(Color4F c) {
    auto f = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), f(c.a)};
}

}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned count) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned count) {
    if (!Node::init()) return false;
    setTotalParticles(count);
    setAnchorPoint({0.5f, 0.5f});
    scheduleUpdate();
    return true;
}

// Discards the living particles and limits the storage: asking for 20000 gives 10000.
void ParticleSystem::setTotalParticles(unsigned count) {
    particles_.assign(std::min(count, 10000u), Particle{});
    alive_ = 0;
}

void ParticleSystem::setTexture(Texture* texture) { texture_ = texture; }

std::string ParticleSystem::textureName() const { return texture_ ? texture_->path() : ""; }

// Ends emission only; particles already alive go on moving until their life runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    alive_ = 0;
}

// Entering a scene restarts the emitter, so a stopSystem call made before that has no lasting
// effect.
void ParticleSystem::onEnter() {
    Node::onEnter();
    resetSystem();
}

// Picks evenly around base: 4 with a variance of 1 gives 3 to 5.
float ParticleSystem::spread(float base, float variance) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return base + variance * unit(random_);
}

// Needs a free slot, that is alive_ below particles_.size(); update checks this before each call.
void ParticleSystem::emit() {
    Particle& p = particles_[alive_++];
    p.pos = {spread(0, posVar_.x), spread(0, posVar_.y)};
    // The lower bound of 0.01 s keeps the divisions by p.total below finite even if the variance
    // yields zero or less.
    p.total = p.life = std::max(0.01f, spread(life_, lifeVar_));
    float a = spread(angle_, angleVar_) * kRadians;
    float v = spread(speed_, speedVar_);
    // Despite its name, dir is a velocity, with the speed already multiplied in.
    p.dir = Vec2{std::cos(a), std::sin(a)} * v;
    p.size = std::max(0.0f, spread(startSize_, startSizeVar_));
    // A negative end size means the particle's own random start size, which makes sizeDelta 0.
    float end = endSize_ < 0 ? p.size : endSize_;
    p.sizeDelta = (end - p.size) / p.total;
    p.spin = startSpin_;
    p.spinDelta = (endSpin_ - startSpin_) / p.total;
    p.color = startColor_;
    // Change per second, so the end colour is reached as life runs out: alpha from 1 to 0 over 4 s
    // gives -0.25.
    p.colorDelta = {
        (endColor_.r - startColor_.r) / p.total, (endColor_.g - startColor_.g) / p.total,
        (endColor_.b - startColor_.b) / p.total, (endColor_.a - startColor_.a) / p.total};
    p.radialAccel = radialAccel_;
    p.tangentialAccel = tangentialAccel_;
}

void ParticleSystem::update(float dt) {
    // A rate of zero or less skips the division, and also holds elapsed_, so the duration does not
    // run on.
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // The remainder carries over to later frames: at 62.5 per second the interval is 0.016 s,
        // so a 0.05 s step emits three and keeps 0.002 s.
        while (emitCounter_ > interval && alive_ < particles_.size()) {
            emit();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // The epsilon lets a 1 s emitter stop on frame 60 despite float steps.
        if (duration_ >= 0 && elapsed_ + 1e-4f >= duration_) stopSystem();
    }

    // i advances only past a survivor, because a removal puts the last living particle into slot
    // i, and that one has not been aged yet.
    for (unsigned i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            p = particles_[--alive_];  // keep the living ones packed at the front
            continue;
        }
        // A particle exactly on the emitter has no outward direction; zero avoids normalizing a
        // null vector.
        Vec2 radial = p.pos.length() > 0 ? p.pos.normalized() : Vec2{};
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.spin += p.spinDelta * dt;
        p.color = clampColor({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                              p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
        ++i;
    }

    // Comes last because removal may drop the final reference to this node.
    if (!active_ && alive_ == 0 && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                          Color3B color) {
    if (!texture_ || alive_ == 0) return;
    Rect texRect{0, 0, static_cast<float>(texture_->width()),
                 static_cast<float>(texture_->height())};
    // Particle positions are relative to the anchor point, so the origin is moved there first.
    AffineTransform centred = toWorld * AffineTransform::translation(getAnchorPointInPoints().x,
                                                                     getAnchorPointInPoints().y);
    for (unsigned i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        float half = p.size / 2;
        float cs = std::cos(p.spin * kRadians), sn = std::sin(p.spin * kRadians);
        auto corner = [&](float x, float y) {
            // Positive spin turns clockwise with y pointing up: at 90 degrees the lower right
            // corner moves to the lower left.
            return centred.apply(Vec2{p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs});
        };
        Vec2 corners[4] = {corner(-half, -half), corner(half, -half), corner(half, half),
                           corner(-half, half)};
        // Adding 0.5 rounds instead of truncating: 0.5 of 255 gives 128.
        auto channel = [](float c, uint8_t tint) { return static_cast<uint8_t>(c * tint + 0.5f); };
        Color4B c{channel(p.color.r, color.r), channel(p.color.g, color.g),
                  channel(p.color.b, color.b), static_cast<uint8_t>(p.color.a * opacity + 0.5f)};
        renderer.drawQuad(texture_.get(), corners, texRect, c);
    }
}

ParticleFlower* ParticleFlower::create() { return createAutoreleased<ParticleFlower>(); }

bool ParticleFlower::init() {
    if (!initWithTotalParticles(250)) return false;
    // Petals leave the centre in every direction and curl round it as they slow.
    setDuration(kDurationInfinity);
    // 62.5 per second over a mean life of 4 s keeps about 250 alive, matching the storage.
    setEmissionRate(250 / 4.0f);
    setLife(4);
    setLifeVar(1);
    setSpeed(80);
    setSpeedVar(10);
    setAngle(90);
    setAngleVar(360);
    setRadialAccel(-60);
    setTangentialAccel(15);
    setPosVar({0, 0});
    setStartSize(30);
    setStartSizeVar(10);
    setEndSize(-1);
    // The renderer blends normally, not additively: petals keep their picture's light colours
    // and fade out, instead of darkening to black.
    setStartColor({1, 1, 0.9f, 1});
    setEndColor({1, 0.85f, 0.4f, 0});
    return true;
}

ParticleSnow* ParticleSnow::create() { return createAutoreleased<ParticleSnow>(); }

bool ParticleSnow::init() {
    if (!initWithTotalParticles(700)) return false;
    setDuration(kDurationInfinity);
    // With a starting speed of 5, a flake falls about 5 * 45 + 45 * 45 / 2 = 1237 units in a life
    // of 45 s.
    setGravity({0, -1});
    setSpeed(5);
    setSpeedVar(1);
    setAngle(-90);
    setAngleVar(5);
    setRadialAccel(0);
    setTangentialAccel(0);
    setLife(45);
    setLifeVar(15);
    // Even at the longest life of 60 s this needs about 600 particles, which fits into the 700
    // slots.
    setEmissionRate(10);
    setStartSize(10);
    setStartSizeVar(5);
    setEndSize(-1);
    setStartColor({1, 1, 1, 1});
    setEndColor({1, 1, 1, 0});
    // Flakes start along a line just above the top of the screen.
    Size visible = Director::getInstance()->getVisibleSize();
    // The largest flake is 15 wide, so it reaches 7.5 below its centre and starts out of sight 10
    // above the edge.
    setPosition(visible.width / 2, visible.height + 10);
    setPosVar({visible.width / 2, 0});
    return true;
}

}  // namespace engine
