/*
 * Measures sounds with libebur128. measureFileLoudness has readMonoSamples decode the file through
 * a sox process, then hands the floats to measureLoudness, which reports failure only as false, so
 * the error text is added by the caller.
 */
#include "tools/assetc/sound/Loudness.h"

#include "tools/assetc/Process.h"
#include "tools/assetc/sound/SoundTools.h"

#include <ebur128.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace assetc::sound {

namespace {

struct StateDeleter {
    // ebur128_destroy wants the address of the pointer and clears it; here that is only the local
    // copy.
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

}  // namespace

bool measureLoudness(const std::vector<float>& samples, int rate, Loudness& loudness) {
    if (samples.empty() || rate <= 0) return false;
    std::unique_ptr<ebur128_state, StateDeleter> state(
        ebur128_init(1, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
    // Dual mono counts the single channel twice, which reads about 3 LU higher than plain mono.
    if (!state || ebur128_set_channel(state.get(), 0, EBUR128_DUAL_MONO) != EBUR128_SUCCESS)
        return false;
    // A click or a chirp is shorter than the measuring block: fed round until the block is
    // full, its mean square over one block is its mean square over its own length.
    size_t block = static_cast<size_t>(rate) * 4 / 10;
    // At 48000 Hz a block is 19200 samples, so a 5000-sample click is fed four times. Longer
    // sounds go in once. Empty input was refused above, or this loop would never end.
    size_t fed = 0;
    do {
        if (ebur128_add_frames_float(state.get(), samples.data(), samples.size()) !=
            EBUR128_SUCCESS)
            return false;
        fed += samples.size();
    } while (fed < block);
    double lufs = 0, peak = 0;
    // Silence gives minus infinity, which isfinite turns away.
    if (ebur128_loudness_global(state.get(), &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs))
        return false;
    if (ebur128_true_peak(state.get(), 0, &peak) != EBUR128_SUCCESS) return false;
    loudness.lufs = lufs;
    // The peak is linear: 0.5 becomes about -6 dB, and 0 has no logarithm.
    loudness.truePeakDb = peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL;
    loudness.seconds = static_cast<double>(samples.size()) / rate;
    return true;
}

bool readMonoSamples(const std::filesystem::path& file, const std::string& soundName,
                     std::vector<float>& samples, std::string& error) {
    std::vector<std::string> argv = {"sox"};
    for (std::string& word : soxInput(file)) argv.push_back(std::move(word));
    argv.insert(argv.end(), {"-t", "f32", "-c", "1", "-r", std::to_string(kMeasureRate), "-"});
    ProcessResult result = runProcess(argv);
    if (!result.ok()) {
        error = soundName + ": sox cannot decode " + file.string() + ": " + result.err;
        return false;
    }
    // Whole floats only; leftover bytes are dropped.
    samples.resize(result.out.size() / sizeof(float));
    if (!samples.empty())
        std::memcpy(samples.data(), result.out.data(), samples.size() * sizeof(float));
    return true;
}

bool measureFileLoudness(const std::filesystem::path& file, const std::string& soundName,
                         Loudness& loudness, std::string& error) {
    std::vector<float> samples;
    if (!readMonoSamples(file, soundName, samples, error)) return false;
    if (!measureLoudness(samples, kMeasureRate, loudness)) {
        error = soundName + ": no loudness to measure (silent or empty)";
        return false;
    }
    return true;
}

}  // namespace assetc::sound
