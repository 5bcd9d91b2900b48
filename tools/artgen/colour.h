#pragma once
// Colours as 8-bit RGB, with the mixing the art kit uses for shading and highlights.
#include <cstdint>
#include <string>
#include <string_view>

namespace artgen {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;

    static Colour hex(std::string_view text); // "#rrggbb"
    std::string str() const;                  // "#rrggbb", lower case
    Colour mix(Colour other, double t) const; // t = 0 gives *this, 1 gives other
    Colour lighter(double t) const;           // towards white
    Colour darker(double t) const;            // towards the outline ink
    bool operator==(const Colour&) const = default;
};

} // namespace artgen
