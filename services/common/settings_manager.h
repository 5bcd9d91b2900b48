#pragma once
// The sound front and settings panel of a scene. Kit components play sounds only through the class-wide
// Instance (or the SettingsManager of the object named "SettingPanel"); each sound operation does nothing
// while no AudioManager exists. The panel: a round gear that spins while a row of buttons slides in or
// out (0.8 real seconds, during which the gear takes no press), music and sound on/off buttons, two volume
// sliders (0..1), vibrate and tutorial toggles, and home, shop and restart shortcuts.
//
// The gear spins rotSpeed degrees per frame. Its waits run in real time, so the panel also works while
// the game is paused (the truck game's pause panel holds one).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "services/common/audio_manager.h"

namespace ui {
class Slider;
class Toggle;
} // namespace ui

namespace services::common {

class SettingsManager : public core::Component {
public:
    static constexpr float kPanelSeconds = 0.8f; // real seconds the gear spins and stays disabled
    static constexpr float kSpinDegrees = 5;     // per frame

    static inline core::WeakRef<SettingsManager> Instance;

    core::Ref<ui::Slider> BGMSlider;      // optional
    core::Ref<ui::Slider> soundSlider;    // optional
    core::Ref<ui::Toggle> VibrateToggle;  // optional
    core::Ref<ui::Toggle> TutorialToggle; // optional
    core::Ref<ui::Toggle> VoiceToggle;    // optional: the spoken cues on or off (voice::kVoicePref)
    core::Ref<core::Object> settingsBtn;  // the gear, with a Button
    core::Ref<core::Object> btnsMask;     // optional
    core::Ref<core::Object> btns;         // the button row, with an Animator ("SettingsAnimIn", "SettingsAnimOut")
    core::Ref<core::Object> bgmBtn;       // UI images showing the on/off state
    core::Ref<core::Object> soundBtn;
    std::vector<render::SpriteRef> btnSprs; // music on, music off, sound on, sound off
    core::Ref<AudioManager> audioMngr;      // found at start when the scene does not set it
    bool isVibrate = true;
    bool isTutorial = true;

    static void describe(reflect::Type<SettingsManager>& t);
    // The scene's sound front: Instance, or the SettingsManager of "SettingPanel"; null when none.
    static SettingsManager* front();

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    void BtnClickSnd();
    void RevealSnd();
    void DropSnd();
    void StarSnd();
    void BurstSnd();
    void JumpSnd();
    void SlideSnd();
    void FireSnd();
    void StopFire();
    void LevelFinishSnd();
    void PlayParticleSnd(int n);
    void PlayAtOnce(int n);
    void PlayAtOnce1(int n);
    void StopSounds();
    void PlayBGM();
    void PauseBGM();
    void ChangeBGM(int n);

    void SettingsControl();
    void BGMControl(int n);
    void SoundControl(int n);
    void BGMVolumeControl();
    void SoundVolumeControl();
    void vibrateToggleControl();
    void TutorialToggleControl();
    void VoiceToggleControl();
    void VolumeControl();
    void ClosePopup() {}
    void GotoHome(int n);
    void GotoMenu(int n);
    void GotoRestart();
    void GetAudioManager();
    void HideMask();
    void EnableSettingsBtn();

    bool isSettingsOpen() const { return isSettingsOpen_; }
    bool isRotating() const { return isRotating_; }

private:
    void SettingBtnClickSnd();
    void play(core::Ref<audio::AudioSource> AudioManager::*source);
    void setIcon(const core::Ref<core::Object>& button, int spriteIndex);
    void setGearInteractable(bool on);
    routine::Routine FinishPanelMove(bool closing);
    void leaveScene(const std::string& scene);

    float rotSpeed = 0;
    bool isSettingsOpen_ = false;
    bool isRotating_ = false;
};

} // namespace services::common
