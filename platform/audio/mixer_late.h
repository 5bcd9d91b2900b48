#pragma once
// SDL_mixer is opened when the sound output first needs it, not at process start (see
// platform/core/late_library.h): mixer_late.cpp defines the Mix_ functions the backend calls.
namespace audio {

// Starts opening SDL_mixer on a thread of its own.
void preloadMixer();
// Whether SDL_mixer could be opened (opens it now if not yet).
bool mixerAvailable();

} // namespace audio
