#pragma once
// Operation names called by name (tween callbacks, delayed calls) and fixed log texts of the kit's tool
// components, written once.
namespace kit::tools::keys {

inline constexpr const char* kStartTool = "StartTool";
inline constexpr const char* kDoInvoke = "DoInvoke";
inline constexpr const char* kStopAnimation = "StopAnimation";
inline constexpr const char* kStartDragTool = "StartDragTool";
inline constexpr const char* kEnableStove = "EnableStove";
inline constexpr const char* kLevelFinished1 = "LevelFinished1";
inline constexpr const char* kAnimFillUpdate = "AnimFillUpdate"; // + 0..4

// Objects found by name.
inline constexpr const char* kHouseAd = "housead300x250";

// Log texts.
inline constexpr const char* kPickLog = "pp";
inline constexpr const char* kSuccessLog = "Success";
inline constexpr const char* kDishCookedLog = "Dish Cooked";

} // namespace kit::tools::keys
