// adsgen: writes the scene that shows the kit's scene hand-over (assets/scenes/AdHandOver.json).
//   cmake --build build/<you> --target adsgen
//   build/<you>/tools/adsgen/adsgen assets        # --check lists what is out of date
#include "tools/adsgen/hand_over.h"

int main(int argc, char** argv)
{
    return scenekit::generatorMain(argc, argv, "adsgen", "ASSETS_DIR", [](const std::string& assets) {
        scenekit::writeScene(assets + "/scenes/AdHandOver.json", adsgen::handOverScene());
    });
}
