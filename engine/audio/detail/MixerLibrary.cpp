/*
 * Opens the SDL_mixer library at run time and fills a table of function pointers from it. The
 * first call to load does the work: it opens the library, then resolve looks up the names through
 * find, and the outcome is kept for later calls.
 */
#include "engine/audio/detail/MixerLibrary.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Each pointer takes the type of its field, so a changed signature fails to compile here.
template <typename Function>
bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!out) log("MixerAudio: %s has no %s", LUMAFIELD_MIXER_LIBRARY, name);
    return out != nullptr;
}

// The chain stops at the first missing name, so one line is logged and the fields after it stay
// null. load then returns nullptr instead of a half-filled table.
bool resolve(void* so, MixerLibrary& m) {
    return find(so, "Mix_Init", m.Init) && find(so, "Mix_OpenAudio", m.OpenAudio) &&
           find(so, "Mix_AllocateChannels", m.AllocateChannels) &&
           find(so, "Mix_CloseAudio", m.CloseAudio) && find(so, "Mix_HaltChannel", m.HaltChannel) &&
           find(so, "Mix_HaltMusic", m.HaltMusic) && find(so, "Mix_LoadMUS", m.LoadMUS) &&
           find(so, "Mix_FreeMusic", m.FreeMusic) && find(so, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
           find(so, "Mix_FreeChunk", m.FreeChunk) && find(so, "Mix_PlayMusic", m.PlayMusic) &&
           find(so, "Mix_VolumeMusic", m.VolumeMusic) && find(so, "Mix_PauseMusic", m.PauseMusic) &&
           find(so, "Mix_ResumeMusic", m.ResumeMusic) &&
           find(so, "Mix_PlayingMusic", m.PlayingMusic) &&
           find(so, "Mix_PausedMusic", m.PausedMusic) &&
           find(so, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
           find(so, "Mix_Volume", m.Volume) && find(so, "Mix_SetPanning", m.SetPanning);
}

}  // namespace

// The static's initializer runs once, so a failure is remembered as well: later calls get nullptr
// without another attempt or log line.
const MixerLibrary* MixerLibrary::load() {
    // Kept open for the rest of the process: its functions may be called until exit.
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        void* library = SDL_LoadObject(LUMAFIELD_MIXER_LIBRARY);
        if (!library) {
            log("MixerAudio: cannot load %s (%s)", LUMAFIELD_MIXER_LIBRARY, SDL_GetError());
            return nullptr;
        }
        // Static because the returned pointer must stay valid after the lambda ends.
        static MixerLibrary functions{};
        if (!resolve(library, functions)) return nullptr;
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
