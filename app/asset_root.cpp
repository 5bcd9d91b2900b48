/*
 * Finds a folder with the game's assets and makes it core's asset root where core does not already
 * use it. A folder qualifies by holding settings.json as a regular file. A set but unsuitable
 * environment variable ends the search with an error instead of falling through to the other
 * folders.
 */
#include "app/asset_root.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/assets.h"

namespace app {
namespace {
bool holdsAssets(const std::filesystem::path& dir)
{
    // With an error code, a missing or unreadable folder counts as holding nothing instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "settings.json", ec);
}
} // namespace

std::optional<std::filesystem::path> installedAssetRoot(const std::filesystem::path& executable)
{
    // The build knows the install layout (GNUInstallDirs), e.g. "../share/truckyard".
    const std::filesystem::path dir = (executable.parent_path() / TY_ASSETS_FROM_BINDIR).lexically_normal();
    if (!holdsAssets(dir))
        return std::nullopt;
    return dir;
}

bool findAssetRoot(std::string& error)
{
    if (const char* env = std::getenv("TRUCKYARD_ASSETS"); env && *env) {
        if (holdsAssets(env))
            return true; // core reads it itself
        error = std::string("$TRUCKYARD_ASSETS (") + env + ") holds no settings.json";
        return false;
    }
    std::error_code ec;
    // If this link cannot be read, the installed folder is skipped, both here and in the error
    // text.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto installed = installedAssetRoot(self)) {
            core::setAssetRoot(installed->string());
            return true;
        }
    }
    if (holdsAssets(core::assetRoot()))
        return true;
    error = "no game assets found: looked in " +
            (ec ? std::string() : (self.parent_path() / TY_ASSETS_FROM_BINDIR).lexically_normal().string() + " and ") +
            core::assetRoot() + " (set $TRUCKYARD_ASSETS to the folder that holds settings.json)";
    return false;
}

} // namespace app
