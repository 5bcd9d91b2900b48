// The art kit's promises to the game: files the rasteriser reads, parts that assemble into the
// thumbnail at their catalogue offsets, outline slots of the same shape, and stable names.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/preview.h"
#include "tools/artgen/writer.h"

namespace artgen {
namespace {

// Built once on first use and shared by the tests, which get it as const so none can change what
// another sees.
const ArtKit& kit()
{
    static const ArtKit k = buildArtKit();
    return k;
}

// Alpha mask of a sprite rasterised at its own size (1 px per sprite pixel).
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<std::uint32_t> rgb;
};

// A sprite that fails to rasterise gives a mask of width and height 0 with empty vectors, so
// callers can test the width. Otherwise both vectors hold w * h entries row by row, and pixel (x,
// y) is at y * w + x.
Mask rasterMask(const Sprite& s)
{
    Mask m;
    const Box f = s.frame();
    SDL_Surface* img = rasterise(s, static_cast<int>(std::lround(f.width())));
    if (!img)
        return m;
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform, which
    // the indexing by p[0] to p[3] relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(img);
    m.w = rgba->w, m.h = rgba->h;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            // Rows are stepped by pitch, not w * 4, because a surface may pad its rows; the mask's
            // own vectors have no padding.
            const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            m.alpha.push_back(p[3]);
            m.rgb.push_back(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
        }
    SDL_FreeSurface(rgba);
    return m;
}

TEST(ArtgenText, NumbersAndColours)
{
    EXPECT_EQ(num(1.0), "1");
    // A small negative value that rounds to zero must lose its minus sign too.
    EXPECT_EQ(num(-0.001), "0");
    EXPECT_EQ(num(2.5), "2.5");
    EXPECT_EQ(num(-3.14159), "-3.14");
    EXPECT_EQ(Colour::hex("#Ff8a1f").str(), "#ff8a1f");
    EXPECT_THROW(Colour::hex("ff8a1f"), std::invalid_argument);
    EXPECT_THROW(Colour::hex("#ff8a1g"), std::invalid_argument);
    EXPECT_EQ(palette::red.mix(palette::white, 1.0), palette::white);
}

TEST(ArtgenFiles, EverySvgUsesOnlyWhatTheRasteriserReads)
{
    // Groups 1 and 2 capture the pixel size, 3 and 4 the viewBox size. Only whole numbers match,
    // and the pairs must be equal, so one drawing unit is exactly one pixel.
    const std::regex size(
        R"re(^<svg xmlns="http://www.w3.org/2000/svg" width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)">)re");
    for (const Sprite& s : kit().sprites) {
        const std::string text = s.svg();
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, size)) << s.name();
        EXPECT_EQ(m[1], m[3]) << s.name();
        EXPECT_EQ(m[2], m[4]) << s.name();
        for (const char* banned : {"<text", "<filter", "<mask", "<clipPath", "<pattern", "<style", "<use", "<image"})
            EXPECT_EQ(text.find(banned), std::string::npos) << s.name() << " uses " << banned;
        EXPECT_TRUE(std::regex_match(s.name(), std::regex("[a-z0-9_]+"))) << s.name();
    }
}

TEST(ArtgenFiles, BuildingTwiceGivesTheSameText)
{
    // A second, fresh build is compared with the shared one, sprite by sprite and in order. State
    // carried over from one build to the next, such as a running counter or an unseeded random
    // value, would show up here.
    const ArtKit again = buildArtKit();
    ASSERT_EQ(again.sprites.size(), kit().sprites.size());
    for (size_t i = 0; i < again.sprites.size(); ++i)
        EXPECT_EQ(again.sprites[i].svg(), kit().sprites[i].svg()) << again.sprites[i].name();
    EXPECT_EQ(catalogueJson(again), catalogueJson(kit()));
}

TEST(ArtgenFiles, EverySpriteRasterisesToItsSizeAndDrawsSomething)
{
    for (const Sprite& s : kit().sprites) {
        const Mask m = rasterMask(s);
        // Stops the test at a failed raster, since the later checks would only measure an empty
        // mask.
        ASSERT_GT(m.w, 0) << s.name() << ": " << IMG_GetError();
        EXPECT_EQ(m.w, static_cast<int>(std::lround(s.frame().width()))) << s.name();
        size_t opaque = 0;
        for (auto a : m.alpha)
            opaque += a > 200;
        // More than a fiftieth of the canvas must be nearly solid: a 100 x 100 sprite has 10000
        // pixels and needs over 200 with alpha above 200.
        EXPECT_GT(opaque, m.alpha.size() / 50) << s.name() << " is nearly empty";
    }
}

TEST(ArtgenTrucks, OutlinesAreFlatSilhouettesOfTheirParts)
{
    for (const TruckEntry& t : kit().trucks)
        for (const TruckPartEntry& p : t.parts) {
            const Mask part = rasterMask(*kit().find(p.sprite)), slot = rasterMask(*kit().find(p.outline));
            // The loop below compares the two masks by the same index, which means the same pixel
            // only when the sizes agree.
            ASSERT_EQ(part.alpha.size(), slot.alpha.size()) << p.outline;
            size_t both = 0, either = 0, off = 0;
            for (size_t i = 0; i < part.alpha.size(); ++i) {
                // Half alpha is the cut between inside and outside, so soft edges fall on one side
                // or the other.
                const bool a = part.alpha[i] > 128, b = slot.alpha[i] > 128;
                both += a && b, either += a || b;
                // Overlapping anti-aliased edges may round a channel by a step or two; nothing more.
                const std::uint32_t c = slot.rgb[i];
                const int dr = static_cast<int>(c >> 16 & 255) - palette::slot.r,
                          dg = static_cast<int>(c >> 8 & 255) - palette::slot.g,
                          db = static_cast<int>(c & 255) - palette::slot.b;
                // Only fully opaque pixels are judged by colour; half-transparent edge pixels are
                // left out.
                if (slot.alpha[i] == 255 && std::max({std::abs(dr), std::abs(dg), std::abs(db)}) > 4)
                    ++off;
            }
            // Shared area divided by combined area. A part of 1000 pixels with a slot covering 980
            // of them and nothing else scores 0.98 and passes; 960 would fail. Two blank masks
            // give 0 / 0, which compares false and so fails as well.
            EXPECT_GT(static_cast<double>(both) / either, 0.97) << p.outline << " does not match " << p.sprite;
            EXPECT_EQ(off, 0u) << p.outline << " is not one flat colour";
        }
}

// Painting every part at its catalogue offset must give the thumbnail.
TEST(ArtgenTrucks, PartsAtTheirOffsetsAssembleTheThumbnail)
{
    for (const TruckEntry& t : kit().trucks) {
        const Sprite& thumb = *kit().find(t.thumbnail);
        const Box tf = thumb.frame();
        const Mask whole = rasterMask(thumb);
        // Collects the alpha of all parts on a canvas of the thumbnail's size, starting fully
        // transparent.
        std::vector<std::uint8_t> built(whole.alpha.size(), 0);
        for (const TruckPartEntry& p : t.parts) {
            const Mask m = rasterMask(*kit().find(p.sprite));
            const Pt c = p.frame.centre();
            // Turns the part's centre in the truck frame into its top left pixel on the thumbnail.
            // With a centre at x 50, a part 100 wide and a thumbnail frame starting at -200, x0 is
            // 50 - 50 + 200 = 200.
            const int x0 = static_cast<int>(std::lround(c.x - m.w / 2.0 - tf.x0)),
                      y0 = static_cast<int>(std::lround(c.y - m.h / 2.0 - tf.y0));
            for (int y = 0; y < m.h; ++y)
                for (int x = 0; x < m.w; ++x) {
                    const int X = x0 + x, Y = y0 + y;
                    // Part pixels beyond the thumbnail's canvas are skipped, which also keeps the
                    // index below in range.
                    if (X < 0 || Y < 0 || X >= whole.w || Y >= whole.h)
                        continue;
                    auto& dst = built[static_cast<size_t>(Y * whole.w + X)];
                    // Keeping the larger alpha makes this a union of shapes, so the order of the
                    // parts does not matter here and colours are not compared.
                    dst = std::max(dst, m.alpha[static_cast<size_t>(y * m.w + x)]);
                }
        }
        size_t both = 0, either = 0;
        for (size_t i = 0; i < built.size(); ++i) {
            const bool a = built[i] > 128, b = whole.alpha[i] > 128;
            both += a && b, either += a || b;
        }
        // The same overlap ratio as for the outlines, with a tighter limit: a part shifted or
        // missing lowers it.
        EXPECT_GT(static_cast<double>(both) / either, 0.98) << t.thumbnail;
    }
}

TEST(ArtgenTrucks, CatalogueDescribesTwentyTrucksOfSeparateParts)
{
    const auto cat = nlohmann::json::parse(catalogueJson(kit()));
    ASSERT_EQ(cat["trucks"].size(), 20u);
    std::set<std::string> ids;
    for (size_t i = 0; i < 20; ++i) {
        const auto& t = cat["trucks"][i];
        // Catalogue indices count from 1 while the array counts from 0.
        EXPECT_EQ(t["index"], static_cast<int>(i + 1));
        ids.insert(t["id"].get<std::string>());
        ASSERT_NE(kit().find(t["thumbnail"]), nullptr);
        EXPECT_EQ(t["thumbnailOffset"], nlohmann::json::array({0.0, 0.4}));
        std::set<std::string> roles;
        for (const auto& p : t["parts"]) {
            roles.insert(p["part"].get<std::string>());
            const Sprite* s = kit().find(p["sprite"]);
            ASSERT_NE(s, nullptr) << p["sprite"];
            ASSERT_NE(kit().find(p["outline"]), nullptr) << p["outline"];
            // The catalogue measures in units of 100 pixels, so a sprite 120 pixels wide is listed
            // as 1.2.
            EXPECT_NEAR(p["size"][0].get<double>(), s->frame().width() / 100, 1e-9);
            if (!p["wheel"].is_null()) {
                // A wheel spins about its sprite centre, which must be the axle.
                EXPECT_DOUBLE_EQ(p["size"][0].get<double>(), p["size"][1].get<double>());
                // The absolute value lets one check serve both wheels, at either side of the
                // truck's middle.
                EXPECT_NEAR(std::abs(p["offset"][0].get<double>()), 1.08, 1e-9);
                EXPECT_NEAR(p["offset"][1].get<double>(), -0.57, 1e-9);
                EXPECT_NEAR(p["size"][0].get<double>(), 1.2, 1e-9);
            }
        }
        // Comparing whole sets means no role may be missing and no unknown one may appear. A role
        // used by several parts counts once.
        EXPECT_EQ(roles, (std::set<std::string>{"body", "cab", "bumper", "lights", "exhaust", "decoration",
                                                "wheel_front", "wheel_back"}))
            << t["id"];
    }
    // The set drops repeats, so a size of 20 proves that no two trucks share an id.
    EXPECT_EQ(ids.size(), 20u);
}

TEST(ArtgenCatalogue, NamedSpritesExistAndEnemiesHaveCrushedLooks)
{
    const auto cat = nlohmann::json::parse(catalogueJson(kit()));
    EXPECT_GE(cat["crushed"].size(), 4u);
    for (const auto& pair : cat["crushed"]) {
        const std::string enemy = pair["enemy"], flat = pair["crushed"];
        // The crushed sprite's name must be the enemy's name plus this suffix.
        EXPECT_EQ(flat, enemy + "_crushed");
        EXPECT_NE(kit().find(enemy), nullptr);
        EXPECT_NE(kit().find(flat), nullptr);
    }
    EXPECT_GE(cat["tracks"].size(), 6u);
    for (const auto& t : cat["tracks"]) {
        for (const char* key : {"background", "ground", "edge"})
            EXPECT_NE(kit().find(t[key]), nullptr) << t[key];
        EXPECT_GE(t["decorations"].size(), 2u);
        for (const auto& d : t["decorations"])
            EXPECT_NE(kit().find(d), nullptr) << d;
    }
    for (const char* group : {"ui", "garage", "driving", "particles", "ads"}) {
        // Reading a missing key from a const json object is undefined, so the group's presence is
        // asserted before it is walked.
        ASSERT_TRUE(cat.contains(group)) << group;
        for (const auto& name : cat[group])
            EXPECT_NE(kit().find(name), nullptr) << name;
    }
    EXPECT_EQ(cat["sprites"].size(), kit().sprites.size());
}

// Backgrounds, ground tiles and edge strips repeat sideways: the last column must run on into the first
// as smoothly as neighbouring columns run into each other.
TEST(ArtgenTracks, TilesJoinWithoutASeam)
{
    for (const TrackEntry& t : kit().tracks)
        for (const std::string& name : {t.background, t.ground, t.edge}) {
            const Mask m = rasterMask(*kit().find(name));
            // Mean difference per row between two columns, summed over red, green, blue and alpha.
            // If all four channels differ by 2 in every row, the result is 8.
            auto columnDiff = [&](int a, int b) {
                double d = 0;
                for (int y = 0; y < m.h; ++y) {
                    const auto pa = m.rgb[static_cast<size_t>(y * m.w + a)],
                               pb = m.rgb[static_cast<size_t>(y * m.w + b)];
                    for (int shift : {0, 8, 16})
                        d += std::abs(static_cast<int>(pa >> shift & 255) - static_cast<int>(pb >> shift & 255));
                    d +=
                        std::abs(m.alpha[static_cast<size_t>(y * m.w + a)] - m.alpha[static_cast<size_t>(y * m.w + b)]);
                }
                return d / m.h;
            };
            // The roughest step between neighbours inside the tile sets the limit for the seam, so
            // a busy tile is allowed a stronger join than a smooth one.
            double worstInside = 0;
            for (int x = 0; x + 1 < m.w; ++x)
                worstInside = std::max(worstInside, columnDiff(x, x + 1));
            // Compares the last column with the first, as they meet when the tile repeats. The
            // floor of 1.0 leaves a perfectly flat tile, whose inner steps are all 0, some room
            // for rounding.
            EXPECT_LE(columnDiff(m.w - 1, 0), std::max(worstInside, 1.0)) << name;
        }
}

// Fixed canvases must hold everything drawn on them: nothing may touch the canvas border (backgrounds
// and tiles bleed on purpose and are not checked).
TEST(ArtgenFiles, FixedCanvasesCutNothingOff)
{
    // The whole name has to match, so "coin" covers only that one sprite, while "btn_.*" covers
    // every name starting with btn_. A new sprite family with a fixed canvas has to be added here
    // to be checked.
    const std::regex fixed(
        "truck\\d\\d_thumb|truck\\d\\d_wheel_.*|btn_.*|countdown_.*|panel_.*|coin|icon_lock|arrow_.*|"
        "logo_truckyard|level_\\d\\d|hand_pointer|enemy_.*|balloon_.*|crate|soap_bubble|fuel_.*");
    int checked = 0;
    for (const Sprite& s : kit().sprites) {
        if (!std::regex_match(s.name(), fixed))
            continue;
        ++checked;
        const Mask m = rasterMask(s);
        int touching = 0;
        // Enemy cars stand on their bottom edge.
        const bool standing = s.name().rfind("enemy_", 0) == 0 && s.name().find("_crushed") == std::string::npos;
        // Counts top and bottom row pixels with alpha above 40; fainter ones are let through. For
        // standing cars only the top row counts here, though the side columns below still include
        // the bottom corners. Corners may count twice, which is harmless as the total must be 0.
        for (int x = 0; x < m.w; ++x)
            touching += (m.alpha[static_cast<size_t>(x)] > 40) +
                        (!standing && m.alpha[static_cast<size_t>((m.h - 1) * m.w + x)] > 40);
        for (int y = 0; y < m.h; ++y)
            touching +=
                (m.alpha[static_cast<size_t>(y * m.w)] > 40) + (m.alpha[static_cast<size_t>(y * m.w + m.w - 1)] > 40);
        EXPECT_EQ(touching, 0) << s.name() << " is cut off at its canvas edge";
    }
    // Guards against a pattern that no longer matches the names, which would let the loop pass
    // without checking anything.
    EXPECT_GT(checked, 100);
}

// The level swaps the crushed look in at the enemy's centre and lowers it by 0.5 units (50 px): the
// flat car must then rest where the wheels stood.
TEST(ArtgenDriving, CrushedCarsLandOnTheGround)
{
    // Rows run downwards, so the last hit is the lowest solid row, and adding 1 gives its lower
    // edge. In a mask 200 high with row 179 lowest, the result is 180 - 100 = 80 pixels below the
    // centre.
    auto lowestBelowCentre = [](const Mask& m) {
        int last = -1;
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                if (m.alpha[static_cast<size_t>(y * m.w + x)] > 128)
                    last = y;
        return last + 1 - m.h / 2.0;
    };
    for (const auto& [enemy, flat] : kit().crushed) {
        // The flat car is drawn 50 pixels lower, so it must reach 50 less below its own centre: if
        // the enemy's wheels end at 80, the flat shape has to end at 30, give or take 3.
        const double ground = lowestBelowCentre(rasterMask(*kit().find(enemy))) - 50;
        EXPECT_NEAR(lowestBelowCentre(rasterMask(*kit().find(flat))), ground, 3) << flat;
    }
}

TEST(ArtgenUi, ButtonsAreBigEnoughForASmallFinger)
{
    int buttons = 0;
    for (const Sprite& s : kit().sprites)
        if (s.name().rfind("btn_", 0) == 0) {
            ++buttons;
            // The smaller side is tested, so a wide but low button fails too.
            EXPECT_GE(std::min(s.frame().width(), s.frame().height()), 120) << s.name();
        }
    // Makes sure the loop really met buttons, so that a changed name prefix cannot turn the test
    // into an empty pass.
    EXPECT_GE(buttons, 13);
}

TEST(ArtgenWriter, RewritesOnlyChangesAndRemovesStaleSprites)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "artgen_writer_test";
    // Clears what an interrupted earlier run may have left, since leftover files would change the
    // counts below.
    fs::remove_all(dir);
    ArtKit small;
    Sprite a("a");
    a.add(Path::circle(0, 0, 10), outlined(solid(palette::red)));
    small.add(a);
    fs::create_directories(dir);
    // This sprite never joins the kit, but its file holds genuine sprite output, so the writer has
    // to recognise it as its own and stale.
    Sprite old("gone");
    old.add(Path::circle(0, 0, 10), filled(solid(palette::red)));
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the writer looks at it.
    std::ofstream(dir / "gone.svg") << old.svg();
    // An svg without the generator's form must be reported as foreign and left in place.
    std::ofstream(dir / "someone_elses.svg") << "<svg/>";
    std::ofstream(dir / "notes.txt") << "kept";
    WriteResult r = writeSprites(small, dir);
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(r.removed, 1);
    EXPECT_FALSE(fs::exists(dir / "gone.svg"));
    EXPECT_TRUE(fs::exists(dir / "someone_elses.svg"));
    // The exact list also shows that notes.txt, which is not an svg, is kept without being
    // reported.
    EXPECT_EQ(r.foreign, std::vector<std::string>{"someone_elses.svg"});
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    // A second run with the same kit must find a.svg already up to date and leave it alone.
    r = writeSprites(small, dir);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.unchanged, 1);
    fs::remove_all(dir);
}

TEST(ArtgenKit, RefusesDuplicateAndEmptySprites)
{
    ArtKit k;
    Sprite a("a");
    a.add(Path::circle(0, 0, 10), filled(solid(palette::red)));
    // The sprite is passed by value, so the kit takes a copy and a keeps its name for the second
    // try, which must then hit the duplicate check.
    k.add(a);
    EXPECT_THROW(k.add(a), std::logic_error);
    // The name is new, so this one gets past the duplicate check and is refused only because it
    // has no shapes.
    EXPECT_THROW(k.add(Sprite("empty")), std::logic_error);
}

} // namespace
} // namespace artgen
