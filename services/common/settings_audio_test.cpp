// The sound front, the audio owner and vibration: what the player set is what is heard and felt.
#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/device/vibration.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "services/common/audio_manager.h"
#include "services/common/keys.h"
#include "services/common/settings_manager.h"
#include "services/common/test_support.h"
#include "services/common/vibration.h"

namespace services::common {
namespace {

using core::Object;

// Base for the audio tests: makeAudio builds a fully wired owner, and plays counts how often a
// clip was started. Tests write their stored settings before calling makeAudio, since the owner
// applies them when it wakes.
struct SoundTest : testing::ServicesTest {
    // An "Audio" object with every source of the design, each on its own child.
    AudioManager* makeAudio(const std::string& name = "Audio")
    {
        engine.world().beginBatch(); // as a scene load: references are set before anything wakes
        Object& root = make(name);
        root.setTag(keys::kAudioTag);
        AudioManager* a = root.addComponent<AudioManager>();
        // Every source gets its own child object, so a failing check can name it. Only the music
        // asks to play on awake; the others stay quiet until a test plays them.
        auto source = [&](const char* n, const char* clip, bool playOnAwake = false) {
            Object& o = make(n, {}, &root);
            auto* s = o.addComponent<audio::AudioSource>();
            s->clip = audio::loadClip(clip);
            s->playOnAwake = playOnAwake;
            return core::Ref<audio::AudioSource>(s);
        };
        a->bgmSrc = source("Music", "menu_music", true);
        a->btnClickSrc = source("Click", "click");
        a->settingClickSrc = source("SettingClick", "click");
        a->revealSrc = source("Reveal", "click");
        a->dropSrc = source("Drop", "click");
        a->fireSrc = source("Fire", "click");
        a->levelFinishSrc = source("Finish", "click");
        a->particleSrc1 = source("Particle1", "click");
        a->particleSrc2 = source("Particle2", "click");
        a->specialSrc1 = source("Special1", "click");
        a->specialSrc2 = source("Special2", "click");
        a->starSrc = source("Star", "click");
        a->burstSrc = source("Burst", "click");
        a->jumpSrc = source("Jump", "click");
        a->slideSrc = source("Slide", "click");
        // BGMClips and clips hold two entries each, so 0 and 1 are valid and 2 is the first index
        // past the end.
        a->BGMClips = {audio::loadClip("menu_music"), audio::loadClip("level_music")};
        a->clips = {audio::loadClip("click"), audio::loadClip("coin")};
        a->particleClips = {audio::loadClip("coin")};
        engine.world().endBatch();
        return a;
    }

    // Counts over the whole play log, so a test that cares about new plays takes the count first
    // and compares with it afterwards.
    int plays(const std::string& clip) const
    {
        return static_cast<int>(std::count_if(audio::playLog().begin(), audio::playLog().end(),
                                              [&](const audio::PlayRecord& r) { return r.clip == clip; }));
    }

    void TearDown() override
    {
        // Walks a copy of the root list, because destroying a root changes the world's own list.
        // The audio owner survives scene loads, so it has to be destroyed here or it would reach
        // into the next test.
        for (Object* root : std::vector<Object*>(engine.world().roots()))
            engine.world().destroyImmediate(*root);
        ServicesTest::TearDown();
    }
};

TEST_F(SoundTest, StoredSettingsAreAppliedWhenTheOwnerWakes)
{
    store().setInt(keys::kBGMOn, 0);
    store().setFloat(keys::kSoundVolume, 0.2f);
    store().setFloat(keys::kBGMVolume, 0.6f);
    AudioManager* a = makeAudio();
    EXPECT_FALSE(a->isBGMPlaying());
    EXPECT_TRUE(a->bgmSrc->mute);
    EXPECT_FLOAT_EQ(a->bgmSrc->volume, 0.6f);
    // Switching music off must leave the sounds alone: they take their own volume of 0.2 and stay
    // unmuted.
    for (audio::AudioSource* s : a->soundGroup()) {
        EXPECT_FLOAT_EQ(s->volume, 0.2f) << s->object().name();
        EXPECT_FALSE(s->mute) << s->object().name();
    }
    // This loader accepts any scene name and builds nothing, so whatever is still there after the
    // load has survived from before.
    engine.setSceneLoader({[](const std::string&) { return true; }, [](core::World&, const std::string&) {}});
    engine.loadSceneNow("Next"); // the owner survives and says once what the new scene hears
    EXPECT_EQ(logged("Sound settings applied: music off at 0.6, sounds on at 0.2"), 1);
    EXPECT_TRUE(a->bgmSrc->mute);
}

TEST_F(SoundTest, SoundSwitchAndSliderReachAllFourteenSources)
{
    AudioManager* a = makeAudio();
    // The group is every source made in makeAudio except the music: fifteen sources less one.
    ASSERT_EQ(a->soundGroup().size(), 14u);
    // An argument of 1 flips the switch and the result is the new state. Sounds are on by default,
    // so the first flip returns false.
    EXPECT_FALSE(a->SoundControl(1));
    for (audio::AudioSource* s : a->soundGroup())
        EXPECT_TRUE(s->mute) << s->object().name();
    EXPECT_FALSE(a->bgmSrc->mute); // music is its own switch
    EXPECT_EQ(store().getInt(keys::kSoundOn, 1), 0);
    // SoundVolumeControl takes its level from the soundVolume field, so the field is set first.
    a->soundVolume = 0.3f;
    a->SoundVolumeControl();
    for (audio::AudioSource* s : a->soundGroup())
        EXPECT_FLOAT_EQ(s->volume, 0.3f) << s->object().name();
    EXPECT_TRUE(a->SoundControl(1));
    EXPECT_TRUE(a->SoundControl(0)); // 0 only re-applies
}

TEST_F(SoundTest, TracksAndIndexedClips)
{
    AudioManager* a = makeAudio();
    frames(1);
    // The current track is set by hand so that ChangeBGM(0) asks for the track that is already
    // playing.
    a->curBGMId = 0;
    const int before = plays("menu_music");
    a->ChangeBGM(0); // already playing: not restarted
    EXPECT_EQ(plays("menu_music"), before);
    a->ChangeBGM(1);
    EXPECT_EQ(plays("level_music"), 1);
    EXPECT_EQ(a->curBGMId, 1);
    // Indexes outside a clip table are refused with a line, never read past the end.
    for (int bad : {-1, 2, 99}) {
        // The three bad values cover a negative index, the first one past a two-entry table, and
        // one far outside.
        a->PlayAtOnce(bad);
        a->PlayAtOnce1(bad);
        a->PlayBtnClickSnd(bad);
        a->PlayParticle2Snd(bad);
        a->ChangeBGM(bad);
    }
    // A refused ChangeBGM must also leave the current track number as it was, here 1 from the last
    // valid change.
    EXPECT_EQ(a->curBGMId, 1);
    EXPECT_GE(logged("no clip 99"), 4);
    a->PlayAtOnce(1);
    EXPECT_EQ(plays("coin"), 1);
    a->PlayBtnClickSnd(0);
    EXPECT_EQ(logged(keys::kBtnClickLog), 4); // three refused calls log before the check, then this one
}

TEST_F(SoundTest, ALaterCopyRemovesItselfAndTheMusicPlaysOn)
{
    AudioManager* first = makeAudio();
    frames(2);
    ASSERT_TRUE(first->bgmSrc->isPlaying());
    // Taken once the first owner's music is running, so any further start of the clip would show
    // up as a higher count.
    const int musicPlays = plays("menu_music");
    AudioManager* copy = makeAudio("Audio");
    // The copy is already inactive when makeAudio returns, before a frame has run; that is why its
    // play-on-awake music is never heard.
    EXPECT_FALSE(copy->object().activeSelf());
    frames(2);
    EXPECT_EQ(AudioManager::Instance.get(), first);
    EXPECT_EQ(plays("menu_music"), musicPlays); // the copy's music never started
    EXPECT_TRUE(first->bgmSrc->isPlaying());
    // After two frames the copy is gone altogether, and a lookup by tag can only find the
    // surviving owner.
    EXPECT_EQ(engine.world().findAllWithTag(keys::kAudioTag).size(), 1u);
}

TEST_F(SoundTest, SettingsReachTheScenesOwnSources)
{
    store().setFloat(keys::kSoundVolume, 0.5f);
    // The object named by kMusicObject is treated as the scene's music and follows the music
    // settings, while the horn counts as a sound.
    Object& music = make(keys::kMusicObject);
    auto* tune = music.addComponent<audio::AudioSource>();
    tune->volume = 0.5f;
    Object& horn = make("Horn");
    auto* honk = horn.addComponent<audio::AudioSource>();
    honk->volume = 0.8f;
    AudioManager* a = makeAudio();
    a->applyToScene();
    // The horn's own 0.8 times the stored sound volume 0.5 gives 0.4. The tune keeps 0.5, because
    // the music volume is at its default of 1; the sound volume would have made it 0.25.
    EXPECT_FLOAT_EQ(honk->volume, 0.4f); // scaled from what the scene gave it
    EXPECT_FLOAT_EQ(tune->volume, 0.5f);
    // The music switch mutes the tune and must not touch the horn.
    a->BGMControl(1);
    EXPECT_TRUE(tune->mute);
    EXPECT_FALSE(honk->mute);
    a->soundVolume = 1;
    a->SoundVolumeControl();
    // Back at full volume the horn returns to 0.8. Scaling its current 0.4 instead of the scene's
    // value would leave it at 0.4.
    EXPECT_FLOAT_EQ(honk->volume, 0.8f); // never compounded
}

// Adds a settings panel to the audio fixture. Tests that need sound call makeAudio before
// makePanel, so that the panel finds the owner when it starts.
struct PanelTest : SoundTest {
    SettingsManager* settings = nullptr;
    ui::Button* gear = nullptr;
    ui::Slider* musicSlider = nullptr;
    ui::Slider* soundSlider = nullptr;
    ui::Toggle* vibrate = nullptr;
    Object* mask = nullptr;

    SettingsManager* makePanel()
    {
        // The batch holds back waking until all references below are set; start needs btnsMask and
        // the controls to be in place.
        engine.world().beginBatch();
        Object& panel = make(keys::kSettingPanel);
        settings = panel.addComponent<SettingsManager>();
        Object& g = make("Gear", {}, &panel);
        gear = g.addComponent<ui::Button>();
        // The gear is wired as in a scene, by operation name, so this also depends on describe
        // registering "SettingsControl".
        gear->onClick.list.push_back({&panel, "SettingsControl", {}});
        mask = &make("Mask", {}, &panel);
        Object& row = make("Row", {}, &panel);
        auto* animator = row.addComponent<anim::Animator>();
        animator->controller.states = {
            {"Idle", {}, 1}, {keys::kSettingsAnimIn, {}, 1}, {keys::kSettingsAnimOut, {}, 1}};
        Object& music = make("MusicBtn", {}, &row);
        music.addComponent<ui::Image>();
        Object& sound = make("SoundBtn", {}, &row);
        sound.addComponent<ui::Image>();
        musicSlider = make("MusicSlider", {}, &row).addComponent<ui::Slider>();
        soundSlider = make("SoundSlider", {}, &row).addComponent<ui::Slider>();
        vibrate = make("Vibrate", {}, &row).addComponent<ui::Toggle>();
        settings->settingsBtn = &g;
        settings->btnsMask = mask;
        settings->btns = &row;
        settings->bgmBtn = &music;
        settings->soundBtn = &sound;
        settings->BGMSlider = musicSlider;
        settings->soundSlider = soundSlider;
        settings->VibrateToggle = vibrate;
        // The four sprites have different widths, so that each icon state can be told from the
        // others.
        settings->btnSprs = {sprite(10, 10), sprite(11, 10), sprite(12, 10), sprite(13, 10)};
        engine.world().endBatch();
        // One frame lets the panel's start run, which hides the mask and shows the stored
        // settings.
        frames(1);
        return settings;
    }
    const render::SpriteRef& icon(const core::Ref<Object>& o) { return o->getComponent<ui::Image>()->sprite; }
};

TEST_F(PanelTest, GearIsDisabledWhileTheRowMovesEvenWhenPaused)
{
    makeAudio();
    makePanel();
    EXPECT_FALSE(mask->activeSelf());
    core::time().timeScale = 0; // the truck game's pause panel holds a gear too
    const core::Quat before = gear->transform().localRotation();
    gear->click();
    EXPECT_TRUE(settings->isSettingsOpen());
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_FALSE(gear->isInteractable());
    EXPECT_EQ(settings->btns->getComponent<anim::Animator>()->currentState(), keys::kSettingsAnimIn);
    // Six frames at -5 degrees turn the gear by -30, which reads as 330 in Euler angles.
    frames(6);
    EXPECT_NEAR(gear->transform().localEulerAngles().z - before.eulerDegrees().z, 330, 0.1); // -5 degrees a frame
    gear->click();               // refused: the button is disabled
    settings->SettingsControl(); // and a call by name waits as well
    EXPECT_TRUE(settings->isSettingsOpen());
    seconds(0.6f); // 0.7 s after the press
    EXPECT_FALSE(gear->isInteractable());
    // This brings the total to about 0.85 s, just past the 0.8 s the move takes. Time scale is
    // still 0, so the wait must be running in real time.
    seconds(0.15f);
    EXPECT_TRUE(gear->isInteractable());
    EXPECT_FALSE(settings->isRotating());
    gear->click(); // closing: the mask goes once the row is out
    // The row starts to slide out at once, but the mask has to stay until the move is over.
    EXPECT_EQ(settings->btns->getComponent<anim::Animator>()->currentState(), keys::kSettingsAnimOut);
    EXPECT_TRUE(mask->activeSelf());
    seconds(0.85f);
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_FALSE(settings->isSettingsOpen());
}

TEST_F(PanelTest, HidingThePanelMidSpinLeavesTheGearUsable)
{
    makeAudio();
    makePanel();
    gear->click();
    // Deactivating the panel ends the routine that would have enabled the gear, so onDisable has
    // to finish the move. No time passes before the check, which rules out the normal path.
    settings->object().setActive(false);
    settings->object().setActive(true);
    EXPECT_TRUE(gear->isInteractable());
}

TEST_F(PanelTest, MusicAndSoundButtonsShowAndFlip)
{
    AudioManager* a = makeAudio();
    makePanel();
    // The icons were set when the panel started: sprites 0 and 1 are music on and off, 2 and 3 are
    // sound on and off.
    EXPECT_EQ(icon(settings->bgmBtn), settings->btnSprs[0]);
    EXPECT_EQ(icon(settings->soundBtn), settings->btnSprs[2]);
    // Counted before the calls, so that a refresh can be shown to add no click and a real press to
    // add exactly one.
    const int clicks = plays("click");
    settings->BGMControl(0); // refresh only: no click, no change
    EXPECT_EQ(plays("click"), clicks);
    EXPECT_TRUE(a->isBGMPlaying());
    settings->BGMControl(1);
    EXPECT_FALSE(a->isBGMPlaying());
    EXPECT_EQ(icon(settings->bgmBtn), settings->btnSprs[1]);
    EXPECT_EQ(plays("click"), clicks + 1);
    settings->SoundControl(1);
    EXPECT_EQ(icon(settings->soundBtn), settings->btnSprs[3]);
}

TEST_F(PanelTest, SlidersAndTogglesAreStoredAndShownAgain)
{
    // Written before the panel exists, because the panel reads the store when it starts.
    store().setFloat(keys::kSoundVolume, 0.35f);
    store().setInt(keys::kVibrate, 0);
    AudioManager* a = makeAudio();
    makePanel();
    EXPECT_FLOAT_EQ(soundSlider->value(), 0.35f); // the panel shows what is stored
    EXPECT_FALSE(vibrate->isOn());
    EXPECT_FALSE(settings->isVibrate);
    // No action is wired to the slider in this fixture, so BGMVolumeControl is called by hand to
    // store the value and pass it to the owner.
    musicSlider->setValue(0.25f);
    settings->BGMVolumeControl();
    EXPECT_FLOAT_EQ(store().getFloat(keys::kBGMVolume), 0.25f);
    EXPECT_FLOAT_EQ(a->bgmSrc->volume, 0.25f);
    vibrate->setIsOn(true);
    settings->vibrateToggleControl();
    EXPECT_EQ(store().getInt(keys::kVibrate), 1);
}

TEST_F(PanelTest, SoundOperationsAreSilentWithoutAnOwner)
{
    makePanel();
    // There is no audio object here, so neither the surviving owner nor the tag lookup gives the
    // panel anything.
    EXPECT_FALSE(settings->audioMngr);
    const auto before = audio::playLog().size();
    settings->BtnClickSnd();
    settings->PlayAtOnce(0);
    settings->BGMControl(1);
    settings->ChangeBGM(1);
    // The calls above must neither crash nor add to the play log.
    EXPECT_EQ(audio::playLog().size(), before);
    // The front itself is still found; it does not depend on having an audio owner.
    EXPECT_EQ(SettingsManager::front(), settings);
}

TEST_F(SoundTest, VibrationHonoursTheSettingAndStopsWithItsScene)
{
    store().setInt(keys::kVibrate, 0);
    // With the setting off, the request must not start the device at all.
    Vibration::Vibrate(10000);
    EXPECT_FALSE(device::vibrating());
    store().setInt(keys::kVibrate, 1);
    // A long vibration, so that it is the scene change below and not its own end that stops it.
    Vibration::Vibrate(10000);
    EXPECT_TRUE(device::vibrating());
    engine.setSceneLoader({[](const std::string&) { return true; }, [](core::World&, const std::string&) {}});
    engine.loadSceneNow("Next");
    EXPECT_FALSE(device::vibrating());
    // After the scene change a new vibration can be started, and Cancel ends it at once.
    Vibration::Vibrate();
    Vibration::Cancel();
    EXPECT_FALSE(device::vibrating());
}

} // namespace
} // namespace services::common
