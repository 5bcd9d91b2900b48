#pragma once
// The pieces of the level generator: the art catalogue it reads, the templates it writes, the level
// canvas and the level scenes.
#include <string>
#include <vector>

#include "tools/scenekit/scenekit.h"

namespace levelgen {

using scenekit::Json;
using scenekit::Obj;

struct Part {
    std::string part, sprite;
    float x = 0, y = 0, w = 0, h = 0;
};
struct Truck {
    int index = 0;
    std::vector<Part> parts; // drawing order, back to front
};
struct Theme {
    std::string id, background, ground, edge;
    std::vector<std::string> decorations;
};
struct Catalogue {
    std::vector<Truck> trucks;        // index 1..20 at positions 0..19
    std::vector<std::string> enemies; // enemy_<kind>
    std::vector<Theme> themes;
    Json sizes; // stem -> [w, h]
    float width(const std::string& stem) const { return sizes.at(stem)[0].get<float>(); }
    float height(const std::string& stem) const { return sizes.at(stem)[1].get<float>(); }
};
Catalogue readCatalogue(const std::string& path);

inline constexpr const char* kBalloonColours[] = {"red", "orange", "yellow", "green", "blue", "purple", "pink"};
std::string truckTemplateName(int truck);                // "Truck07"
std::string enemyTemplateName(const std::string& enemy); // "Enemy_sedan"

// Every template of the levels, written under assets/templates/.
void writeTemplates(const std::string& root, const Catalogue& catalogue);

// The level's canvas: HUD, drive controls, countdown and the three panels.
Obj levelCanvas();

// One level scene.
std::vector<Obj> levelScene(int level, const Catalogue& catalogue);

} // namespace levelgen
