/*
 * Holds one replaceable engine for the process. instance() builds a SimAudio whenever the holder
 * is empty, and setInstance() destroys the engine it replaces, so references taken earlier must
 * not be kept across it.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SimAudio.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::instance() {
    auto& engine = current();
    if (!engine) engine = std::make_unique<SimAudio>();
    return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    current() = std::move(engine);
}

float AudioEngine::clampVolume(float volume) {
    if (!(volume >= 0.0f)) return 0.0f;  // also catches NaN
    return std::min(volume, 1.0f);
}

}  // namespace engine
