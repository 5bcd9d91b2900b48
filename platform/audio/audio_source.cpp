/*
 * Plays one main clip and a list of one-shots through the shared backend, holding only voice ids
 * for them. The clip's position is measured by clock_, which is started, paused and resumed
 * together with the voice. Volumes pass through heard(), and update() sends changes on and drops
 * finished one-shots once a frame. Enabling may start the clip; disabling stops everything.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace audio {
namespace {
double now() { return core::time().realtimeSinceStartup; }
} // namespace

void AudioSource::describe(reflect::Type<AudioSource>& t)
{
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause);
}

float AudioSource::heard(float scale) const
{
    // The clamp comes before the listener's share: volume 2 at listener volume 0.5 is heard at
    // 0.5, not 1.
    return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f) * listenerVolume();
}

bool AudioSource::mayPlay(const char* what) const
{
    if (isActiveAndEnabled())
        return true;
    core::log("AudioSource on '", object().path(), "': cannot ", what, " while inactive or disabled");
    return false;
}

void AudioSource::play()
{
    if (!clip || !mayPlay("play"))
        return;
    Backend& out = backend();
    // Ends the old voice first, since its id is overwritten below and nothing could stop it
    // afterwards. One-shots play on.
    out.stop(voice_);
    PlayRequest request{heard(1), loop, false, object().path(), volume, mute};
    voice_ = out.start(*clip, request);
    clock_.start(now());
    paused_ = false;
    appliedVolume_ = heard(1);
}

void AudioSource::stop()
{
    Backend& out = backend();
    out.stop(voice_);
    for (const OneShot& s : oneShots_)
        out.stop(s.voice);
    oneShots_.clear();
    voice_ = 0;
    paused_ = false;
}

void AudioSource::pause()
{
    // With no clip sounding and no one-shot listed, the source is not marked paused, so a later
    // unPause() does nothing.
    if (paused_ || (!backend().sounding(voice_) && oneShots_.empty()))
        return;
    backend().setPaused(voice_, true);
    for (const OneShot& s : oneShots_)
        backend().setPaused(s.voice, true);
    clock_.pause(now());
    paused_ = true;
}

void AudioSource::unPause()
{
    if (!paused_)
        return;
    backend().setPaused(voice_, false);
    for (const OneShot& s : oneShots_)
        backend().setPaused(s.voice, false);
    clock_.resume(now());
    paused_ = false;
}

bool AudioSource::isPlaying() const { return !paused_ && voice_ != 0 && backend().sounding(voice_); }

void AudioSource::playOneShot(const ClipRef& oneShot, float volumeScale)
{
    if (!oneShot || !mayPlay("play a one-shot"))
        return;
    PlayRequest request{heard(volumeScale), false, true, object().path(), volume * volumeScale, mute};
    // A start that failed returns 0 and is not listed.
    if (VoiceId v = backend().start(*oneShot, request))
        oneShots_.push_back({v, volumeScale});
}

float AudioSource::outputVolume() const { return backend().volume(voice_); }

float AudioSource::time() const
{
    if (voice_ == 0 || !backend().sounding(voice_) || !clip)
        return 0;
    const double t = clock_.elapsed(now());
    const double length = clip->lengthSeconds();
    // A looping 0.5 s clip after 2.1 s is at 0.1 s; without loop the time stops at the clip's
    // length. The length check keeps fmod from dividing by zero.
    return static_cast<float>(loop && length > 0 ? std::fmod(t, length) : std::min(t, length));
}

void AudioSource::applyVolume()
{
    if (heard(1) == appliedVolume_)
        return;
    Backend& out = backend();
    out.setVolume(voice_, heard(1));
    for (const OneShot& s : oneShots_)
        out.setVolume(s.voice, heard(s.scale));
    appliedVolume_ = heard(1);
}

void AudioSource::onEnable()
{
    if (playOnAwake && clip)
        play();
}

void AudioSource::update()
{
    // Field writes (volume, mute) and listener changes reach the voices here.
    applyVolume();
    std::erase_if(oneShots_, [](const OneShot& s) { return !backend().sounding(s.voice); });
}

// Nothing is kept to resume: enabling again starts the clip from its beginning, and only with
// playOnAwake.
void AudioSource::onDisable() { stop(); }

} // namespace audio
