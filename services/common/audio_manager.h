#pragma once
// The kit's audio owner: every sound source of the kit and the clip tables. One instance lives from the
// first scene that holds it until the application ends (a copy brought by a later scene removes itself
// when it wakes). Kit components never call it: they go through the sound front (SettingsManager).
//
// Music and sounds on/off and both volumes (0..1) are the player's stored settings, shared with the truck
// game: they are read from the store when the owner wakes and applied at once, and each change is stored.
// They reach the owner's fourteen sound sources and also every other source of the running scene (the
// object named "Music" counts as music, everything else as sound), scaled from the volume the scene gave it.
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace services::common {

class AudioManager : public core::Component {
public:
    // The surviving instance (empty while none exists).
    static inline core::WeakRef<AudioManager> Instance;

    core::Ref<audio::AudioSource> bgmSrc;
    core::Ref<audio::AudioSource> btnClickSrc; // clicks; also plays indexed one-shot clips
    core::Ref<audio::AudioSource> settingClickSrc;
    core::Ref<audio::AudioSource> revealSrc;
    core::Ref<audio::AudioSource> dropSrc;
    core::Ref<audio::AudioSource> fireSrc; // loopable
    core::Ref<audio::AudioSource> levelFinishSrc;
    core::Ref<audio::AudioSource> particleSrc1; // clip replaced before each play
    core::Ref<audio::AudioSource> particleSrc2;
    core::Ref<audio::AudioSource> specialSrc1; // indexed one-shot clips
    core::Ref<audio::AudioSource> specialSrc2;
    core::Ref<audio::AudioSource> starSrc;
    core::Ref<audio::AudioSource> burstSrc;
    core::Ref<audio::AudioSource> jumpSrc;
    core::Ref<audio::AudioSource> slideSrc;
    std::vector<audio::ClipRef> BGMClips; // music tracks for ChangeBGM
    std::vector<audio::ClipRef> clips;    // one-shots for PlayBtnClickSnd, PlayAtOnce, PlayAtOnce1
    std::vector<audio::ClipRef> particleClips;
    int curBGMId = 0;
    float BGMvolume = 1;   // 0..1
    float soundVolume = 1; // 0..1

    static void describe(reflect::Type<AudioManager>& t);

    void awake() override;
    void onDestroy() override;

    void PlayBtnClickSnd(int n);
    void PlayParticle1Snd(int n);
    void PlayParticle2Snd(int n);
    void PlayAtOnce(int n);  // clips[n] once on specialSrc1, over whatever it plays
    void PlayAtOnce1(int n); // the same on specialSrc2
    void PlayBGM();
    void PauseBGM();
    void ChangeBGM(int n); // nothing when n is already the track
    void StopSounds();
    // n != 0 flips music (sounds) on or off and stores it; 0 only re-applies. Returns whether it is on.
    bool BGMControl(int n);
    bool SoundControl(int n);
    void BGMVolumeControl();
    void SoundVolumeControl();
    void VolumeControl();

    bool isBGMPlaying() const { return isBGMPlaying_; }
    bool isSoundPlaying() const { return isSoundPlaying_; }
    // The fourteen sources of the sound group, in the design's order (empty refs included).
    std::vector<audio::AudioSource*> soundGroup() const;
    // Applies music and sound state to the running scene's own sources (after each scene load).
    void applyToScene();
    // One line saying what is applied ("Sound settings applied: music off at 1, sounds on at 0.2").
    void logApplied() const;

private:
    const audio::ClipRef* clipAt(const std::vector<audio::ClipRef>& table, int n, const char* op) const;
    void playClip(const core::Ref<audio::AudioSource>& src, const std::vector<audio::ClipRef>& table, int n,
                  const char* op);
    void loadStoredSettings();

    bool isBGMPlaying_ = true;
    bool isSoundPlaying_ = true;
    struct SceneSource {
        core::Ref<audio::AudioSource> source;
        float authoredVolume;
        bool music;
    };
    std::vector<SceneSource> sceneSources_;
};

} // namespace services::common
