// The desktop icon shipped in packaging/ is what the generator draws now, at every size the desktop
// asks for, and reads as a tile: opaque inside, see-through at the rounded corners.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tools/artgen/icon.h"

namespace artgen {
namespace {

// Built from the source directory compiled in, so the test finds the shipped files whatever
// directory it runs from.
const std::filesystem::path kShipped = std::filesystem::path(TY_SOURCE_DIR) / "packaging/icons/hicolor";

std::uint8_t alphaAt(SDL_Surface* s, int x, int y)
{
    // RGBA32 fixes the byte order in memory on any machine, so alpha is byte 3 of each 4-byte
    // pixel. The pitch is in bytes and may exceed width * 4, so rows are stepped by pitch.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const std::uint8_t a = p[3];
    SDL_FreeSurface(rgba);
    return a;
}

// The SVG is compared byte for byte, while the PNGs are checked only for size and two telling
// pixels, so a different rasteriser's edge smoothing does not fail the test.
TEST(ArtgenIcon, ShippedIconsAreTheGeneratorsAtEverySize)
{
    const ArtKit kit = buildArtKit();
    const Sprite icon = appIcon(kit);
    ASSERT_FALSE(icon.isEmpty());
    std::ifstream in(kShipped / "scalable/apps" / (std::string(kIconName) + ".svg"), std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    EXPECT_EQ(shipped.str(), icon.svg())
        << "packaging/icons is stale: run artgen assets/sprites --icons packaging/icons/hicolor";

    for (int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        SDL_Surface* png = IMG_Load((kShipped / name / "apps" / (std::string(kIconName) + ".png")).c_str());
        ASSERT_NE(png, nullptr) << name << ": " << IMG_GetError();
        EXPECT_EQ(png->w, size) << name;
        EXPECT_EQ(png->h, size) << name;
        // This holds even at size 16, where one pixel covers 32 x 32 icon units: the rounded
        // outline comes no nearer to the corner than about (41, 41).
        EXPECT_EQ(alphaAt(png, 0, 0), 0) << name << ": the corner is outside the rounded tile";
        EXPECT_EQ(alphaAt(png, size / 2, size / 2), 255) << name << ": the middle is solid";
        SDL_FreeSurface(png);
    }
}

TEST(ArtgenIcon, WritesTheThemeLayout)
{
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("artgen_icon_test." + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(writeIcons(buildArtKit(), dir));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "scalable/apps" / (std::string(kIconName) + ".svg")));
    for (int size : kIconSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / name / "apps" / (std::string(kIconName) + ".png"))) << name;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace artgen
