#pragma once
// Names of the dress-up area written once: operations called by name (tweens, delayed calls), animator
// triggers and states, and fixed log texts. The stored keys are the Workshop's (kit/scenes/keys.h), so
// its reset covers them.

namespace kit::dressup::keys {

// Operations called by name.
inline constexpr const char* kFillUpdate = "FillUpdate";
inline constexpr const char* kFillUpdateExtra = "FillUpdateExtra";
inline constexpr const char* kHideDummy = "HideDummy";
inline constexpr const char* kHideExtrDummy = "HideExtrDummy";
inline constexpr const char* kHideDummyColor = "HideDummyColor";
inline constexpr const char* kEnableScroll = "EnableScroll";
inline constexpr const char* kStartHand = "StartHand";
inline constexpr const char* kDoLevelEnd = "DoLevelEnd";
inline constexpr const char* kDoInvoke = "DoInvoke";

// Animator triggers and states of the panels.
inline constexpr const char* kIn = "In";
inline constexpr const char* kOut = "Out";
inline constexpr const char* kPane3Anim = "Pane3Anim";
inline constexpr const char* kEndAnim = "Anim";

// Names and log texts.
inline constexpr const char* kRewardPrefix = "Reward";
inline constexpr const char* kUsedReward = "Reward-1";
inline constexpr const char* kSavedLog = "jkjdkajskdjskajdksaj";
inline constexpr const char* kReceptionLog = "From dress set  PartID ";
inline constexpr const char* kClickLog = "On click ";
inline constexpr const char* kVideoLog = "Video Available";

} // namespace kit::dressup::keys
