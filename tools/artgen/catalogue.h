#pragma once
// The truck catalogue and sprite index (assets/trucks.json) that the game loads sprites by.
#include <string>

#include "tools/artgen/art_kit.h"

namespace artgen {

// Back to front, as in assets/settings.json, which the renderer reads.
inline constexpr const char* kSortingLayers[] = {"Background", "Default", "10", "13", "UI", "Particle"};

// The catalogue as JSON text (two-space indent, keys in a fixed order, so the file diffs cleanly).
std::string catalogueJson(const ArtKit& kit);

} // namespace artgen
