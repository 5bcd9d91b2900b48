// The SDL_mixer functions the backend uses, each looked up in the library on its first call. Without
// the library the output does not open (Mix_OpenAudio fails with the reason) and the game is silent.
#include "platform/audio/mixer_late.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/core/late_library.h"

namespace {
// One library object for every wrapper below and for the two functions at the end. It is built on
// first use, and the language makes that first use safe to reach from several threads.
core::LateLibrary& mixer()
{
    static core::LateLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}
} // namespace

// Defines a function with SDL_mixer's own name and C linkage, so the backend's ordinary calls land
// here. The static keeps the result of the lookup, a null one included, so each function is looked
// up once. When it is null, the missing statement runs and has to return, or the null pointer
// would be called. A comma in missing must sit inside parentheses, because the preprocessor would
// otherwise split the argument there.
#define TY_MIXER(Return, name, params, args, missing)                                                                  \
    extern "C" Return name params                                                                                      \
    {                                                                                                                  \
        static const auto call = mixer().function(&name, #name);                                                       \
        if (!call)                                                                                                     \
            missing;                                                                                                   \
        return call args;                                                                                              \
    }

// The fallbacks are values that callers already treat as failure or silence: 0 from Mix_Init lacks
// the Opus bit, -1 from Mix_PlayChannel means no channel, and SDL_SetError returns -1 while
// storing the text that Mix_GetError reads. The two loaders also close their source when
// freeSource is set, since the caller has handed it over and would not close it itself.
TY_MIXER(int, Mix_Init, (int flags), (flags), return 0)
TY_MIXER(void, Mix_Quit, (void), (), return )
TY_MIXER(int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
         (frequency, format, channels, chunksize), return SDL_SetError("%s cannot be opened", mixer().soname().c_str()))
TY_MIXER(void, Mix_CloseAudio, (void), (), return )
TY_MIXER(int, Mix_AllocateChannels, (int count), (count), return 0)
TY_MIXER(Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops * source, int freeSource), (source, freeSource), {
    if (source && freeSource)
        SDL_RWclose(source);
    return nullptr;
})
TY_MIXER(void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), return )
TY_MIXER(int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), return -1)
TY_MIXER(int, Mix_HaltChannel, (int channel), (channel), return 0)
TY_MIXER(void, Mix_Pause, (int channel), (channel), return )
TY_MIXER(void, Mix_Resume, (int channel), (channel), return )
TY_MIXER(int, Mix_Paused, (int channel), (channel), return 0)
TY_MIXER(int, Mix_Playing, (int channel), (channel), return 0)
TY_MIXER(int, Mix_Volume, (int channel, int volume), (channel, volume), return 0)
TY_MIXER(Mix_Music*, Mix_LoadMUS_RW, (SDL_RWops * source, int freeSource), (source, freeSource), {
    if (source && freeSource)
        SDL_RWclose(source);
    return nullptr;
})
TY_MIXER(void, Mix_FreeMusic, (Mix_Music * music), (music), return )
TY_MIXER(int, Mix_PlayMusic, (Mix_Music * music, int loops), (music, loops), return -1)
TY_MIXER(int, Mix_HaltMusic, (void), (), return 0)
TY_MIXER(void, Mix_PauseMusic, (void), (), return )
TY_MIXER(void, Mix_ResumeMusic, (void), (), return )
TY_MIXER(int, Mix_PausedMusic, (void), (), return 0)
TY_MIXER(int, Mix_PlayingMusic, (void), (), return 0)
TY_MIXER(int, Mix_VolumeMusic, (int volume), (volume), return 0)
TY_MIXER(int, Mix_GetNumChunkDecoders, (void), (), return 0)
TY_MIXER(const char*, Mix_GetChunkDecoder, (int index), (index), return nullptr)

namespace audio {

// Acts on the same library object as the wrappers, so they benefit from the early opening.
void preloadMixer() { mixer().preload(); }
bool mixerAvailable() { return mixer().available(); }

} // namespace audio
