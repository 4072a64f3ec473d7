#include "game/core/SpokenScript.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Locale.h"
#include "game/core/GrownupSettings.h"
#include "game/core/PlayedLanguage.h"

namespace {

constexpr const char* kScriptFile = "snd/script.tsv";
constexpr size_t kFirstLanguage = 2;  // after the file and the speaker

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row);
    std::string cell;
    while (std::getline(in, cell, '\t')) out.push_back(cell);
    if (!row.empty() && row.back() == '\t') out.emplace_back();
    return out;
}

std::string withoutCarriageReturn(std::string row) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    return row;
}

}  // namespace

// Read again when the script found is another file: the asset tree is set up at launch,
// and a sound asked for before that must not leave the game without its script.
const SpokenScript& SpokenScript::shared() {
    static std::string readFrom;
    static SpokenScript script("");
    std::string path = engine::FileUtils::instance().fullPathForFilename(kScriptFile);
    if (!path.empty() && path != readFrom) {
        readFrom = path;
        script = SpokenScript(engine::FileUtils::instance().getStringFromFile(path));
    }
    return script;
}

SpokenScript::SpokenScript(const std::string& tsv) {
    std::stringstream in(tsv);
    std::string row;
    if (std::getline(in, row)) {
        std::vector<std::string> header = cells(withoutCarriageReturn(row));
        if (header.size() > kFirstLanguage)
            languages_.assign(header.begin() + kFirstLanguage, header.end());
    }
    if (languages_.empty()) languages_.push_back(kBaseLanguage);
    while (std::getline(in, row)) {
        std::vector<std::string> c = cells(withoutCarriageReturn(row));
        if (c.size() <= kFirstLanguage || c[0].empty()) continue;
        lines_[c[0]].assign(c.begin() + kFirstLanguage, c.end());
    }
}

std::string SpokenScript::text(const std::string& file, const std::string& language) const {
    auto line = lines_.find(file);
    auto column = std::find(languages_.begin(), languages_.end(), language);
    if (line == lines_.end() || column == languages_.end()) return "";
    size_t i = static_cast<size_t>(column - languages_.begin());
    return i < line->second.size() ? line->second[i] : "";
}

std::string SpokenScript::playedLanguage() const {
    // A translation is served once its voices are in the tree (on the page, once its
    // package has come).
    std::vector<std::string> served;
    for (const std::string& code : languages_) {
        if (code == languages_.front() ||
            engine::FileUtils::instance().isDirectoryExist(fileIn("", code)))
            served.push_back(code);
    }
    LanguageWishes wishes{runLanguage(), GrownupSettings::language(), engine::preferredLanguages()};
    std::string unserved;
    std::string wished = chooseLanguage(wishes, languages_, unserved);
    if (std::find(served.begin(), served.end(), wished) == served.end()) fetchLanguage(wished);
    std::string code = chooseLanguage(wishes, served, unserved);
    // Asked for on every line: said once per code.
    static std::set<std::string> told;
    if (!unserved.empty() && told.insert(unserved).second)
        engine::log("language '%s' is not one this game speaks: %s plays", unserved.c_str(),
                    code.c_str());
    return code;
}

std::string SpokenScript::fileIn(const std::string& file, const std::string& language) {
    if (language == kBaseLanguage) return file;
    return "lang/" + language + "/" + file;
}
