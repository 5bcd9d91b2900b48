/*
 * Enters the kit's component classes in the reflection registry, each under a fixed string name,
 * in one pass with no state of its own.
 */
#include "kit/scenes/scenes.h"

#include "kit/scenes/dream_control.h"
#include "kit/scenes/eye_blink_control.h"
#include "kit/scenes/gesture_controls.h"
#include "kit/scenes/home_manager.h"
#include "kit/scenes/lip_control.h"
#include "kit/scenes/menu_manager.h"
#include "kit/scenes/path_anim_control.h"
#include "kit/scenes/popupchange.h"
#include "kit/scenes/scene_activity.h"
#include "kit/scenes/scene_switch.h"
#include "kit/scenes/step_controls.h"
#include "kit/scenes/typewritter.h"
#include "platform/reflect/registry.h"

namespace kit::scenes {

// The name is a literal apart from the C++ class name, so renaming a class leaves its registered
// name as it was until the string is changed too. A new component needs its header above and a
// line here.
void registerTypes()
{
    reflect::registerType<SceneActivity>("SceneActivity");
    reflect::registerType<HomeManager>("HomeManager");
    reflect::registerType<MenuManager>("MenuManager");
    reflect::registerType<LoadControl>("LoadControl");
    reflect::registerType<SwitchSceneCS>("SwitchSceneCS");
    reflect::registerType<EyeBlinkControl>("EyeBlinkControl");
    reflect::registerType<LipControl>("LipControl");
    reflect::registerType<Typewritter>("Typewritter");
    reflect::registerType<Popupchange>("Popupchange");
    reflect::registerType<EyeClose>("EyeClose");
    reflect::registerType<DreamControl>("DreamControl");
    reflect::registerType<PathAnimControl>("PathAnimControl");
    // This and the next three come from step_controls.h, just as LoadControl and SwitchSceneCS
    // share scene_switch.h, so there are fewer headers than types.
    reflect::registerType<MyClickControl>("MyClickControl");
    reflect::registerType<MyMoveControl>("MyMoveControl");
    reflect::registerType<ObjAnimControl>("ObjAnimControl");
    reflect::registerType<GradeControl>("GradeControl");
    reflect::registerType<FlowerParticle>("FlowerParticle");
    reflect::registerType<SwipeControl>("SwipeControl");
    reflect::registerType<CustomButton>("CustomButton");
}

} // namespace kit::scenes
