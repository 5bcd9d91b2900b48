#pragma once
// Scene changes for buttons and splashes. LoadControl: a splash that opens the menu scene after `delay`
// game seconds. SwitchSceneCS: reloads the current scene, or opens a named one 0.3 game seconds after the
// press.
#include <string>

#include "platform/core/component.h"
#include "platform/reflect/type.h"

namespace services::common {
class SettingsManager;
}

namespace kit::scenes {

class LoadControl : public core::Component {
public:
    float delay = 3;            // game seconds
    std::string scene = "menu"; // the scene the splash leads to

    static void describe(reflect::Type<LoadControl>& t);
    void start() override;
    void loadHome();
};

class SwitchSceneCS : public core::Component {
public:
    static void describe(reflect::Type<SwitchSceneCS>& t);
    void start() override;
    void LoadCurrentScene();
    void LoadLevel(const std::string& name);
    void LoadScene();

    services::common::SettingsManager* settingMngr = nullptr;
    std::string levelName;

private:
    void click();
};

} // namespace kit::scenes
