#pragma once
// The one palette every picture draws from: bright, saturated fills, one dark ink for every outline.
#include "tools/artgen/colour.h"

namespace artgen::palette {

inline constexpr Colour ink{0x2b, 0x21, 0x46}; // outlines and the darkest shadows
inline constexpr Colour white{0xff, 0xff, 0xff};
inline constexpr Colour cream{0xff, 0xf6, 0xe0};
inline constexpr Colour slot{0x3d, 0x35, 0x5c}; // the uniform shade of a part's outline slot

inline constexpr Colour red{0xf2, 0x3d, 0x3d};
inline constexpr Colour orange{0xff, 0x8a, 0x1f};
inline constexpr Colour yellow{0xff, 0xd2, 0x1f};
inline constexpr Colour lime{0x9b, 0xe3, 0x2a};
inline constexpr Colour green{0x3c, 0xc2, 0x4f};
inline constexpr Colour teal{0x1f, 0xc9, 0xb6};
inline constexpr Colour sky{0x4c, 0xc3, 0xff};
inline constexpr Colour blue{0x2f, 0x7b, 0xff};
inline constexpr Colour purple{0x9a, 0x4d, 0xff};
inline constexpr Colour pink{0xff, 0x6f, 0xb5};
inline constexpr Colour brown{0xa8, 0x64, 0x32};
inline constexpr Colour grey{0x9a, 0xa3, 0xb8};
inline constexpr Colour steel{0xcf, 0xd8, 0xe8}; // chrome parts
inline constexpr Colour tyre{0x3b, 0x36, 0x4f};
inline constexpr Colour glass{0x9f, 0xe8, 0xff};

// Outline width in pixels at 100 px per world unit; thin detail lines use half of it.
inline constexpr double kLine = 7.0;
inline constexpr double kThin = 4.0;

} // namespace artgen::palette
