#pragma once
// Pictures that more than one group of sprites uses.
#include <string>
#include <vector>

#include "tools/artgen/sprite.h"

namespace artgen {

Sprite coinSprite(const std::string& name); // 1 unit across, centred on (0, 0)

struct TrackTheme {
    std::string id, name;
    Colour skyTop, skyBottom, far, near, ground, speckle, edge;
    bool night = false;
};

const std::vector<TrackTheme>& trackThemes(); // desert, forest, snow, city, beach, moon
// The theme's decorations (2 or 3), each standing on y = 0 with its foot at x = 0.
std::vector<Sprite> themeDecorations(const TrackTheme& theme);
// The theme's far landscape over [0, width] x [0, height], tileable horizontally.
void landscape(Sprite& s, const TrackTheme& theme, double width, double height, double horizon);

} // namespace artgen
