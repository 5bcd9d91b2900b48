/*
 * Turns a layer name into its position in a list that is read from the build settings on first use
 * and then kept, with a second list of unknown names so that each is logged once.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace render {
namespace {
// Unset means not read yet; an empty list given to setSortingLayers() counts as read and stays
// empty.
std::optional<std::vector<std::string>>& layers()
{
    static std::optional<std::vector<std::string>> list;
    return list;
}
std::vector<std::string>& reported()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

const std::vector<std::string>& sortingLayers()
{
    auto& list = layers();
    if (!list) {
        list.emplace();
        const auto& settings = scene::buildSettings();
        if (settings.contains("sortingLayers") && settings["sortingLayers"].is_array())
            for (const auto& name : settings["sortingLayers"])
                if (name.is_string())
                    list->push_back(name.get<std::string>());
        if (list->empty())
            *list = {"Default"};
    }
    return *list;
}

int sortingLayerIndex(std::string_view name)
{
    const auto& list = sortingLayers();
    auto it = std::find(list.begin(), list.end(), name);
    if (it != list.end())
        return static_cast<int>(it - list.begin());
    auto& seen = reported();
    if (std::find(seen.begin(), seen.end(), name) == seen.end()) {
        seen.emplace_back(name);
        core::log("sorting layer '", name, "' is not in settings.json \"sortingLayers\"; drawing it in \"Default\"");
    }
    // With {"Back", "Default", "Front"} an unknown name gives 1; without "Default" it gives 0.
    auto fallback = std::find(list.begin(), list.end(), "Default");
    return fallback != list.end() ? static_cast<int>(fallback - list.begin()) : 0;
}

void setSortingLayers(std::vector<std::string> names)
{
    layers() = std::move(names);
    // A name reported against the old list is logged again if the new one lacks it too.
    reported().clear();
}

} // namespace render
