#pragma once

#include "engine/scene/Layer.h"
#include "game/kit/SceneFrame.h"

// The common base of the game's scene layers: the scene frame, configured by the scene's
// deviations, and the delayed word sound.
class CommonLayer : public engine::Layer {
public:
    explicit CommonLayer(const FrameDeviations& deviations);

    SceneFrame& frame() { return frame_; }

    // Plays "snd/ci/<a>-<b>.mp3" as an effect after `delay` seconds.
    void PlayFanyici(int a, int b, float delay);
    void playSound(float dt);

    const char* typeName() const override { return "CommonLayer"; }

protected:
    int soundFirst_ = 0;
    int soundSecond_ = 0;

private:
    SceneFrame frame_;
};
