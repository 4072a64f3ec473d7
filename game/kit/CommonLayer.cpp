/*
 * Plays a numbered word effect after a delay: PlayFanyici keeps the two numbers and schedules
 * playSound, which turns them into a file name when the timer fires.
 */
#include "game/kit/CommonLayer.h"

#include <cstdio>

#include "game/core/SoundManager.h"

CommonLayer::CommonLayer(const FrameDeviations& deviations) : frame_(this, deviations) {}

void CommonLayer::PlayFanyici(int a, int b, float delay) {
    // Kept in members, so a later call overwrites a pair still waiting.
    soundFirst_ = a;
    soundSecond_ = b;
    scheduleOnce([this](float dt) { playSound(dt); }, delay, "CommonLayer::playSound");
}

void CommonLayer::playSound(float) {
    char file[64];
    std::snprintf(file, sizeof file, "snd/ci/%i-%i.mp3", soundFirst_, soundSecond_);
    SoundManager::sharedSoundManager()->playEffectSound(file);
}
