/*
 * Converts colours to and from #rrggbb text and blends them. Malformed text throws
 * std::invalid_argument, and lighter and darker are both mixes towards a palette colour.
 */
#include "tools/artgen/colour.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/artgen/palette.h"

namespace artgen {

namespace {
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw std::invalid_argument("colour: not a hex digit");
}
} // namespace

Colour Colour::hex(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        throw std::invalid_argument("colour: expected #rrggbb");
    // Offsets 1, 3 and 5 skip the '#'. The pair "ff" gives 15 * 16 + 15 = 255.
    auto byte = [&](int i) { return static_cast<std::uint8_t>(hexDigit(text[i]) * 16 + hexDigit(text[i + 1])); };
    return {byte(1), byte(3), byte(5)};
}

std::string Colour::str() const
{
    // Seven characters and the terminating zero.
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", r, g, b);
    return out;
}

Colour Colour::mix(Colour other, double t) const
{
    // The operands widen to int, so b - a may be negative: from 200 to 100 at t = 0.25 gives 175.
    // Keep t within 0 to 1, or the result can leave the byte range.
    auto lerp = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * t)); };
    return {lerp(r, other.r), lerp(g, other.g), lerp(b, other.b)};
}

Colour Colour::lighter(double t) const { return mix(palette::white, t); }
Colour Colour::darker(double t) const { return mix(palette::ink, t); }

} // namespace artgen
