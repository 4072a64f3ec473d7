#include "engine/network/detail/CurlLibrary.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Each pointer takes the type of its field, so a changed signature fails to compile here.
template <typename Function>
bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!out) log("http: %s has no %s", LUMAFIELD_CURL_LIBRARY, name);
    return out != nullptr;
}

bool resolve(void* so, CurlLibrary& c) {
    return find(so, "curl_global_init", c.global_init) && find(so, "curl_easy_init", c.easy_init) &&
           find(so, "curl_easy_setopt", c.easy_setopt) &&
           find(so, "curl_easy_perform", c.easy_perform) &&
           find(so, "curl_easy_getinfo", c.easy_getinfo) &&
           find(so, "curl_easy_strerror", c.easy_strerror) &&
           find(so, "curl_easy_cleanup", c.easy_cleanup) &&
           find(so, "curl_slist_append", c.slist_append) &&
           find(so, "curl_slist_free_all", c.slist_free_all);
}

}  // namespace

const CurlLibrary* CurlLibrary::load() {
    // Kept open for the rest of the process: a transfer may run until exit.
    static const CurlLibrary* loaded = []() -> const CurlLibrary* {
        void* library = SDL_LoadObject(LUMAFIELD_CURL_LIBRARY);
        if (!library) {
            log("http: cannot load %s (%s)", LUMAFIELD_CURL_LIBRARY, SDL_GetError());
            return nullptr;
        }
        static CurlLibrary functions{};
        if (!resolve(library, functions)) return nullptr;
        if (functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            log("http: %s does not start", LUMAFIELD_CURL_LIBRARY);
            return nullptr;
        }
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
