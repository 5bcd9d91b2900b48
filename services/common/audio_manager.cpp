/*
 * Plays the kit's clips on its own sources and pushes the player's on/off switches and volumes to
 * every source in reach. On waking, the surviving instance loads the stored settings into its
 * members, and the control methods then copy those members to the sources. Both switches and both
 * volume calls also run applyToScene, which does the same for sources the manager does not own.
 * Indexed play calls go through clipAt, so a bad index ends in a log line.
 */
#include "services/common/audio_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "services/common/keys.h"
#include "services/common/survivor.h"

namespace services::common {

void AudioManager::describe(reflect::Type<AudioManager>& t)
{
    t.field("bgmSrc", &AudioManager::bgmSrc)
        .field("btnClickSrc", &AudioManager::btnClickSrc)
        .field("settingClickSrc", &AudioManager::settingClickSrc)
        .field("revealSrc", &AudioManager::revealSrc)
        .field("dropSrc", &AudioManager::dropSrc)
        .field("fireSrc", &AudioManager::fireSrc)
        .field("levelFinishSrc", &AudioManager::levelFinishSrc)
        .field("particleSrc1", &AudioManager::particleSrc1)
        .field("particleSrc2", &AudioManager::particleSrc2)
        .field("specialSrc1", &AudioManager::specialSrc1)
        .field("specialSrc2", &AudioManager::specialSrc2)
        .field("starSrc", &AudioManager::starSrc)
        .field("burstSrc", &AudioManager::burstSrc)
        .field("jumpSrc", &AudioManager::jumpSrc)
        .field("slideSrc", &AudioManager::slideSrc)
        .field("BGMClips", &AudioManager::BGMClips)
        .field("clips", &AudioManager::clips)
        .field("particleClips", &AudioManager::particleClips)
        .field("curBGMId", &AudioManager::curBGMId)
        .field("BGMvolume", &AudioManager::BGMvolume)
        .field("soundVolume", &AudioManager::soundVolume)
        .op("PlayBtnClickSnd", &AudioManager::PlayBtnClickSnd)
        .op("PlayParticle1Snd", &AudioManager::PlayParticle1Snd)
        .op("PlayParticle2Snd", &AudioManager::PlayParticle2Snd)
        .op("PlayAtOnce", &AudioManager::PlayAtOnce)
        .op("PlayAtOnce1", &AudioManager::PlayAtOnce1)
        .op("PlayBGM", &AudioManager::PlayBGM)
        .op("PauseBGM", &AudioManager::PauseBGM)
        .op("ChangeBGM", &AudioManager::ChangeBGM)
        .op("StopSounds", &AudioManager::StopSounds)
        .op("BGMControl", &AudioManager::BGMControl)
        .op("SoundControl", &AudioManager::SoundControl)
        .op("BGMVolumeControl", &AudioManager::BGMVolumeControl)
        .op("SoundVolumeControl", &AudioManager::SoundVolumeControl)
        .op("VolumeControl", &AudioManager::VolumeControl);
}

void AudioManager::awake()
{
    if (!surviveScenes(*this, Instance))
        return; // a later scene's copy: gone before its sources wake, so it never sounds over the first one
    // The settings must be in the members before the controls run: an argument of 0 flips nothing
    // and pushes what the members hold, so the player's choices would otherwise be missed.
    loadStoredSettings();
    BGMControl(0);
    SoundControl(0);
    VolumeControl();
}

void AudioManager::onDestroy()
{
    // A rejected copy is destroyed too, while Instance refers to the survivor; clearing it without
    // this test would make the running owner unreachable.
    if (Instance.get() == this)
        Instance.reset();
}

// With nothing stored, both switches come up on and both volumes at 1. Stored volumes are clamped:
// 1.7 is taken as 1, -0.2 as 0.
void AudioManager::loadStoredSettings()
{
    const prefs::Store& store = prefs::store();
    isBGMPlaying_ = store.getInt(keys::kBGMOn, 1) != 0;
    isSoundPlaying_ = store.getInt(keys::kSoundOn, 1) != 0;
    BGMvolume = std::clamp(store.getFloat(keys::kBGMVolume, 1.0f), 0.0f, 1.0f);
    soundVolume = std::clamp(store.getFloat(keys::kSoundVolume, 1.0f), 0.0f, 1.0f);
}

void AudioManager::logApplied() const
{
    core::log("Sound settings applied: music ", isBGMPlaying_ ? "on" : "off", " at ", BGMvolume, ", sounds ",
              isSoundPlaying_ ? "on" : "off", " at ", soundVolume);
}

// bgmSrc is left out because music has its own switch and volume. An unassigned reference gives a
// null entry, so callers test each pointer.
std::vector<audio::AudioSource*> AudioManager::soundGroup() const
{
    return {btnClickSrc.get(),    settingClickSrc.get(), dropSrc.get(),      revealSrc.get(),   fireSrc.get(),
            levelFinishSrc.get(), particleSrc1.get(),    particleSrc2.get(), specialSrc1.get(), specialSrc2.get(),
            starSrc.get(),        burstSrc.get(),        jumpSrc.get(),      slideSrc.get()};
}

// The result points into the table itself, so use it before the table changes. With 3 clips, 0 to
// 2 are valid; -1 and 3 give null.
const audio::ClipRef* AudioManager::clipAt(const std::vector<audio::ClipRef>& table, int n, const char* op) const
{
    if (n < 0 || n >= static_cast<int>(table.size())) {
        core::log("AudioManager.", op, ": no clip ", n, " (", object().path(), " has ", table.size(), ")");
        return nullptr;
    }
    return &table[static_cast<std::size_t>(n)];
}

void AudioManager::playClip(const core::Ref<audio::AudioSource>& src, const std::vector<audio::ClipRef>& table, int n,
                            const char* op)
{
    const audio::ClipRef* clip = clipAt(table, n, op);
    if (!clip || !src)
        return;
    src->clip = *clip;
    src->play();
}

void AudioManager::PlayBtnClickSnd(int n)
{
    core::log(keys::kBtnClickLog);
    if (const audio::ClipRef* clip = clipAt(clips, n, "PlayBtnClickSnd"); clip && btnClickSrc)
        btnClickSrc->playOneShot(*clip, 1);
}

void AudioManager::PlayParticle1Snd(int n) { playClip(particleSrc1, particleClips, n, "PlayParticle1Snd"); }

void AudioManager::PlayParticle2Snd(int n) { playClip(particleSrc2, particleClips, n, "PlayParticle2Snd"); }

void AudioManager::PlayAtOnce(int n)
{
    if (const audio::ClipRef* clip = clipAt(clips, n, "PlayAtOnce"); clip && specialSrc1)
        specialSrc1->playOneShot(*clip, 1);
}

void AudioManager::PlayAtOnce1(int n)
{
    if (const audio::ClipRef* clip = clipAt(clips, n, "PlayAtOnce1"); clip && specialSrc2)
        specialSrc2->playOneShot(*clip, 1);
}

void AudioManager::PlayBGM()
{
    if (bgmSrc)
        bgmSrc->play();
}

void AudioManager::PauseBGM()
{
    if (bgmSrc)
        bgmSrc->pause();
}

void AudioManager::ChangeBGM(int n)
{
    // Returning before play() keeps repeated requests from restarting the music. With the initial
    // id 0, ChangeBGM(0) starts nothing; that is left to PlayBGM.
    if (curBGMId == n)
        return;
    const audio::ClipRef* clip = clipAt(BGMClips, n, "ChangeBGM");
    if (!clip)
        return;
    if (bgmSrc) {
        bgmSrc->clip = *clip;
        bgmSrc->play();
    }
    curBGMId = n;
}

// Stops six sources; music and the other eight sources of the sound group play on.
void AudioManager::StopSounds()
{
    for (const auto* src : {&btnClickSrc, &levelFinishSrc, &particleSrc1, &particleSrc2, &specialSrc1, &specialSrc2})
        if (*src)
            (*src)->stop();
}

// Works through mute and leaves the volume alone, so the level is still there when music comes
// back. The store is written only on a flip, so awake can pass 0 without touching it.
bool AudioManager::BGMControl(int n)
{
    if (n != 0) {
        isBGMPlaying_ = !isBGMPlaying_;
        prefs::store().setInt(keys::kBGMOn, isBGMPlaying_ ? 1 : 0);
    }
    if (bgmSrc)
        bgmSrc->setMute(!isBGMPlaying_);
    applyToScene();
    return isBGMPlaying_;
}

bool AudioManager::SoundControl(int n)
{
    if (n != 0) {
        isSoundPlaying_ = !isSoundPlaying_;
        prefs::store().setInt(keys::kSoundOn, isSoundPlaying_ ? 1 : 0);
    }
    for (audio::AudioSource* src : soundGroup())
        if (src)
            src->setMute(!isSoundPlaying_);
    applyToScene();
    return isSoundPlaying_;
}

void AudioManager::BGMVolumeControl()
{
    if (bgmSrc)
        bgmSrc->setVolume(BGMvolume);
    applyToScene();
}

void AudioManager::SoundVolumeControl()
{
    // Every source of the sound group, star, burst, jump and slide included.
    for (audio::AudioSource* src : soundGroup())
        if (src)
            src->setVolume(soundVolume);
    applyToScene();
}

void AudioManager::VolumeControl()
{
    BGMVolumeControl();
    SoundVolumeControl();
}

void AudioManager::applyToScene()
{
    if (!core::hasEngine())
        return;
    // Entries whose source is gone are dropped, so the list does not keep growing from scene to
    // scene.
    std::erase_if(sceneSources_, [](const SceneSource& s) { return !s.source; });
    // The manager's own sources get their levels from the controls. They are skipped below even
    // when they hang outside this object's tree, or they would be scaled as scene sounds.
    std::vector<audio::AudioSource*> own = soundGroup();
    own.push_back(bgmSrc.get());
    for (core::Object* root : core::world().roots()) {
        if (root == &object() || root->destroying())
            continue;
        // The root's name decides for its whole tree, so a source deep under the music object
        // counts as music too.
        const bool music = root->name() == keys::kMusicObject;
        for (audio::AudioSource* src : root->getComponentsInChildren<audio::AudioSource>(true)) {
            if (std::find(own.begin(), own.end(), src) != own.end())
                continue;
            auto known = std::find_if(sceneSources_.begin(), sceneSources_.end(),
                                      [src](const SceneSource& s) { return s.source.get() == src; });
            // The volume is noted at first sight, before it is changed here, and each pass scales
            // from that note: 0.5 at level 0.4 gives 0.2 every time. Scaling the current volume
            // would give 0.08 on the second pass.
            if (known == sceneSources_.end()) {
                sceneSources_.push_back({src, src->volume, music});
                // push_back may move the vector's storage, so the iterator is taken again.
                known = sceneSources_.end() - 1;
            }
            const bool on = known->music ? isBGMPlaying_ : isSoundPlaying_;
            const float level = known->music ? BGMvolume : soundVolume;
            src->setVolume(known->authoredVolume * level);
            src->setMute(!on);
        }
    }
}

} // namespace services::common
