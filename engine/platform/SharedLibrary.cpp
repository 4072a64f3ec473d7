/*
 * Wraps SDL's run-time loading of shared libraries: the constructor opens one, address() looks
 * functions up through the resulting handle, and either failure is logged with who_ in front.
 */
#include "engine/platform/SharedLibrary.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(const char* file, const char* who)
    : handle_(SDL_LoadObject(file)), file_(file), who_(who) {
    if (!handle_) log("%s: cannot load %s (%s)", who_, file_, SDL_GetError());
}

void* SharedLibrary::address(const char* name) const {
    void* found = SDL_LoadFunction(handle_, name);
    if (!found) log("%s: %s has no %s", who_, file_, name);
    return found;
}

}  // namespace engine
