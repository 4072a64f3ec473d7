#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Plays one named animation of an armature at a time, with a short blend from the pose the
// figure had when the animation started.
class ArmatureAnimation {
public:
    // Blend used when play() is not given one.
    static constexpr float kDefaultBlendSeconds = 0.1f;

    // Without data (an empty figure) nothing plays, in silence.
    explicit ArmatureAnimation(const ArmatureData* data);

    // loop: -1 = the animation's own setting, 0 = once, 1 = for ever. blendSeconds < 0 = the
    // default. An unknown name is logged and changes nothing.
    bool play(const std::string& name, float blendSeconds = -1, int loop = -1);
    // Holds the current pose.
    void stop();
    void update(float dt);

    bool isPlaying() const { return current_ != nullptr && !finished_; }
    bool isComplete() const { return finished_; }
    // The animation playing, or "" once stopped.
    std::string getCurrentMovementID() const { return current_ ? current_->name : ""; }
    float currentFrame() const { return frame_; }
    const std::vector<BonePose>& poses() const { return poses_; }

private:
    void evaluate();

    const ArmatureData* data_;
    const AnimationData* current_ = nullptr;
    bool loop_ = false;
    bool finished_ = false;
    float elapsed_ = 0;
    float frame_ = 0;
    float blend_ = 0;
    std::vector<BonePose> blendFrom_;
    std::vector<BonePose> poses_;
};

}  // namespace engine
