#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetc::sound {

// Runs one tool (festival, flite, sox, praat) without a shell; sox without dither. On
// failure `error` names the sound being built, the tool and what it printed, so a broken build
// says which file broke.
bool runTool(const std::vector<std::string>& argv, const std::string& soundName,
             std::string& error);

// How sox is to read `file`: by its content where its name's ending says otherwise (every
// finished sound is Ogg Vorbis, whatever ending the game knows it by), else by the ending.
std::vector<std::string> soxInput(const std::filesystem::path& file);

// Loudness facts of a decoded sound, as sox's stat effect reports them.
struct AudioStats {
    double seconds = 0;
    double peak = 0;  // largest absolute sample, 1.0 = full scale
    double rms = 0;
};

bool readAudioStats(const std::filesystem::path& file, const std::string& soundName,
                    AudioStats& stats, std::string& error);

// The checks every finished sound must pass: it makes a sound and it does not clip.
bool checkAudible(const AudioStats& stats, const std::string& soundName, std::string& error);

// A private scratch folder, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string formatSeconds(double seconds);

}  // namespace assetc::sound
