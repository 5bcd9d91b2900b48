// artgen: rebuilds every sprite of the game from code, the truck catalogue, a contact sheet and the
// desktop icons.
//   artgen SPRITE_DIR [--catalogue FILE] [--sheet FILE.png] [--icons packaging/icons/hicolor]
#include <SDL.h>

#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/icon.h"
#include "tools/artgen/preview.h"
#include "tools/artgen/writer.h"

// Exit status is 0 on success or for --help, 1 when building or writing fails, and 2 for a bad
// command line. The sprites are written on every valid run; the catalogue, sheet and icons follow
// only if asked for.
int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        core::log("usage: artgen SPRITE_DIR [--catalogue FILE] [--sheet FILE.png] [--icons DIR]");
        return argc < 2 ? 2 : 0;
    }
    std::string catalogue, sheet, icons;
    // Options are read as name and value pairs from argv[2] on. If one is repeated, the last value
    // wins.
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--catalogue") == 0)
            catalogue = argv[i + 1];
        else if (std::strcmp(argv[i], "--sheet") == 0)
            sheet = argv[i + 1];
        else if (std::strcmp(argv[i], "--icons") == 0)
            icons = argv[i + 1];
        else {
            core::log("artgen: unknown option ", argv[i]);
            return 2;
        }
    }
    try {
        const artgen::ArtKit kit = artgen::buildArtKit();
        // The sprites go out before the optional outputs, so a failure further down leaves them
        // already updated.
        const artgen::WriteResult r = artgen::writeSprites(kit, argv[1]);
        core::log("artgen: ", kit.sprites.size(), " sprites in ", argv[1], " (", r.written, " written, ", r.unchanged,
                  " unchanged, ", r.removed, " removed)");
        for (const std::string& f : r.foreign)
            core::log("artgen: left alone ", f, " (not made by artgen)");
        if (!catalogue.empty()) {
            std::ofstream out(catalogue, std::ios::binary | std::ios::trunc);
            out << artgen::catalogueJson(kit);
            if (!out) {
                core::log("artgen: cannot write ", catalogue);
                return 1;
            }
            core::log("artgen: catalogue ", catalogue, " (", kit.trucks.size(), " trucks)");
        }
        // SDL is started only for the outputs that need pixels; sprites and catalogue alone do
        // without video.
        if (!sheet.empty() || !icons.empty()) {
            if (SDL_Init(SDL_INIT_VIDEO) != 0)
                core::log("artgen: SDL_Init: ", SDL_GetError());
            // An output that was not asked for counts as done. Both results are gathered before
            // either is tested, so a failed sheet does not stop the icons, and SDL_Quit runs ahead
            // of the error return.
            const bool sheetOk = sheet.empty() || artgen::writeContactSheet(kit, sheet);
            const bool iconsOk = icons.empty() || artgen::writeIcons(kit, icons);
            SDL_Quit();
            if (!sheetOk || !iconsOk)
                return 1;
            if (!sheet.empty())
                core::log("artgen: contact sheet ", sheet);
            if (!icons.empty())
                core::log("artgen: icons in ", icons);
        }
    } catch (const std::exception& e) {
        core::log(e.what());
        return 1;
    }
    return 0;
}
