#pragma once
// Pictures that more than one group of sprites uses.
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/sprite.h"

namespace artgen {

Sprite coinSprite(const std::string& name); // 1 unit across, centred on (0, 0)

// Full-screen backgrounds: a 1600 x 720 picture (what 16:9 to 20:9 screens see, y down from its top) with
// kScreenBleed more above and below it, which a 4:3 screen (1280 x 960 of it) sees at the same scale, so
// the ground stays where the buttons stand on every shape. Draw the sky and the floor over the bleed.
inline constexpr double kScreenW = 1600, kScreenH = 720, kScreenBleed = 120;
inline Box screenFrame() { return Box::of(0, -kScreenBleed, kScreenW, kScreenH + 2 * kScreenBleed); }
inline constexpr double kScreenTop = -kScreenBleed, kScreenBottom = kScreenH + kScreenBleed;

struct TrackTheme {
    std::string id, name;
    Colour skyTop, skyBottom, far, near, ground, speckle, edge;
    bool night = false;
};

const std::vector<TrackTheme>& trackThemes(); // desert, forest, snow, city, beach, moon
// The theme's decorations (2 or 3), each standing on y = 0 with its foot at x = 0.
std::vector<Sprite> themeDecorations(const TrackTheme& theme);
// The theme's far landscape over [0, width] x [0, height], tileable horizontally. The sun (day themes)
// stands in the first tile unless sun gives its centre.
void landscape(Sprite& s, const TrackTheme& theme, double width, double height, double horizon,
               std::optional<Pt> sun = std::nullopt);

} // namespace artgen
