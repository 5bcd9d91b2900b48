#pragma once
// Chunky rounded lettering drawn as thick strokes along letter centre-lines: titles, numbers and labels
// without SVG text, which the rasteriser does not read.
#include <string_view>
#include <vector>

#include "tools/artgen/sprite.h"

namespace artgen {

struct Lettering {
    double height = 100;           // cap height in pixels, without the outline
    std::vector<Colour> colours{}; // per letter, repeated; empty means white
    double weight = 0.26;          // stroke width as a fraction of the height
    double outline = 7;            // dark outline around the letters
    double wave = 0;               // letters bob up and down by this fraction of the height
    double tilt = 0;               // and tilt alternately by this many degrees
    bool shadow = true;            // a dark drop shadow under the letters
};

// Width of the lettered text in pixels, outline included.
double textWidth(std::string_view text, const Lettering& look);
// Draws the text centred on (cx, cy). Letters: A-Z, 0-9, '!', '?', ' '.
void drawText(Sprite& sprite, std::string_view text, Pt centre, const Lettering& look);

} // namespace artgen
