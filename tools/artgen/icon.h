#pragma once
// The game's desktop icon: a truck of the kit on a rounded tile of sky and grass, written as the
// freedesktop icon theme lays it out (scalable SVG plus PNG sizes), under packaging/icons/hicolor.
#include <filesystem>

#include "tools/artgen/art_kit.h"

namespace artgen {

inline constexpr const char* kIconName = "com.truckyard.game"; // the package id; the desktop entry names it
// Up to 128 (a software centre's size); larger screens draw the scalable SVG, and the 256 and 512 PNGs
// were 108 kB of the package.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

Sprite appIcon(const ArtKit& kit);

// Writes hicolor/scalable/apps/NAME.svg and hicolor/NxN/apps/NAME.png under dir (SDL_image must be able
// to rasterise: the caller has SDL up). False, logged, on a failure.
bool writeIcons(const ArtKit& kit, const std::filesystem::path& dir);

} // namespace artgen
