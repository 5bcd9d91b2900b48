/*
 * Connects a scene's settings controls and sound requests to the one AudioManager and to the
 * preference store. On start it looks for the audio owner, then shows the stored values in the
 * sliders, toggles and icons. From then on each control action stores its value or flips a switch
 * and passes it on to the owner if there is one. The gear runs a small state machine:
 * SettingsControl locks it and starts the row's animation, update spins it, and FinishPanelMove
 * unlocks it after a real-time wait.
 */
#include "services/common/settings_manager.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/i18n/voice.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "services/common/keys.h"

namespace services::common {

// The names registered here are what button actions call, as in a click list entry with
// "SettingsControl". Renaming one breaks each action that still uses the old name.
void SettingsManager::describe(reflect::Type<SettingsManager>& t)
{
    t.field("BGMSlider", &SettingsManager::BGMSlider)
        .field("soundSlider", &SettingsManager::soundSlider)
        .field("VibrateToggle", &SettingsManager::VibrateToggle)
        .field("TutorialToggle", &SettingsManager::TutorialToggle)
        .field("VoiceToggle", &SettingsManager::VoiceToggle)
        .field("settingsBtn", &SettingsManager::settingsBtn)
        .field("btnsMask", &SettingsManager::btnsMask)
        .field("btns", &SettingsManager::btns)
        .field("bgmBtn", &SettingsManager::bgmBtn)
        .field("soundBtn", &SettingsManager::soundBtn)
        .field("btnSprs", &SettingsManager::btnSprs)
        .field("audioMngr", &SettingsManager::audioMngr)
        .field("isVibrate", &SettingsManager::isVibrate)
        .field("isTutorial", &SettingsManager::isTutorial)
        .op("BtnClickSnd", &SettingsManager::BtnClickSnd)
        .op("RevealSnd", &SettingsManager::RevealSnd)
        .op("DropSnd", &SettingsManager::DropSnd)
        .op("StarSnd", &SettingsManager::StarSnd)
        .op("BurstSnd", &SettingsManager::BurstSnd)
        .op("JumpSnd", &SettingsManager::JumpSnd)
        .op("SlideSnd", &SettingsManager::SlideSnd)
        .op("FireSnd", &SettingsManager::FireSnd)
        .op("StopFire", &SettingsManager::StopFire)
        .op("LevelFinishSnd", &SettingsManager::LevelFinishSnd)
        .op("PlayParticleSnd", &SettingsManager::PlayParticleSnd)
        .op("PlayAtOnce", &SettingsManager::PlayAtOnce)
        .op("PlayAtOnce1", &SettingsManager::PlayAtOnce1)
        .op("StopSounds", &SettingsManager::StopSounds)
        .op("PlayBGM", &SettingsManager::PlayBGM)
        .op("PauseBGM", &SettingsManager::PauseBGM)
        .op("ChangeBGM", &SettingsManager::ChangeBGM)
        .op("SettingsControl", &SettingsManager::SettingsControl)
        .op("BGMControl", &SettingsManager::BGMControl)
        .op("SoundControl", &SettingsManager::SoundControl)
        .op("BGMVolumeControl", &SettingsManager::BGMVolumeControl)
        .op("SoundVolumeControl", &SettingsManager::SoundVolumeControl)
        .op("vibrateToggleControl", &SettingsManager::vibrateToggleControl)
        .op("TutorialToggleControl", &SettingsManager::TutorialToggleControl)
        .op("VoiceToggleControl", &SettingsManager::VoiceToggleControl)
        .op("VolumeControl", &SettingsManager::VolumeControl)
        .op("ClosePopup", &SettingsManager::ClosePopup)
        .op("GotoHome", &SettingsManager::GotoHome)
        .op("GotoMenu", &SettingsManager::GotoMenu)
        .op("GotoRestart", &SettingsManager::GotoRestart)
        .op("GetAudioManager", &SettingsManager::GetAudioManager)
        .op("HideMask", &SettingsManager::HideMask)
        .op("EnableSettingsBtn", &SettingsManager::EnableSettingsBtn);
}

// Falls back to a lookup by object name while no instance is set, for example before the panel has
// woken. The result can be null, so callers have to check it.
SettingsManager* SettingsManager::front()
{
    if (SettingsManager* s = Instance.get())
        return s;
    if (core::Object* panel = core::find(keys::kSettingPanel))
        return panel->getComponent<SettingsManager>();
    return nullptr;
}

void SettingsManager::awake() { Instance = this; }

void SettingsManager::start()
{
    // Claimed again here, so with several fronts the last one to start is the one that counts.
    Instance = this;
    if (btnsMask)
        btnsMask->setActive(false);
    // The surviving audio owner exists from its first scene on, so the front connects at once (sounds of a
    // scene's first moments are heard) and shows the stored settings.
    GetAudioManager();
}

void SettingsManager::onDisable()
{
    // Hiding the panel ends the wait's routine: finish the move now, or the gear would stay disabled.
    if (isRotating_) {
        // SettingsControl flips the open flag before the wait, so false here means the panel was
        // closing and its mask still has to go. A panel that was opening keeps its mask.
        if (!isSettingsOpen_)
            HideMask();
        EnableSettingsBtn();
    }
}

void SettingsManager::onDestroy()
{
    // Another front may have taken Instance over since; only the current holder may clear it.
    if (Instance.get() == this)
        Instance.reset();
}

void SettingsManager::GetAudioManager()
{
    // An owner set by the scene wins, then the one that survived from an earlier scene, and only
    // then a search by tag.
    if (!audioMngr) {
        if (AudioManager* surviving = AudioManager::Instance.get())
            audioMngr = surviving;
        else if (core::Object* tagged = core::findWithTag(keys::kAudioTag))
            audioMngr = tagged->getComponent<AudioManager>();
    }
    if (audioMngr) {
        // The argument 0 applies the current state and updates the icon without a click and
        // without flipping the switch.
        BGMControl(0);
        SoundControl(0);
    }
    VolumeControl(); // the panel shows what is stored, with or without an audio owner
}

// Takes a pointer to the AudioManager member that holds the source, so one function serves all the
// named sounds below. A missing owner or an unset source makes the call do nothing.
void SettingsManager::play(core::Ref<audio::AudioSource> AudioManager::*source)
{
    if (AudioManager* a = audioMngr.get())
        if (audio::AudioSource* src = (a->*source).get())
            src->play();
}

void SettingsManager::BtnClickSnd() { play(&AudioManager::btnClickSrc); }
void SettingsManager::SettingBtnClickSnd() { play(&AudioManager::settingClickSrc); }
void SettingsManager::RevealSnd() { play(&AudioManager::revealSrc); }
void SettingsManager::DropSnd() { play(&AudioManager::dropSrc); }
void SettingsManager::StarSnd() { play(&AudioManager::starSrc); }
void SettingsManager::BurstSnd() { play(&AudioManager::burstSrc); }
void SettingsManager::JumpSnd() { play(&AudioManager::jumpSrc); }
void SettingsManager::SlideSnd() { play(&AudioManager::slideSrc); }
void SettingsManager::FireSnd() { play(&AudioManager::fireSrc); }
void SettingsManager::LevelFinishSnd() { play(&AudioManager::levelFinishSrc); }

// Stops only the fire source; the other sounds play on, unlike with StopSounds.
void SettingsManager::StopFire()
{
    if (AudioManager* a = audioMngr.get(); a && a->fireSrc)
        a->fireSrc->stop();
}

void SettingsManager::PlayParticleSnd(int n)
{
    if (AudioManager* a = audioMngr.get())
        a->PlayParticle1Snd(n);
}

// The index is passed on unchecked, because the owner refuses one outside its clip table and logs
// it.
void SettingsManager::PlayAtOnce(int n)
{
    if (AudioManager* a = audioMngr.get())
        a->PlayAtOnce(n);
}

void SettingsManager::PlayAtOnce1(int n)
{
    if (AudioManager* a = audioMngr.get())
        a->PlayAtOnce1(n);
}

void SettingsManager::StopSounds()
{
    if (AudioManager* a = audioMngr.get())
        a->StopSounds();
}

void SettingsManager::PlayBGM()
{
    if (AudioManager* a = audioMngr.get())
        a->PlayBGM();
}

void SettingsManager::PauseBGM()
{
    if (AudioManager* a = audioMngr.get())
        a->PauseBGM();
}

void SettingsManager::ChangeBGM(int n)
{
    if (AudioManager* a = audioMngr.get())
        a->ChangeBGM(n);
}

void SettingsManager::setIcon(const core::Ref<core::Object>& button, int spriteIndex)
{
    if (!button)
        return;
    auto* image = button->getComponent<ui::Image>();
    if (!image)
        return;
    // Callers pass 0 to 3. With only two sprites the music icon works, while the sound button,
    // which needs 2 or 3, logs this line and keeps its old picture.
    if (spriteIndex >= static_cast<int>(btnSprs.size())) {
        core::log("SettingsManager: btnSprs needs 4 sprites (music on, off, sound on, off); ", object().path(), " has ",
                  btnSprs.size());
        return;
    }
    image->setSprite(btnSprs[static_cast<std::size_t>(spriteIndex)]);
}

// An argument of 1 is a press: it clicks and flips the music switch. The owner returns the
// resulting state, which picks sprite 0 for on or 1 for off. Without an owner neither the switch
// nor the icon changes.
void SettingsManager::BGMControl(int n)
{
    AudioManager* a = audioMngr.get();
    if (!a)
        return;
    if (n == 1)
        BtnClickSnd();
    setIcon(bgmBtn, a->BGMControl(n) ? 0 : 1);
}

void SettingsManager::SoundControl(int n)
{
    AudioManager* a = audioMngr.get();
    if (!a)
        return;
    // The click is started before the switch flips, so it is played under the old sound state.
    if (n == 1)
        BtnClickSnd();
    setIcon(soundBtn, a->SoundControl(n) ? 2 : 3);
}

void SettingsManager::BGMVolumeControl()
{
    if (!BGMSlider)
        return;
    const float v = BGMSlider->value();
    // Stored before the owner is looked at, so the choice is kept even in a scene without one and
    // applies when an owner next reads it.
    prefs::store().setFloat(keys::kBGMVolume, v);
    if (AudioManager* a = audioMngr.get()) {
        a->BGMvolume = v;
        a->BGMVolumeControl();
    }
}

void SettingsManager::SoundVolumeControl()
{
    if (!soundSlider)
        return;
    const float v = soundSlider->value();
    prefs::store().setFloat(keys::kSoundVolume, v);
    if (AudioManager* a = audioMngr.get()) {
        // The owner's SoundVolumeControl reads this field, so it must be set before the call.
        a->soundVolume = v;
        a->SoundVolumeControl();
    }
}

void SettingsManager::vibrateToggleControl()
{
    if (!VibrateToggle)
        return;
    isVibrate = VibrateToggle->isOn();
    // The stored value is what counts for Vibration, which follows the preference and needs no
    // panel.
    prefs::store().setInt(keys::kVibrate, isVibrate ? 1 : 0);
}

void SettingsManager::TutorialToggleControl()
{
    if (!TutorialToggle)
        return;
    isTutorial = TutorialToggle->isOn();
    prefs::store().setInt(keys::kMiniTutor, isTutorial ? 1 : 0);
}

void SettingsManager::VoiceToggleControl()
{
    if (VoiceToggle)
        voice::setEnabled(VoiceToggle->isOn()); // stored at once; off also stops the cue speaking
}

void SettingsManager::VolumeControl()
{
    const prefs::Store& store = prefs::store();
    // Clamped because the store may hold any number: a stored 1.4 is shown and applied as 1, and
    // -0.2 as 0. A missing key gives full volume.
    const float music = std::clamp(store.getFloat(keys::kBGMVolume, 1.0f), 0.0f, 1.0f);
    const float sound = std::clamp(store.getFloat(keys::kSoundVolume, 1.0f), 0.0f, 1.0f);
    // Showing the stored values must not write them back through the controls' actions.
    if (BGMSlider)
        BGMSlider->setValueWithoutNotify(music);
    if (soundSlider)
        soundSlider->setValueWithoutNotify(sound);
    // Only a stored 1 means on; a missing key counts as 1, so both settings start switched on.
    isVibrate = store.getInt(keys::kVibrate, 1) == 1;
    isTutorial = store.getInt(keys::kMiniTutor, 1) == 1;
    if (VibrateToggle)
        VibrateToggle->setIsOnWithoutNotify(isVibrate);
    if (TutorialToggle)
        TutorialToggle->setIsOnWithoutNotify(isTutorial);
    if (VoiceToggle)
        VoiceToggle->setIsOnWithoutNotify(voice::enabled());
    // The owner gets the same clamped values that the sliders show, and VolumeControl then applies
    // both at once.
    if (AudioManager* a = audioMngr.get()) {
        a->BGMvolume = music;
        a->soundVolume = sound;
        a->VolumeControl();
    }
}

void SettingsManager::setGearInteractable(bool on)
{
    if (!settingsBtn)
        return;
    if (auto* button = settingsBtn->getComponent<ui::Button>())
        button->setInteractable(on);
}

// Starts opening or closing, depending on the current state. The mask, the row and its Animator
// are optional: without them the gear still spins and unlocks on time.
void SettingsManager::SettingsControl()
{
    if (isRotating_)
        return; // the gear is disabled while it spins; a call by name waits for it as well
    setGearInteractable(false);
    isRotating_ = true;
    anim::Animator* row = btns ? btns->getComponent<anim::Animator>() : nullptr;
    // Remembered before the flag flips below, since the routine has to know which way this move
    // goes.
    const bool closing = isSettingsOpen_;
    if (!closing) {
        if (btnsMask)
            btnsMask->setActive(true);
        if (row)
            row->play(keys::kSettingsAnimIn);
        // Opening turns the gear one way and closing turns it back.
        rotSpeed = -kSpinDegrees;
    } else {
        if (row)
            row->play(keys::kSettingsAnimOut);
        rotSpeed = kSpinDegrees;
    }
    // Flipped at the start of the move, so isSettingsOpen tells where the panel is heading;
    // onDisable relies on this.
    isSettingsOpen_ = !isSettingsOpen_;
    // This does not hold up the caller: the unlocking happens after the wait, while the click
    // below is played right away.
    FinishPanelMove(closing);
    SettingBtnClickSnd();
}

routine::Routine SettingsManager::FinishPanelMove(bool closing)
{
    // Waits in real time, because a wait in game time would never end with timeScale at 0 and the
    // gear would stay locked.
    co_await routine::realSeconds(kPanelSeconds);
    // The mask is hidden only after the row has slid out; an opening move leaves it on.
    if (closing)
        HideMask();
    EnableSettingsBtn();
}

void SettingsManager::HideMask()
{
    if (btnsMask)
        btnsMask->setActive(false);
}

// Lifts both locks together: the button takes presses again, and the cleared flag lets
// SettingsControl through and stops the spin in update.
void SettingsManager::EnableSettingsBtn()
{
    setGearInteractable(true);
    isRotating_ = false;
}

void SettingsManager::update()
{
    if (isRotating_ && settingsBtn) {
        core::Transform& t = settingsBtn->transform();
        // The step is per frame and not scaled by time, so the gear also turns during a pause. The
        // total angle depends on the frame rate: at 60 frames a second, 0.8 s gives about 48
        // steps, or 240 degrees.
        t.setLocalRotation(t.localRotation() * core::Quat::aroundZ(rotSpeed));
    }
}

void SettingsManager::leaveScene(const std::string& scene)
{
    core::time().timeScale = 1; // a panel inside a pause must not carry the pause into the next scene
    core::loadScene(scene);
}

// The argument is ignored; it is there only because the operation is called with a number.
void SettingsManager::GotoHome(int) { leaveScene(keys::kHomeScene); }

// Despite its name this loads the shop scene.
void SettingsManager::GotoMenu(int) { leaveScene(keys::kShopScene); }

// Restarting means loading the active scene again by its name, with the time scale reset first
// like the other exits.
void SettingsManager::GotoRestart() { leaveScene(core::engine().activeSceneName()); }

} // namespace services::common
