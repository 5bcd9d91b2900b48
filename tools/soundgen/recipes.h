// Every sound of the game: its file stem (the clip name scenes use), what it is for, how it is made.
#pragma once

#include <string_view>
#include <vector>

#include "tools/soundgen/buffer.h"

namespace soundgen {

enum class Kind {
    OneShot, // starts and ends in silence
    Loop,    // its last sample leads straight into its first
};

struct Recipe {
    std::string_view name;
    Kind kind;
    std::string_view purpose;
    Buffer (*render)();
    double peakDb;
};

const std::vector<Recipe>& recipes();

// Rendered and mastered: ready for encodeWav.
Buffer build(const Recipe& recipe);

} // namespace soundgen
