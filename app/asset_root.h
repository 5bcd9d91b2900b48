#pragma once
// Where the game's assets are when it is started: $TRUCKYARD_ASSETS when set; else, for an installed game,
// the data folder beside its binary (PREFIX/bin/truckyard -> PREFIX/share/truckyard), wherever it is
// started from; else the source tree's assets/ (a build that was not installed).
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The installed data folder of a binary at `executable`, when it holds the game's settings.json.
std::optional<std::filesystem::path> installedAssetRoot(const std::filesystem::path& executable);

// Chooses the asset root as above and sets it. False, with the folders tried in `error`, when none of
// them holds the game's assets.
bool findAssetRoot(std::string& error);

} // namespace app
