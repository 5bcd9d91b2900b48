/*
 * Leaves the current scene, either a set delay after a splash starts or on a button press.
 * LoadLevel only stores the name and schedules an op; the delayed LoadScene reads levelName back,
 * so a second press within the 0.3 seconds replaces the target.
 */
#include "kit/scenes/scene_switch.h"

#include "kit/scenes/flags.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/engine.h"
#include "platform/routine/invoke.h"

namespace kit::scenes {

void LoadControl::describe(reflect::Type<LoadControl>& t)
{
    t.field("delay", &LoadControl::delay).field("scene", &LoadControl::scene).op("loadHome", &LoadControl::loadHome);
}

void LoadControl::start() { routine::invoke(*this, keys::kLoadHomeOp, delay); }

void LoadControl::loadHome() { leaveFor(scene); }

void SwitchSceneCS::describe(reflect::Type<SwitchSceneCS>& t)
{
    t.op("LoadCurrentScene", &SwitchSceneCS::LoadCurrentScene)
        .op("LoadLevel", &SwitchSceneCS::LoadLevel)
        .op("LoadScene", &SwitchSceneCS::LoadScene);
}

void SwitchSceneCS::start() { settingMngr = getComponent<services::common::SettingsManager>(); }

void SwitchSceneCS::click()
{
    // settingMngr is set only when the manager sits on this same object; otherwise the click goes
    // to the scene's front manager, if there is one.
    if (settingMngr)
        settingMngr->BtnClickSnd();
    else
        withSound([](services::common::SettingsManager& s) { s.BtnClickSnd(); });
}

void SwitchSceneCS::LoadCurrentScene()
{
    click();
    leaveFor(core::engine().activeSceneName());
}

void SwitchSceneCS::LoadLevel(const std::string& name)
{
    click();
    levelName = name;
    routine::invoke(*this, keys::kLoadSceneOp, 0.3f);
}

void SwitchSceneCS::LoadScene()
{
    if (!levelName.empty())
        leaveFor(levelName);
}

} // namespace kit::scenes
