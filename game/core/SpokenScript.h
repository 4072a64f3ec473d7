#pragma once

#include <map>
#include <string>
#include <vector>

// The words of every spoken line, from the asset tree's snd/script.tsv (tab separated: the
// sound file, the speaker, then one column of text per language the tree has). Read on
// first use; a tree without the script has no spoken lines and English alone.
class SpokenScript {
public:
    // The script's first language, whose voices are the tree's own files.
    static constexpr const char* kBaseLanguage = "en";

    static const SpokenScript& shared();
    // Reads script text; a header without a language column gives no lines.
    explicit SpokenScript(const std::string& tsv);

    bool isSpoken(const std::string& file) const { return lines_.count(file) != 0; }
    // The line's text in `language`, or "" when the line or its text is missing.
    std::string text(const std::string& file, const std::string& language) const;
    // The language codes in the order of the columns.
    const std::vector<std::string>& languages() const { return languages_; }

    // The language the game plays in (chooseLanguage): the run's, the grown-up's, the
    // system's, English. A code named that the tree lacks is logged once.
    std::string playedLanguage() const;
    // Where `file` is spoken in `language`: beside the English file, under lang/<code>/.
    static std::string fileIn(const std::string& file, const std::string& language);

private:
    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>> lines_;  // file -> texts by column
};
