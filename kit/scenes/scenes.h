#pragma once
// The kit's scene components: the activity sequencer (scene_activity.h), the home and menu screens
// (home_manager.h, menu_manager.h, scene_switch.h), talking characters (eye_blink_control.h,
// lip_control.h, typewritter.h, popupchange.h, dream_control.h) and the small step controls
// (path_anim_control.h, step_controls.h, gesture_controls.h). Keys and names: keys.h.
//
//   kit::scenes::registerTypes();   // app/modules.cpp, with the other modules
namespace kit::scenes {

void registerTypes();

} // namespace kit::scenes
