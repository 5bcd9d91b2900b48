#pragma once
// Landscape pieces shared by backgrounds, track themes and level cards: skies, clouds, hills, sun.
#include <vector>

#include "tools/artgen/sprite.h"

namespace artgen {

struct Circle {
    double x, y, r;
};

// Circles merged into one outlined blob: all outlines first, then all fills, so inner seams vanish.
void blob(Sprite& s, const std::vector<Circle>& circles, Paint fill, double line = 7);
// Any closed paths merged the same way.
void merged(Sprite& s, const std::vector<Path>& parts, Paint fill, double line = 7);
void cloud(Sprite& s, Pt centre, double scale);
void sun(Sprite& s, Pt centre, double r);
void skyFill(Sprite& s, Box area, Colour top, Colour bottom);

// A hill line across [0, width] that repeats with the given period (width is a whole number of periods),
// so the picture tiles horizontally. The shape reaches a little past both edges so no outline shows at
// the seams.
struct HillLine {
    double width = 1280, base = 500, amplitude = 60;
    int waves = 2;    // whole waves across the width
    double phase = 0; // radians
};
Path hillPath(const HillLine& h, double bottom);
void hills(Sprite& s, const HillLine& h, double bottom, Paint fill, bool outline = true);
// A smooth hill's height at x, for placing things on it.
double hillY(const HillLine& h, double x);

} // namespace artgen
