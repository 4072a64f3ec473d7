/*
 * Turns elapsed time into one pose per bone. play picks an animation and records the current
 * poses, update adds time, and evaluate finds the frame and fades from the recorded poses to the
 * animation's. stop clears the animation but leaves the last poses in place.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Frame times land on whole frames despite float steps of 1/60 s.
constexpr float kEpsilon = 1e-4f;

BonePose mix(const BonePose& a, const BonePose& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    return {m(a.x, b.x),           m(a.y, b.y),           m(a.rotation, b.rotation),
            m(a.scaleX, b.scaleX), m(a.scaleY, b.scaleY), m(a.opacity, b.opacity)};
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(const ArmatureData* data)
    : data_(data), poses_(data ? data->bones.size() : 0) {}

bool ArmatureAnimation::play(const std::string& name, float blendSeconds, int loop) {
    if (!data_) return false;
    const AnimationData* anim = data_->findAnimation(name);
    if (!anim) {
        log("armature %s: no animation \"%s\"", data_->name.c_str(), name.c_str());
        return false;
    }
    // Recorded before evaluate overwrites the poses, so the new animation fades in from what is on
    // show, even in the middle of a blend.
    blendFrom_ = poses_;
    blend_ = blendSeconds < 0 ? kDefaultBlendSeconds : blendSeconds;
    current_ = anim;
    // Negative takes the animation's own setting, 0 plays once and a positive number loops without
    // end.
    loop_ = loop < 0 ? anim->loop : loop > 0;
    finished_ = false;
    elapsed_ = 0;
    evaluate();
    return true;
}

void ArmatureAnimation::stop() { current_ = nullptr; }

void ArmatureAnimation::update(float dt) {
    if (!current_ || finished_) return;
    elapsed_ += dt;
    evaluate();
}

// Needs current_ to be set, which both callers ensure.
void ArmatureAnimation::evaluate() {
    float frames = elapsed_ * current_->frameRate;
    float duration = current_->duration;
    // Handled first, as fmod has no result for a duration of 0.
    if (duration <= 0) {
        frame_ = 0;
        finished_ = !loop_;
    } else if (loop_) {
        // With a duration of 30, frame 29.99995 counts as 30 and wraps. Taking kEpsilon off again
        // gives a value just below 0, which the max raises to 0.
        frame_ = std::max(0.0f, std::fmod(frames + kEpsilon, duration) - kEpsilon);
    } else if (frames + kEpsilon >= duration) {
        frame_ = duration;
        finished_ = true;
    } else {
        frame_ = frames;
    }
    // A blend of 0 s shows the new pose at once and avoids the division.
    float blendT = blend_ > 0 ? std::min(1.0f, (elapsed_ + kEpsilon) / blend_) : 1;
    for (size_t i = 0; i < poses_.size(); ++i) {
        BonePose target = current_->poseAt(i, frame_);
        poses_[i] = blendT < 1 ? mix(blendFrom_[i], target, blendT) : target;
    }
}

}  // namespace engine
