#pragma once

#include "game/kit/SceneLayer.h"
#include "game/kit/WalkSet.h"

// The forest walk: the ground scrolls, the child taps to choose the hero's height, and six
// mushrooms picked up on the way end the walk with fireworks.
class IdleHelp;

class GZWalkLayer : public SceneLayer<GZWalkLayer> {
public:
    static constexpr const char* kName = "GZWalkLayer";
    static constexpr const char* kTitle =
        "The forest walk: tap to lift or lower the hero and pick up six mushrooms";
    static constexpr Trigger kGoWin{"goWin"};
    static constexpr Trigger kTriggers[] = {kGoWin};
    static constexpr float kWinDelay = 2.2f;

    bool init(int n);

    // The hero says his line as an effect, then the walk starts after `delay` seconds.
    void HeroTalk(const char* sound, float delay);
    void HeroTalkOver(float dt);
    void goWin(float dt);
    // The walk has no music button to refresh.
    void ShowBtnMusic() {}

    // The walk step, once a frame whether or not the frame is drawn.
    void update(float dt) override;

    WalkSet& walkSet() { return walk_; }

private:
    engine::Node* hintAgain();

    WalkSet walk_{this};
    IdleHelp* help_ = nullptr;  // owned by the layer
};
