#pragma once
// Every preference key, scene name, object name, tag, animator state and fixed log text of the shared
// services, written once.
namespace services::common::keys {

// Preferences (shared by the kit and the truck game: one store, one setting).
inline constexpr const char* kBGMVolume = "BGMVolume";     // float 0..1, default 1
inline constexpr const char* kSoundVolume = "SoundVolume"; // float 0..1, default 1
inline constexpr const char* kBGMOn = "BGMOn";             // int 1 music on, 0 off; default 1
inline constexpr const char* kSoundOn = "SoundOn";         // int 1 sounds on, 0 off; default 1
inline constexpr const char* kVibrate = "Vibrate";         // int 1 on, 0 off; default 1
inline constexpr const char* kMiniTutor = "MiniTutor";     // int 1 hints on, 0 off; default 1
inline constexpr const char* kCoinCount = "CoinCount";     // int, the kit's coin purse

// Scenes.
inline constexpr const char* kHomeScene = "Home";
inline constexpr const char* kShopScene = "Shop";

// Objects and tags looked up by name.
inline constexpr const char* kAudioTag = "Audio";
inline constexpr const char* kSettingPanel = "SettingPanel";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kRewardParticle = "Reward Particle";
inline constexpr const char* kMusicObject = "Music"; // a scene's own music source (the truck game's)
inline constexpr const char* kParticleLayer = "Particle";

// Animator states of the settings button row.
inline constexpr const char* kSettingsAnimIn = "SettingsAnimIn";
inline constexpr const char* kSettingsAnimOut = "SettingsAnimOut";

// Log texts.
inline constexpr const char* kBtnClickLog = "Btn Click";
inline constexpr const char* kAddLevelLog = "Add Level str ";
inline constexpr const char* kPulsateLog = "p";

} // namespace services::common::keys
