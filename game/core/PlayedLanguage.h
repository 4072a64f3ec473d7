#pragma once

#include <functional>
#include <string>
#include <vector>

// What asks for a language, strongest first: the run's own (the command line's --lang, for
// that run only), the grown-up's choice in the corner ("" follows the system), then the
// system's languages, best first.
struct LanguageWishes {
    std::string run;
    std::string stored;
    std::vector<std::string> system;
};

// The language the game speaks, of `available` (the tree's, English first). A code named by
// the run or the store that the tree does not have gives English, and `unserved` names it; a
// system language the tree lacks is passed over for the next.
std::string chooseLanguage(const LanguageWishes& wishes, const std::vector<std::string>& available,
                           std::string& unserved);

// The run's language from the command line; "" when none was named.
void setRunLanguage(const std::string& code);
const std::string& runLanguage();

// Asked once per language the player wishes for that the tree lacks for now: the page fetches
// its voices then (a package per language). Unset on the desktop, whose tree has them all.
using LanguageFetcher = std::function<void(const std::string& code)>;
void setLanguageFetcher(LanguageFetcher fetch);
// Asks for `code` through the fetcher, once per code.
void fetchLanguage(const std::string& code);
