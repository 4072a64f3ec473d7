#include "tools/assetc/sound/SoundTools.h"

#include "tools/assetc/Process.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace assetc::sound {

namespace {

// Tools print whole manuals on a bad argument; the last lines say what went wrong.
std::string tail(const std::string& text, size_t maxChars) {
    // The limit counts the kept text; the dots come on top.
    if (text.size() <= maxChars) return text;
    return "..." + text.substr(text.size() - maxChars);
}

// Reads the number after the first colon that follows the label: "Length (seconds):  2.5" gives
// 2.5. False if label, colon or number is missing.
bool readStatValue(const std::string& statText, const std::string& label, double& value) {
    size_t at = statText.find(label);
    if (at == std::string::npos) return false;
    at = statText.find(':', at);
    if (at == std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(statText.c_str() + at + 1, &end);
    return end != statText.c_str() + at + 1;
}

}  // namespace

bool runTool(const std::vector<std::string>& argv, const std::string& soundName,
             std::string& error) {
    std::vector<std::string> command = argv;
    // sox dithers whatever it writes at 16 bits or less with fresh noise on every run; the
    // same sources must give the same sounds and the same measurements, so it never dithers.
    if (!command.empty() && command.front() == "sox") command.insert(command.begin() + 1, "-D");
    ProcessResult result = runProcess(command);
    // sox only warns when an effect clips, but a clipped sample is an audible crackle.
    if (result.ok() && result.err.find("clipped") != std::string::npos) {
        error = soundName + ": " + argv.front() +
                " clipped samples (lower a gain before the effect): " + tail(result.err, 300);
        return false;
    }
    if (result.ok()) return true;
    std::ostringstream message;
    message << soundName << ": " << argv.front();
    if (!result.started) {
        message << " could not be started (" << result.err << ")";
    } else {
        message << " failed with exit code " << result.exitCode;
        std::string printed = tail(result.err.empty() ? result.out : result.err, 600);
        if (!printed.empty()) message << ": " << printed;
    }
    error = message.str();
    return false;
}

std::vector<std::string> soxInput(const std::filesystem::path& file) {
    char head[4] = {};
    std::ifstream(file, std::ios::binary).read(head, sizeof head);
    if (std::memcmp(head, "OggS", 4) == 0 && file.extension() != ".ogg")
        return {"-t", "ogg", file.string()};
    return {file.string()};
}

bool readAudioStats(const std::filesystem::path& file, const std::string& soundName,
                    AudioStats& stats, std::string& error) {
    std::vector<std::string> argv = {"sox"};
    for (std::string& word : soxInput(file)) argv.push_back(std::move(word));
    argv.insert(argv.end(), {"-n", "stat"});
    ProcessResult result = runProcess(argv);
    if (!result.ok()) {
        error = soundName + ": sox cannot read " + file.string() + ": " + tail(result.err, 400);
        return false;
    }
    double maxAmp = 0, minAmp = 0;
    // stat reports on stderr.
    const std::string& text = result.err;
    if (!readStatValue(text, "Length (seconds)", stats.seconds) ||
        !readStatValue(text, "Maximum amplitude", maxAmp) ||
        !readStatValue(text, "Minimum amplitude", minAmp) ||
        !readStatValue(text, "RMS     amplitude", stats.rms)) {
        error = soundName + ": unexpected sox stat output for " + file.string();
        return false;
    }
    stats.peak = std::max(std::fabs(maxAmp), std::fabs(minAmp));
    return true;
}

bool checkAudible(const AudioStats& stats, const std::string& soundName, std::string& error) {
    if (stats.seconds < 0.05) {
        error = soundName + ": the sound is empty (" + formatSeconds(stats.seconds) + ")";
        return false;
    }
    // About -50 dB below full scale.
    if (stats.rms < 0.003) {
        error = soundName + ": the sound is silent";
        return false;
    }
    // The builder keeps true peaks well under full scale; a sample near it means clipping
    // crept in.
    if (stats.peak > 0.99) {
        error = soundName + ": the sound clips";
        return false;
    }
    return true;
}

// On failure path_ stays empty, which ok() reports; callers must ask before using path().
ScratchDir::ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "lumafield-sound-XXXXXX").string();
    // mkdtemp replaces the X's within pattern itself, so afterwards it holds the name of the
    // folder created.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

// The error_code form keeps a failed removal from throwing out of the destructor.
ScratchDir::~ScratchDir() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Two decimals: 2.5 becomes "2.50 s".
std::string formatSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

}  // namespace assetc::sound
