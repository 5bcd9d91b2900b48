/*
 * Keeps one process-wide folder path, computed on first use and replaced in place, so references
 * from assetRoot() see a later setAssetRoot().
 */
#include "platform/core/assets.h"

#include <cstdlib>

namespace core {
namespace {
std::string& rootPath()
{
    static std::string root = [] {
        // A variable set to the empty string counts as unset.
        if (const char* env = std::getenv("TRUCKYARD_ASSETS"); env && *env)
            return std::string(env);
        return std::string(TY_SOURCE_DIR) + "/assets";
    }();
    return root;
}
} // namespace

const std::string& assetRoot() { return rootPath(); }

void setAssetRoot(std::string path) { rootPath() = std::move(path); }

} // namespace core
