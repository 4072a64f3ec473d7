/*
 * Picks a language code from ranked wishes, and keeps the run's code and the fetch callback for
 * the whole process.
 */
#include "game/core/PlayedLanguage.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

std::string& runCode() {
    static std::string code;
    return code;
}

LanguageFetcher& fetcher() {
    static LanguageFetcher fetch;
    return fetch;
}

}  // namespace

std::string chooseLanguage(const LanguageWishes& wishes, const std::vector<std::string>& available,
                           std::string& unserved) {
    unserved.clear();
    const std::string base = available.empty() ? "en" : available.front();
    auto has = [&](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    // Named by a person: served, or English with the code it could not serve.
    for (const std::string* named : {&wishes.run, &wishes.stored}) {
        // An unserved run code ends the search: with en and de available, run fr and stored de
        // give en, and unserved becomes fr.
        if (named->empty()) continue;
        if (has(*named)) return *named;
        unserved = *named;
        return base;
    }
    for (const std::string& code : wishes.system)
        if (has(code)) return code;
    return base;
}

void setRunLanguage(const std::string& code) { runCode() = code; }

const std::string& runLanguage() { return runCode(); }

void setLanguageFetcher(LanguageFetcher fetch) { fetcher() = std::move(fetch); }

void fetchLanguage(const std::string& code) {
    static std::set<std::string> asked;
    // The fetcher is tested first, so a code wished for before one is set is not marked as asked
    // and can still be fetched later.
    if (fetcher() && asked.insert(code).second) fetcher()(code);
}
