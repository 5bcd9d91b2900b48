#pragma once
// Sorting layers: an ordered list of names from assets/settings.json "sortingLayers"; a later layer draws
// over an earlier one.
#include <string>
#include <string_view>
#include <vector>

namespace render {

const std::vector<std::string>& sortingLayers();
// Index of a layer; an unknown name is logged once and sorts as "Default" (or 0 when there is none).
int sortingLayerIndex(std::string_view name);
// Replaces the list (tests; the settings file is read on first use otherwise).
void setSortingLayers(std::vector<std::string> names);

} // namespace render
