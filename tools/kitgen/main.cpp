// kitgen: writes the activity kit's scenes and templates (assets/scenes, assets/templates) and the kit
// test scenes (tests/probe/assets/scenes). Deterministic: a second run changes nothing.
//
// Rerun after changing anything here:
//   cmake --build build/<you> --target kitgen
//   build/<you>/tools/kitgen/kitgen .          # from the source tree; --check lists what is out of date
#include "tools/kitgen/kitgen.h"

int main(int argc, char** argv)
{
    return scenekit::generatorMain(argc, argv, "kitgen", "SOURCE_TREE", [](const std::string& root) {
        kitgen::Output out(root);
        kitgen::writeAll(out);
    });
}
