#pragma once
// Every preference key, scene name, tag, operation name used as a callback and fixed log text of the
// kit's scene components, written once.
#include <array>
#include <string_view>

namespace kit::scenes::keys {

// Preferences.
inline constexpr const char* kGrade = "Grade";       // int 0..3, the grade chosen on the home screen
inline constexpr const char* kLevel = "level";       // flag string, a character per grade: unlocked
inline constexpr const char* kLevelFin = "levelFin"; // flag string, a character per grade: finished
inline constexpr const char* kTerm = "Term";         // int 1 once the terms notice has been shown
inline constexpr const char* kCoinCount = "CoinCount";
inline constexpr const char* kLevelDefault = "1000";    // grade 0 open from the start
inline constexpr const char* kLevelFinDefault = "0000"; // nothing finished
inline constexpr int kGrades = 4;
// The one grade a fresh store means, for the start pop-up, the background and the flags alike.
inline constexpr int kFreshGrade = 0;

// What the home screen's reset deletes: the kit's keys only, never the truck game's coins, purchases or
// settings that share the store. The dress-up area adds its choice and reward keys here.
inline constexpr std::array<std::string_view, 5> kResetKeys = {kGrade, kLevel, kLevelFin, kTerm, kCoinCount};

// Scenes.
inline constexpr const char* kMenuScene = "menu";
inline constexpr const char* kHomeTitleScene = "HomeTitle";
inline constexpr const char* kHomeScene = "Home";

// Objects and tags.
inline constexpr const char* kSettingPanel = "SettingPanel";
inline constexpr const char* kRespawnTag = "Respawn";

// Operations called by name (tweens, delayed calls).
inline constexpr const char* kGotoActivity = "GotoActivity";
inline constexpr const char* kFillUpdate = "FillUpdate";
inline constexpr const char* kFillUpdate1 = "FillUpdate1";
inline constexpr const char* kLoadHome = "LoadHome";
inline constexpr const char* kEnableFloating = "EnableFloating";
inline constexpr const char* kParticleControl = "ParticleControl";
inline constexpr const char* kAnimateIntro = "AnimateIntro";
inline constexpr const char* kLoadHomeOp = "loadHome";
inline constexpr const char* kLoadSceneOp = "LoadScene";
inline constexpr const char* kTypeSound = "typeSound";
inline constexpr const char* kHideDream = "HideDream";
inline constexpr const char* kGetTime = "GetTime";
inline constexpr const char* kAddPathPoint = "AddPathPoint";
inline constexpr const char* kOnAnim = "OnAnim";
inline constexpr const char* kDoInvoke = "DoInvoke";
inline constexpr const char* kInvoke = "Invoke";

// Log texts.
inline constexpr const char* kLockedLog = "False";
inline constexpr const char* kLipStartLog = "LipStart";
inline constexpr const char* kStartAnimLog = "StartAnim";
inline constexpr const char* kPathCountLog = "Path Count ";
inline constexpr const char* kInvokeLog = "Innn";

} // namespace kit::scenes::keys
