/*
 * Judges a finished tree in two passes, because the limits hang on a median that is known only
 * once the spoken lines are measured. The names found on disk are matched with their kinds from
 * the build report, then measured in parallel, each job filling its own slot of one vector. Only
 * after that does a single thread take the median and compare each sound with it, so problems come
 * out in name order whatever order the jobs ended in.
 */
#include "tools/assetc/sound/TreeLevels.h"

#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/sound/SoundLevels.h"
#include "tools/assetc/sound/SoundReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace assetc::sound {

namespace {

struct Measured {
    std::string name;
    SoundKind kind = SoundKind::Effect;
    Loudness loudness;
    std::string error;
};

std::string figure(const char* format, double a, double b) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::vector<std::string> soundsIn(const std::filesystem::path& tree) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code a tree that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree, ec)) {
        std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".mp3" || ext == ".wav"))
            names.push_back(std::filesystem::relative(entry.path(), tree).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Failed measurements are left out, as their default loudness would pull the median. With lines at
// -18.2, -18.0, -17.9 and -17.5 it is the mean of the middle two, -17.95. Without lines the target
// level stands in, so effects and tunes still have a reference.
double speechMedian(const std::vector<Measured>& sounds) {
    std::vector<double> lines;
    for (const Measured& m : sounds) {
        if (m.kind == SoundKind::Speech && m.error.empty()) lines.push_back(m.loudness.lufs);
    }
    if (lines.empty()) return kSpeechLufs;
    std::sort(lines.begin(), lines.end());
    size_t n = lines.size();
    return n % 2 ? lines[n / 2] : (lines[n / 2 - 1] + lines[n / 2]) / 2;
}

void checkOne(const Measured& m, double median, std::vector<std::string>& problems) {
    const std::string& name = m.name;
    if (!m.error.empty()) {
        problems.push_back(m.error);
        return;
    }
    double lufs = m.loudness.lufs;
    if (m.kind == SoundKind::Speech && std::abs(lufs - median) > kSpeechToleranceLu) {
        problems.push_back(name + figure(": spoken line at %.2f LUFS, more than 1 LU from the "
                                         "lines' median %.2f",
                                         lufs, median));
    }
    // With a median of -18.0 and 3 LU of headroom, -21.0 passes and -20.9 is reported.
    if (m.kind == SoundKind::Effect && lufs > median - kEffectHeadroomLu) {
        problems.push_back(name + figure(": effect at %.2f LUFS, less than 3 LU under the "
                                         "speech (median %.2f)",
                                         lufs, median));
    }
    if (m.kind == SoundKind::Music && lufs > median) {
        problems.push_back(
            name + figure(": tune at %.2f LUFS, over the speech (median %.2f)", lufs, median));
    }
    if (m.loudness.truePeakDb > kPeakCeilingDbtp) {
        problems.push_back(name + figure(": true peak %.2f dBTP, over the ceiling of %.1f",
                                         m.loudness.truePeakDb, kPeakCeilingDbtp));
    }
}

}  // namespace

std::vector<std::string> checkSoundLevels(const std::filesystem::path& tree, int jobs) {
    std::vector<std::string> names = soundsIn(tree);
    if (names.empty()) return {};
    std::map<std::string, SoundKind> kinds;
    if (!readSoundKinds(tree, kinds))
        return {std::string(kSoundReport) +
                ": missing or damaged, so the sounds' kinds are unknown"};
    std::vector<std::string> problems;
    std::vector<Measured> sounds;
    for (const std::string& name : names) {
        auto kind = kinds.find(name);
        if (kind == kinds.end()) {
            problems.push_back(name + ": not in " + kSoundReport + " (not made by the builder)");
            continue;
        }
        // The vector must have its full size before the jobs start, since they hold references
        // into it.
        sounds.push_back({name, kind->second, {}, {}});
    }
    parallelFor(sounds.size(), jobs, [&](size_t i) {
        return measureFileLoudness(tree / sounds[i].name, sounds[i].name, sounds[i].loudness,
                                   sounds[i].error);
    });
    double median = speechMedian(sounds);
    for (const Measured& m : sounds) checkOne(m, median, problems);
    return problems;
}

}  // namespace assetc::sound
