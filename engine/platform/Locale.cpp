#include "engine/platform/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#if !defined(__unix__) || defined(__EMSCRIPTEN__)
#include <SDL_locale.h>
#include <SDL_stdinc.h>
#endif

namespace engine {

namespace {

// "de_DE.UTF-8", "fr-CA" or "ES": "de", "fr", "es"; "" for the C locale.
std::string languageOf(const std::string& locale) {
    std::string code = locale.substr(0, locale.find_first_of("_-.@"));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code == "c" || code == "posix" ? "" : code;
}

void addLanguage(std::vector<std::string>& out, const std::string& locale) {
    std::string code = languageOf(locale);
    if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
}

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
// The order gettext gives messages: LANGUAGE's list, then the locale of messages (LC_ALL,
// else LC_MESSAGES, else LANG); a C locale ignores LANGUAGE. SDL 2 reads only LANG and then
// LANGUAGE, so a LANGUAGE or LC_ALL chosen over LANG would go unheard.
std::vector<std::string> systemLanguages() {
    auto get = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    std::string locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    std::vector<std::string> out;
    if (!locale.empty() && languageOf(locale).empty()) return out;
    std::string list = get("LANGUAGE");
    for (size_t start = 0; start <= list.size();) {
        size_t colon = std::min(list.find(':', start), list.size());
        addLanguage(out, list.substr(start, colon - start));
        start = colon + 1;
    }
    addLanguage(out, locale);
    return out;
}
#else
// The browser's languages on the page, the system's elsewhere.
std::vector<std::string> systemLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) addLanguage(out, l->language);
    SDL_free(locales);
    return out;
}
#endif

}  // namespace

std::vector<std::string> preferredLanguages() { return systemLanguages(); }

}  // namespace engine
