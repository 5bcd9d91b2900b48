#pragma once
// Every preference key, scene name, tag, operation name used as a callback and fixed log text of the
// kit's scene components, written once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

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
// settings that share the store. resetKeys() adds the dress-up keys below.
inline constexpr std::array<std::string_view, 5> kResetKeys = {kGrade, kLevel, kLevelFin, kTerm, kCoinCount};

// Dress-up choices and rewards (kit/dressup). The parts of a key are joined with kKeySep, so kind "Bag1"
// part 2 and kind "Bag" part 12 never share a key. The store cannot list keys by prefix, so the reset
// deletes them by name: every dress-up kind the Workshop uses is listed here, with room for kDressupParts
// parts and kDressupRewards rewards; a dress-up of an unlisted kind, or a part or reward past those
// bounds, saves nothing (its scene logs why).
inline constexpr const char* kDecorParts = "DecorParts";
inline constexpr const char* kKeySep = ":";
inline constexpr std::array<std::string_view, 3> kDressupModes = {"Truck", "Sticker", "Horn"};
inline constexpr int kDressupParts = 8;
inline constexpr int kDressupRewards = 8;

inline bool isDressupMode(std::string_view mode)
{
    for (std::string_view m : kDressupModes)
        if (m == mode)
            return true;
    return false;
}
// The prop chosen for a part: "DecorParts:Truck:2".
inline std::string decorKey(std::string_view mode, int part)
{
    return std::string(kDecorParts) + kKeySep + std::string(mode) + kKeySep + std::to_string(part);
}
// The prop chosen in a one-part dress-up: "DecorParts:Horn".
inline std::string decorKey(std::string_view mode) { return std::string(kDecorParts) + kKeySep + std::string(mode); }
// 1 once reward j of the kind is unlocked: "Truck:0".
inline std::string rewardKey(std::string_view mode, int j) { return std::string(mode) + kKeySep + std::to_string(j); }
// The style number of a one-part dress-up's panel: the kind's own name.
inline std::string styleKey(std::string_view mode) { return std::string(mode); }

// Every key the home screen's reset deletes.
inline std::vector<std::string> resetKeys()
{
    std::vector<std::string> all(kResetKeys.begin(), kResetKeys.end());
    for (std::string_view mode : kDressupModes) {
        all.push_back(decorKey(mode));
        all.push_back(styleKey(mode));
        for (int i = 0; i < kDressupParts; ++i)
            all.push_back(decorKey(mode, i));
        for (int j = 0; j < kDressupRewards; ++j)
            all.push_back(rewardKey(mode, j));
    }
    return all;
}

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
