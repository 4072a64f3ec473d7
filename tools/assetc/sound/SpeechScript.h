#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetc::sound {

// One spoken line of the game: where it goes, who says it, what is said, and how long the
// scene lets it run (0: no limit).
struct SpokenLine {
    int row = 0;  // line number in script.tsv, for messages
    std::string file;
    std::string speaker;
    std::string text;
    std::string language = "en";
    double maxSeconds = 0;
    // How much faster than the character's tempo the line may be sped up to fit its time.
    double maxSpeedUp = 1.3;
};

// script.tsv: a header "file<TAB>speaker<TAB>en[<TAB>other languages...]" and one row per line.
// `language` picks the text column. Every line must have it, unless `optional`: a translation
// may leave a line out (the game then plays the English one).
bool loadScript(const std::filesystem::path& file, const std::string& language,
                std::vector<SpokenLine>& lines, std::string& error, bool optional = false);

// The language codes of the script's text columns, in order ("en" first).
bool scriptLanguages(const std::filesystem::path& file, std::vector<std::string>& languages,
                     std::string& error);

// timing.tsv: "file<TAB>max_seconds[<TAB>why]" rows giving the time each scene leaves a line.
// Every row must name a line of the script, unless `partial` (a translation leaving lines out).
bool loadTiming(const std::filesystem::path& file, std::vector<SpokenLine>& lines,
                std::string& error, bool partial = false);

// A runtime sound name the builder may write: relative, inside the tree, .mp3 or .wav.
bool isSoundName(const std::string& name);

}  // namespace assetc::sound
