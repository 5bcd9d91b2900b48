#pragma once
// "AudioSource": plays its clip, and one-shot clips over it. Sound runs in real time: the time scale
// does not pause it (pause() does).
//
// Scene fields: "clip" (a clip name), "volume" (0..1, default 1), "mute", "loop", "playOnAwake"
// (default true: plays each time the source becomes active and enabled).
// Operations by name: "Play", "Stop", "Pause", "UnPause".
#include <vector>

#include "platform/audio/backend.h"
#include "platform/audio/clip.h"
#include "platform/audio/voice_clock.h"
#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace audio {

class AudioSource : public core::Component {
public:
    ClipRef clip;
    float volume = 1;  // 0..1; changes reach sounds already playing
    bool mute = false; // a muted source still plays (and keeps time), at volume 0
    bool loop = false; // read when play() starts the clip
    bool playOnAwake = true;

    static void describe(reflect::Type<AudioSource>& t);

    // Starts the clip from its beginning (again, if it was playing or paused). Nothing without a clip;
    // refused (logged) while the source is inactive or disabled.
    void play();
    // Stops the clip and every one-shot of this source.
    void stop();
    void pause();
    void unPause();
    // The clip is sounding and not paused (one-shots do not count).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Plays another clip once at volume x volumeScale, over whatever the source is playing.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1);
    // Seconds into the clip (0 when it is not playing or paused).
    float time() const;
    // The volume the output gives the clip now (0 when nothing plays): volume x listener, 0 when muted.
    float outputVolume() const;

    void setVolume(float v)
    {
        volume = v;
        applyVolume();
    }
    void setMute(bool m)
    {
        mute = m;
        applyVolume();
    }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float heard(float scale) const;
    bool mayPlay(const char* what) const;
    void applyVolume();

    VoiceId voice_ = 0;
    VoiceClock clock_;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
    float appliedVolume_ = -1; // what the voices were last given
};

} // namespace audio
