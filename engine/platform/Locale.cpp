#include "engine/platform/Locale.h"

#include <algorithm>
#include <cctype>

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace engine {

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    }
    SDL_free(locales);
    return out;
}

}  // namespace engine
