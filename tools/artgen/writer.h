#pragma once
// Writes the kit's sprites as SVG files, one per sprite, named by the sprite's stem.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/art_kit.h"

namespace artgen {

struct WriteResult {
    int written = 0;                  // files created or changed
    int unchanged = 0;                // files that already held the same text
    int removed = 0;                  // stale .svg files this generator made for sprites no longer in the kit
    std::vector<std::string> foreign; // .svg files it did not make, left alone
};

// Writes the kit's sprites into dir; files whose text is unchanged are left untouched. Stale files are
// removed only when they carry the generator's mark: pictures others put there are kept and listed.
WriteResult writeSprites(const ArtKit& kit, const std::filesystem::path& dir);

} // namespace artgen
