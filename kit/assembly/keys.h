#pragma once
// Operation names called by name (delayed calls, tween callbacks) and fixed log texts of the assembly
// components, written once.
namespace kit::assembly::keys {

inline constexpr const char* kHideScrewAnim = "HideScrewAnim";
inline constexpr const char* kHideScrewAnim1 = "HideScrewAnim1";
inline constexpr const char* kFeedEndCheck = "FeedEndCheck";

inline constexpr const char* kGroupLog = "GId ";
inline constexpr const char* kFinishedLog = "Finnn";

// The sound front's particle clip the screwing plays.
inline constexpr int kScrewSound = 10;

} // namespace kit::assembly::keys
