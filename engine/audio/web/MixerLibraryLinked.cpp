// The browser build links SDL_mixer into the page itself: there is no library to open, and
// its functions are there from the start.
#include "engine/audio/detail/MixerLibrary.h"

namespace engine {

const MixerLibrary* MixerLibrary::load() {
    static const MixerLibrary functions{
        Mix_Init,        Mix_OpenAudio,        Mix_AllocateChannels,
        Mix_CloseAudio,  Mix_HaltChannel,      Mix_HaltMusic,
        Mix_LoadMUS_RW,  Mix_FreeMusic,        Mix_LoadWAV_RW,
        Mix_FreeChunk,   Mix_PlayMusic,        Mix_VolumeMusic,
        Mix_PauseMusic,  Mix_ResumeMusic,      Mix_PlayingMusic,
        Mix_PausedMusic, Mix_PlayChannelTimed, Mix_Volume,
        Mix_SetPanning,  Mix_Playing,          Mix_GetChunk,
    };
    return &functions;
}

}  // namespace engine
