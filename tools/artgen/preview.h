#pragma once
// Rasterises sprites with SDL_image (its built-in SVG rasteriser, the same the game uses) and lays
// out the contact sheet of all trucks and the main interface pieces.
#include <filesystem>
#include <string>

#include "tools/artgen/art_kit.h"

struct SDL_Surface;

namespace artgen {

// The sprite rasterised at the given width (height follows the aspect); nullptr when SDL_image fails.
// The caller frees the surface.
SDL_Surface* rasterise(const Sprite& sprite, int width);

// Writes the contact sheet as PNG; returns false (and logs why) on failure.
bool writeContactSheet(const ArtKit& kit, const std::filesystem::path& png);

} // namespace artgen
