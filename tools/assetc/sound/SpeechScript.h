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
    double maxSeconds = 0;
};

// script.tsv: a header "file<TAB>speaker<TAB>en[<TAB>other languages...]" and one row per line.
// `language` picks the text column.
bool loadScript(const std::filesystem::path& file, const std::string& language,
                std::vector<SpokenLine>& lines, std::string& error);

// timing.tsv: "file<TAB>max_seconds[<TAB>why]" rows giving the time each scene leaves a line.
// Every row must name a line of the script.
bool loadTiming(const std::filesystem::path& file, std::vector<SpokenLine>& lines,
                std::string& error);

// A runtime sound name the builder may write: relative, inside the tree, .mp3 or .wav.
bool isSoundName(const std::string& name);

}  // namespace assetc::sound
