#pragma once
// The sound-output interface behind AudioSource, with two implementations side by side:
// mixer_backend.cpp (SDL_mixer, 32 channels) and silent_backend.cpp (no device: keeps time and a log).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/clip.h"

namespace audio {

// A started sound; 0 is "nothing playing". A stale id (its sound ended, its channel reused) reads as
// finished.
using VoiceId = std::uint64_t;

struct PlayRequest {
    float volume = 1; // what the listener hears, 0..1 (source volume x scale x listener; 0 when muted)
    bool loop = false;
    bool oneShot = false;
    std::string source;     // the playing object's path, for the log
    float sourceVolume = 1; // the source's own volume x scale, before mute and listener
    bool muted = false;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // 0 when no voice is free or the clip cannot be decoded (logged).
    virtual VoiceId start(const Clip& clip, const PlayRequest& request) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Still under way: playing or paused, not finished and not stopped.
    virtual bool sounding(VoiceId voice) const = 0;
    // The volume the voice plays at now, 0..1 (0 for a finished voice).
    virtual float volume(VoiceId voice) const = 0;
    // Every voice that plays stops where it is / those go on (voices paused on their own stay paused).
    virtual void pauseAll(bool paused) { (void)paused; }
};

std::unique_ptr<Backend> makeSilentBackend();
// Null (with the reason in `why`) when no audio device opens.
// Null (with the reason in `why`) when no audio device opens; the dummy and disk drivers count as no
// device unless anyDriver is set.
std::unique_ptr<Backend> makeMixerBackend(std::string& why, bool anyDriver = false);

// The open backend; opens the silent one when none was installed (tools and tests that skip install).
Backend& backend();

} // namespace audio
