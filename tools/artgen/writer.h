#pragma once
// Writes the kit's sprites as SVG files, one per sprite, named by the sprite's stem.
#include <filesystem>

#include "tools/artgen/art_kit.h"

namespace artgen {

struct WriteResult {
    int written = 0;   // files created or changed
    int unchanged = 0; // files that already held the same text
    int removed = 0;   // stale .svg files of sprites no longer in the kit
};

// Rebuilds dir to hold exactly the kit's sprites; files whose text is unchanged are left untouched.
WriteResult writeSprites(const ArtKit& kit, const std::filesystem::path& dir);

} // namespace artgen
