// levelgen: writes the driving levels "Level1" to "Level16" (assets/scenes/) and the templates they share
// (assets/templates/: the twenty trucks, enemy cars, crate, coin and balloons) from the art catalogue
// assets/trucks.json. Deterministic: a second run changes nothing.
//
// Rerun after changing the art catalogue or this generator:
//   cmake --build build/<you> --target levelgen
//   build/<you>/tools/levelgen/levelgen /work/main        # the source tree (or: --target level_scenes)
#include <string>

#include "tools/levelgen/levelgen.h"
#include "tools/levelgen/tracks.h"
#include "tools/scenekit/scenekit.h"

int main(int argc, char** argv)
{
    return scenekit::generatorMain(argc, argv, "levelgen", "SOURCE_TREE", [](const std::string& root) {
        auto catalogue = levelgen::readCatalogue(root + "/assets/trucks.json");
        levelgen::writeTemplates(root + "/assets/templates", catalogue);
        for (int level = 1; level <= levelgen::kLevels; ++level)
            scenekit::writeScene(root + "/assets/scenes/Level" + std::to_string(level) + ".json",
                                 levelgen::levelScene(level, catalogue));
    });
}
