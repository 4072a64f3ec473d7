#pragma once

#include <string>

#include "engine/armature/Armature.h"
#include "engine/math/Vec2.h"
#include "game/core/ArmatureTable.h"

// An animated figure of the story, made by its Figure (its index in the ArmatureTable, 0 "sun"
// to 13 "wrabbita"). Its timers live on the figure and die with it; a line still waiting to start
// is dropped as soon as the figure's scene starts to leave, so an outgoing scene stays silent
// through its transition.
class ArmatureModel : public engine::Armature {
public:
    // Registers the figure's files once per run; null when the figure cannot be built.
    static ArmatureModel* create(int index);
    // A figure by free name, its files registered on every call.
    static ArmatureModel* create(const char* name);
    // As create(index), but never null: where the figure cannot be built (its files are
    // missing, which their readers have logged) an empty figure of that index stands in,
    // showing nothing and taking every call.
    static ArmatureModel* createOrEmpty(Figure figure);

    ArmatureModel() = default;
    // Out of line: the figure's frames are complete types only there.
    ~ArmatureModel() override;

    // Stops whatever runs and plays `name` with the default blend and its exported loop.
    void stopAndPlay(const std::string& name);
    // After `delay` seconds: `sound` on the background channel (whatever the music flag
    // says) and "talk1" for `duration` seconds, then the figure freezes. A second call
    // before the line starts replaces the pending line.
    void talk(const std::string& sound, float delay, float duration);
    // Freezes the figure on its current pose.
    void stopTalk(float dt = 0);

    // Plays `name`, then the idle animation after `time` seconds.
    void playAndGoIdle(const std::string& name, float time);
    void goIdel(float dt = 0);
    // Rests `start` seconds, animates `name` until `end`, and again, for ever (0.1 s ticks).
    void schedualPlay(const std::string& name, float start, float end);
    void slPlay(float dt);
    // Lets the next cycle tick start the animation at once.
    void clickClear();
    // Ends the idle timer and the cycle, and freezes the figure.
    void stopAll();
    // Keeps a flight's target and values; mode 3 mirrors the figure and is kept as 1.
    void goFly(engine::Vec2 target, float a, float b, int mode);
    void sFly(float dt);

    void onExitTransitionDidStart() override;

    int getIndex() const { return index_; }
    // The walk scenes mark a mushroom 1 while it can be picked up.
    int getLive() const { return live_; }
    void setLive(int live) { live_ = live; }
    const std::string& getTalkSound() const { return lineSound_; }
    float getTalkDuration() const { return lineDuration_; }
    int getFlyMode() const { return flyMode_; }
    engine::Vec2 getFlyTarget() const { return flyTarget_; }

    const char* typeName() const override { return "ArmatureModel"; }

private:
    void startTalk(float dt);

    std::string lineSound_;
    float lineDuration_ = 0;
    int live_ = 0;
    int index_ = -1;
    std::string idleAnimation_;
    std::string cycleAnimation_;
    float cycleStart_ = 0;
    float cycleEnd_ = 0;
    bool cyclePlaying_ = false;
    float cycleClock_ = 0;
    int flyMode_ = 0;
    float flyA_ = 0;
    float flyB_ = 0;
    engine::Vec2 flyTarget_;
};
