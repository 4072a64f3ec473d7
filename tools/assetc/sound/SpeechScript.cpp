/*
 * Reads the tab-separated script and timing tables into SpokenLine records and checks the names in
 * them. loadScript appends one record per usable row for a single language; loadTiming then fills
 * in length limits on records already there, so it has to run after it. Both go through readLines
 * and splitTabs, and row 0 is the header. Errors name the file and, for a bad row, its line.
 */
#include "tools/assetc/sound/SpeechScript.h"

#include <cstdlib>
#include <fstream>
#include <set>

namespace assetc::sound {

namespace {

// Keeps empty cells, so columns stay in place: "a<TAB><TAB>b" gives "a", "", "b". Even an empty
// line gives one cell, so cells[0] exists for whatever row is split.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines,
               std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Without this a file with Windows line ends would leave the carriage return in the last
        // cell, and a header ending in "en" would not match. Blank lines are kept, so index i is
        // line i + 1 of the file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool isSoundName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Dots are tested per path component: "a/../b.mp3" is refused, "a..b.mp3" is accepted.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == ".." || part == ".") return false;
    }
    return endsWith(name, ".mp3") || endsWith(name, ".wav");
}

bool scriptLanguages(const std::filesystem::path& file, std::vector<std::string>& languages,
                     std::string& error) {
    std::vector<std::string> rows;
    if (!readLines(file, rows, error)) return false;
    std::vector<std::string> header =
        rows.empty() ? std::vector<std::string>{} : splitTabs(rows[0]);
    if (header.size() < 3 || header[0] != "file" || header[1] != "speaker" || header[2] != "en") {
        error = file.string() + ": the header must start with file<TAB>speaker<TAB>en";
        return false;
    }
    languages.assign(header.begin() + 2, header.end());
    return true;
}

bool loadScript(const std::filesystem::path& file, const std::string& language,
                std::vector<SpokenLine>& lines, std::string& error, bool optional) {
    std::vector<std::string> rows;
    if (!readLines(file, rows, error)) return false;
    if (rows.empty()) {
        error = file.string() + ": empty";
        return false;
    }
    std::vector<std::string> header = splitTabs(rows[0]);
    if (header.size() < 3 || header[0] != "file" || header[1] != "speaker") {
        error = file.string() + ": the header must start with file<TAB>speaker<TAB>en";
        return false;
    }
    // Zero can stand for "not found" because the search starts at column 2. If a language heads
    // two columns, the later one is used.
    size_t column = 0;
    for (size_t i = 2; i < header.size(); ++i) {
        if (header[i] == language) column = i;
    }
    if (column == 0) {
        error = file.string() + ": no text column '" + language + "'";
        return false;
    }
    std::set<std::string> seen;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        std::vector<std::string> cells = splitTabs(rows[i]);
        std::string where = file.string() + " line " + std::to_string(i + 1) + ": ";
        // A row that ends before the language's column counts as untranslated, like an empty cell.
        // With `optional` such a row is skipped before its name is checked or remembered.
        bool missing = cells.size() <= column || cells[column].empty();
        if (missing && optional) continue;
        if (missing) {
            error = where + "no '" + language + "' text";
            return false;
        }
        if (!isSoundName(cells[0])) {
            error = where + "'" + cells[0] + "' is not a sound file name (relative, .mp3 or .wav)";
            return false;
        }
        // Duplicates are caught within this call; records that were already in `lines` are not
        // compared.
        if (!seen.insert(cells[0]).second) {
            error = where + cells[0] + " is listed twice";
            return false;
        }
        lines.push_back({static_cast<int>(i + 1), cells[0], cells[1], cells[column], language});
    }
    return true;
}

bool loadTiming(const std::filesystem::path& file, std::vector<SpokenLine>& lines,
                std::string& error, bool partial) {
    std::vector<std::string> rows;
    if (!readLines(file, rows, error)) return false;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        std::vector<std::string> cells = splitTabs(rows[i]);
        std::string where = file.string() + " line " + std::to_string(i + 1) + ": ";
        char* end = nullptr;
        double seconds = cells.size() > 1 ? std::strtod(cells[1].c_str(), &end) : 0;
        // The size test guards cells[1], and `end` still at the cell's start means no number was
        // read. Zero is refused too, since renderSpeech takes it as no limit.
        if (cells.size() < 2 || end == cells[1].c_str() || seconds <= 0) {
            error = where + "expected file<TAB>seconds";
            return false;
        }
        bool found = false;
        // The search goes on after a match, so records of the same file in several languages all
        // get the limit.
        for (auto& line : lines) {
            if (line.file == cells[0]) {
                line.maxSeconds = seconds;
                found = true;
            }
        }
        // With `partial`, a timing row for a file not among the loaded lines is passed over.
        if (!found && !partial) {
            error = where + cells[0] + " is not in the script";
            return false;
        }
    }
    return true;
}

}  // namespace assetc::sound
