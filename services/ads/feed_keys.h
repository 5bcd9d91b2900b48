#pragma once
// The names the cross-promotion feed, the panels and the scene hand-over share: preference keys, panel
// and scene names, tags and log texts. Saved keys and scene files depend on them; each is written once.
#include <string_view>

namespace services::keys {

// Cached pictures (Base64 JPEG) and the flags that say they are valid.
inline constexpr std::string_view kLoadedImage = "LoadedImage";
inline constexpr std::string_view kFirst = "First";
inline constexpr std::string_view kBigLoadedImage5 = "BigLoadedImage5";
inline constexpr std::string_view kFirst5 = "First5";
inline constexpr std::string_view kBigLoadedImageZ = "BigLoadedImageZ";
inline constexpr std::string_view kFirst2Z = "First2Z";
// Store links of the big adverts.
inline constexpr std::string_view kLinkAd = "linkAd";
inline constexpr std::string_view kLinkAd3 = "linkAd3";
inline constexpr std::string_view kLinkAd7 = "linkAd7";

// Big advert panels, by the name of their scene object.
inline constexpr std::string_view kPanelGarage = "AdPanelPBBig";
inline constexpr std::string_view kPanelExit = "AdPanelpBigExit";
inline constexpr std::string_view kPanelNew = "AdPanelpBignew";
inline constexpr std::string_view kPanelBig5 = "AdPanelBIg5";

inline constexpr std::string_view kTagIconAd = "iconAd";
inline constexpr std::string_view kSceneGarage = "TruckAssembling";
inline constexpr std::string_view kSceneLoad = "Load";

inline constexpr std::string_view kMoreGamesPath = "//data/game";
inline constexpr std::string_view kBigAdPath = "//data/game1";

inline constexpr std::string_view kError = "Error";

} // namespace services::keys
