/*
 * Draws the desktop icon as one 512-unit vector sprite and saves it as an SVG and a set of PNG
 * sizes. appIcon stacks tile, sun, grass and truck from back to front, and writeIcons renders
 * every output from that one sprite, so they all show the same picture. The SVG goes through
 * writeText, which leaves an unchanged file alone, while the PNGs are saved again on each run. The
 * first failure ends writeIcons and leaves the files already written in place.
 */
#include "tools/artgen/icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/preview.h"
#include "tools/artgen/scenery.h"

namespace artgen {

using namespace palette;

Sprite appIcon(const ArtKit& kit)
{
    constexpr double kSize = 512, kInset = 16, kRadius = 100;
    Sprite icon(kIconName);
    icon.setFrame(Box::of(0, 0, kSize, kSize));
    const double x0 = kInset, x1 = kSize - kInset;
    icon.add(Path::rect(x0, x0, x1 - x0, x1 - x0, kRadius), outlined(vertical(sky.lighter(0.45), sky), 12));
    sun(icon, {392, 132}, 46);
    // The grass follows the tile's rounded bottom corners, so nothing pokes out of the tile.
    const double in = 6; // inside the tile's outline
    // Radii pair with points in order, so only the bottom corners are rounded; 100 - 6 = 94 keeps
    // them concentric with the tile's.
    icon.add(Path::roundPoly({{x0 + in, 352}, {x1 - in, 318}, {x1 - in, x1 - in}, {x0 + in, x1 - in}},
                             {0, 0, kRadius - in, kRadius - in}),
             filled(vertical(lime, green)));
    icon.add(Path().move(x0 + in, 352).line(x1 - in, 318), stroked(ink, 9));
    if (const Sprite* truck = kit.find("truck01_thumb")) {
        // The red fire engine reads best at small sizes. Thumbnail frame (-230, -210)..(230, 130), its wheels' shadow at y = 112: stood on the grass.
        const double k = 0.96;
        // The scale applies first, then the shift: the shadow line lands on 112 * 0.96 + 330.48 =
        // 438.
        icon.add(*truck, Affine::translate(kSize / 2, 438 - 112 * k) * Affine::scale(k, k));
    }
    return icon;
}

namespace {
bool writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    // A file that would not open leaves the stream failed, so a missing file is not mistaken for
    // an unchanged empty one.
    if (in && old.str() == text)
        return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}
} // namespace

bool writeIcons(const ArtKit& kit, const std::filesystem::path& dir)
{
    const Sprite icon = appIcon(kit);
    std::error_code ec;
    const std::filesystem::path svgDir = dir / "scalable" / "apps";
    // The error code is not read: a directory that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(svgDir, ec);
    if (!writeText(svgDir / (std::string(kIconName) + ".svg"), icon.svg())) {
        core::log("artgen: cannot write the icon into ", svgDir.string());
        return false;
    }
    for (int size : kIconSizes) {
        const std::filesystem::path pngDir = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(pngDir, ec);
        const std::string png = (pngDir / (std::string(kIconName) + ".png")).string();
        SDL_Surface* s = rasterise(icon, size);
        const bool ok = s && IMG_SavePNG(s, png.c_str()) == 0;
        if (s)
            SDL_FreeSurface(s);
        if (!ok) {
            core::log("artgen: cannot write ", png, ": ", IMG_GetError());
            return false;
        }
    }
    return true;
}

} // namespace artgen
