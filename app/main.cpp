// truckyard: the game's executable.
#include <cstdio>
#include <string>

#include "app/asset_root.h"
#include "app/options.h"
#include "app/run.h"

int main(int argc, char** argv)
{
    std::string error, ignored;
    const auto options = app::parseOptions(argc, argv, ignored);
    const bool answersAlone = options && (options->help || options->version); // no assets needed
    // findAssetRoot stands first so that the root is set for help and version too; they merely
    // carry on when it fails.
    if (!app::findAssetRoot(error) && !answersAlone) {
        std::fprintf(stderr, "truckyard: %s\n", error.c_str());
        return 2;
    }
    return app::run(argc, argv);
}
