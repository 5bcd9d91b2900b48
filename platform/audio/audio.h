#pragma once
// Sound: clips (clip.h), the "AudioSource" component (audio_source.h), the listener volume, and the
// backend that makes the noise.
//
//   audio::registerTypes();
//   audio::install(engine);                          // SDL_mixer, or silent when no device opens
//   audio::install(engine, audio::Output::Silent);   // --headless, tests
//
// The silent backend keeps every sound's playing state for its clip's length in real time and records
// each play in playLog(), so tests and playtests can check what was heard.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace audio {

// Auto: SDL_mixer when a device opens, else silent. Mixer: SDL_mixer even on the dummy driver (to test
// the mixer path without speakers). Silent: never opens a device.
enum class Output { Auto, Mixer, Silent };

void registerTypes();
// Opens the output (once; a later install with another choice reopens it) and clears the play log.
void install(core::Engine& engine, Output output = Output::Auto);
// Closes the device (app calls it before SDL_Quit).
void shutdown();
// "SDL_mixer" or "silent".
const char* outputName();

// Pauses every sound where it is, and resumes those (only those) again: the game in the background. The
// silent backend needs nothing: its sounds keep the engine's real time, which stops with the frames.
void pauseOutput(bool paused);
bool outputPaused();

// The listener's volume, 0..1: multiplies every source.
void setListenerVolume(float volume);
float listenerVolume();

// One started sound, as the silent backend saw it.
struct PlayRecord {
    std::string clip; // the clip's name ("coin")
    float volume = 1; // the source's volume x the one-shot's scale (before mute and listener volume)
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
    std::string source;  // path of the source's object ("Canvas/Play")
    double realTime = 0; // realtimeSinceStartup when it started
};
const std::vector<PlayRecord>& playLog();
void clearPlayLog();

} // namespace audio
