#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL_mixer, opened when a window first wants sound. Linked in, it and the libraries behind
// its decoders (FluidSynth, GLib, JACK, libsndfile...) cost every start of the game some
// 4 ms of loading, which headless runs, that never play a sound, would pay for nothing.
struct MixerLibrary {
    // Loaded once; nullptr (and one log line) when the library or a function is missing.
    static const MixerLibrary* load();

    int (*Init)(int flags);
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    int (*AllocateChannels)(int count);
    void (*CloseAudio)();
    int (*HaltChannel)(int channel);
    int (*HaltMusic)();
    Mix_Music* (*LoadMUS_RW)(SDL_RWops* source, int freeSource);
    void (*FreeMusic)(Mix_Music* music);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayMusic)(Mix_Music* music, int loops);
    int (*VolumeMusic)(int volume);
    void (*PauseMusic)();
    void (*ResumeMusic)();
    int (*PlayingMusic)();
    int (*PausedMusic)();
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*Volume)(int channel, int volume);
    int (*SetPanning)(int channel, Uint8 left, Uint8 right);
    int (*Playing)(int channel);
    Mix_Chunk* (*GetChunk)(int channel);
};

}  // namespace engine
