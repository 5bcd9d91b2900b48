/*
 * Makes the kit's components known to the reflection registry by name, and ties vibration and
 * sound settings to scene changes through engine hooks.
 */
#include "services/common/common.h"

#include "platform/core/engine.h"
#include "platform/reflect/registry.h"
#include "services/common/ambient.h"
#include "services/common/arrow_animate.h"
#include "services/common/audio_manager.h"
#include "services/common/exit_panel.h"
#include "services/common/money_box.h"
#include "services/common/settings_manager.h"
#include "services/common/tween_helpers.h"
#include "services/common/vibration.h"
#include "services/common/wavy_sprite.h"

namespace services::common {

void registerTypes()
{
    reflect::registerType<AudioManager>("AudioManager");
    reflect::registerType<SettingsManager>("SettingsManager");
    reflect::registerType<MoveHelperGen>("MoveHelperGen");
    reflect::registerType<RotateHelper>("RotateHelper");
    reflect::registerType<ScaleHelper2>("ScaleHelper2");
    reflect::registerType<Pulsate>("Pulsate");
    reflect::registerType<Floating>("Floating");
    reflect::registerType<ArrowAnimate>("ArrowAnimate");
    reflect::registerType<RotateFlareHolder>("RotateFlareHolder");
    reflect::registerType<SortingLayerOrder>("SortingLayerOrder");
    reflect::registerType<WavySprite>("WavySprite");
    reflect::registerType<ExitPanel>("ExitPanel");
    reflect::registerType<MoneyBox>("MoneyBox");
}

void install(core::Engine& engine)
{
    engine.addHook(core::Phase::SceneUnloaded, [] { Vibration::sceneLeft(); });
    // The owner is looked up at each load, because none may exist yet; the hook then does nothing.
    // A new scene's sources carry the volumes the scene gave them until applyToScene runs, and the
    // log line follows it so that it reports settings already in force.
    engine.addHook(core::Phase::SceneLoaded, [] {
        if (AudioManager* audio = AudioManager::Instance.get()) {
            audio->applyToScene();
            audio->logApplied(); // once a scene: what the player hears there
        }
    });
}

} // namespace services::common
