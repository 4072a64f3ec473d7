/*
 * Opens the SDL_mixer shared library at run time and fills a table with the addresses of its
 * functions, through which callers reach the mixer. The work happens on the first load(); later
 * calls get the same pointer, or the same nullptr, so a failed load is not tried again.
 */
#include "engine/audio/detail/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

// Stops at the first name not found. A function pointer added to MixerLibrary needs its lookup
// here too, or it stays null while the table still counts as complete.
bool resolve(const SharedLibrary& so, MixerLibrary& m) {
    return so.find("Mix_Init", m.Init) && so.find("Mix_OpenAudio", m.OpenAudio) &&
           so.find("Mix_AllocateChannels", m.AllocateChannels) &&
           so.find("Mix_CloseAudio", m.CloseAudio) && so.find("Mix_HaltChannel", m.HaltChannel) &&
           so.find("Mix_HaltMusic", m.HaltMusic) && so.find("Mix_LoadMUS_RW", m.LoadMUS_RW) &&
           so.find("Mix_FreeMusic", m.FreeMusic) && so.find("Mix_LoadWAV_RW", m.LoadWAV_RW) &&
           so.find("Mix_FreeChunk", m.FreeChunk) && so.find("Mix_PlayMusic", m.PlayMusic) &&
           so.find("Mix_VolumeMusic", m.VolumeMusic) && so.find("Mix_PauseMusic", m.PauseMusic) &&
           so.find("Mix_ResumeMusic", m.ResumeMusic) &&
           so.find("Mix_PlayingMusic", m.PlayingMusic) &&
           so.find("Mix_PausedMusic", m.PausedMusic) &&
           so.find("Mix_PlayChannelTimed", m.PlayChannelTimed) && so.find("Mix_Volume", m.Volume) &&
           so.find("Mix_SetPanning", m.SetPanning) && so.find("Mix_Playing", m.Playing) &&
           so.find("Mix_GetChunk", m.GetChunk);
}

}  // namespace

const MixerLibrary* MixerLibrary::load() {
    // Kept open for the rest of the process: its functions may be called until exit.
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        SharedLibrary library(LUMAFIELD_MIXER_LIBRARY, "MixerAudio");
        if (!library.isOpen()) return nullptr;
        // Static, so the returned pointer stays valid after the lambda ends.
        static MixerLibrary functions{};
        if (!resolve(library, functions)) return nullptr;
        return &functions;
    }();
    return loaded;
}

}  // namespace engine
