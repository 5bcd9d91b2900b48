// Hostile SVGs: sizes past what a raster may be, shapes that would keep the rasteriser busy for minutes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/raster_cache.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/sprite.h"

namespace {
struct SvgLimits : ::testing::Test {
    std::filesystem::path folder;
    std::vector<std::string> lines;
    core::LogSink previous;
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("ty_svg_limits_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        render::sprites().setFolder(folder.string());
        previous = core::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override
    {
        core::setLogSink(previous);
        render::setSvgTimeLimit(10);
        render::sprites().clear();
        std::filesystem::remove_all(folder);
    }
    void write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder / (name + ".svg")) << text;
    }
    bool logged(std::string_view part) const
    {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

std::string rectSvg(const std::string& size, const std::string& viewBox)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + " viewBox=\"" + viewBox +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#3a8\"/></svg>";
}
} // namespace

// A declared 30000 x 10000 would be 1.2 G pixels: it is drawn from a capped raster at its world size.
TEST_F(SvgLimits, OversizedSpritesKeepTheirWorldSizeFromACappedRaster)
{
    struct Case {
        const char* name;
        std::string svg;
        float worldWidth, worldHeight; // 0: not checked (no declared size)
    } cases[] = {
        {"wide", rectSvg(R"(width="30000" height="10000")", "0 0 30000 10000"), 300, 100},
        {"tall", rectSvg(R"(width="500" height="20000px")", "0 0 500 20000"), 5, 200},
        {"unsized", rectSvg(R"(width="100%" height="100%")", "0 0 30000 10000"), 0, 0},
    };
    for (const Case& c : cases) {
        write(c.name, c.svg);
        render::SpriteRef s = render::sprites().get(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_LE(s->pixelWidth(), render::kMaxRasterSide) << c.name;
        EXPECT_LE(s->pixelHeight(), render::kMaxRasterSide) << c.name;
        EXPECT_EQ(s->rgba().size(), static_cast<std::size_t>(s->pixelWidth()) * s->pixelHeight() * 4) << c.name;
        EXPECT_EQ(s->alphaAt(s->pixelWidth() / 2, s->pixelHeight() / 2), 255) << c.name;
        if (c.worldWidth > 0) {
            EXPECT_NEAR(s->size().x, c.worldWidth, c.worldWidth * 0.01f) << c.name;
            EXPECT_NEAR(s->size().y, c.worldHeight, c.worldHeight * 0.01f) << c.name;
        } else {
            EXPECT_LE(std::max(s->pixelWidth(), s->pixelHeight()), render::kUnsizedSvgSide) << c.name;
            EXPECT_NEAR(static_cast<float>(s->pixelWidth()) / s->pixelHeight(), 3.0f, 0.05f) << c.name;
        }
        // Drawn across a huge screen, the raster still stops at the cap.
        const render::TextureRef& big = s->textureFor(1e6f);
        ASSERT_NE(big, nullptr);
        EXPECT_LE(big->width(), render::kMaxRasterSide) << c.name;
        EXPECT_LE(big->height(), render::kMaxRasterSide) << c.name;
    }
    // Asked for directly, at the SVG's own size or past the cap, the raster is capped too.
    const std::string wide = rectSvg(R"(width="30000" height="10000")", "0 0 30000 10000");
    for (auto [w, h] : {std::pair{0, 0}, std::pair{30000, 10000}, std::pair{8192, 0}}) {
        render::TextureRef t = render::rasteriseSvg(wide, w, h);
        if (t) {
            EXPECT_LE(t->width(), render::kMaxRasterSide) << w << "x" << h;
            EXPECT_LE(t->height(), render::kMaxRasterSide) << w << "x" << h;
        } else {
            EXPECT_EQ(w, 8192); // one side over the cap alone is refused
        }
    }
}

// Thousands of full-height zigzags make SDL_image's rasteriser take minutes (about 20 s for this one on
// a fast machine): the sprite gives up within the time limit, is drawn empty, and says so.
TEST_F(SvgLimits, RasterisingThatTakesTooLongIsGivenUp)
{
    std::string points;
    for (int i = 0; i < 8000; ++i)
        points += std::to_string((i * 37) % 512) + "," + (i % 2 ? "0 " : "512 ");
    write("zigzag", R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512">)"
                    R"(<polyline fill="none" stroke="black" stroke-width="3" points=")" +
                        points + R"("/></svg>)");
    render::setSvgTimeLimit(0.3);
    const auto start = std::chrono::steady_clock::now();
    render::SpriteRef s = render::sprites().get("zigzag");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->alphaAt(256, 256), 0); // drawn as nothing
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(logged("given up")) << (lines.empty() ? "" : lines.front());
    EXPECT_TRUE(logged("zigzag"));
}

TEST_F(SvgLimits, OverlongTextIsRefusedUnparsed)
{
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><!--)";
    text.append(render::kMaxSvgBytes, ' ');
    text += "--></svg>";
    EXPECT_EQ(render::rasteriseSvg(text, 10, 10), nullptr);
    EXPECT_TRUE(logged("bytes a picture may have"));
}

// The raster cache on disk: a second run reads what the first made; a file that is damaged, foreign, cut
// short or made for other art reads as a miss and is written again.
TEST_F(SvgLimits, RasterCacheServesASecondRunAndSurvivesBadFiles)
{
    const std::filesystem::path cache = folder / "cache";
    render::setRasterCacheFolder(cache.string());
    const std::string art = rectSvg(R"(width="64" height="32")", "0 0 64 32");
    const render::RasterKey key = render::RasterKey::of(art);
    render::TextureRef made = render::rasteriseSvg(art, 64, 32);
    ASSERT_NE(made, nullptr);
    render::storeCachedRaster(key, *made);
    render::TextureRef read = render::loadCachedRaster(key, 64, 32);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(std::equal(read->rgba().begin(), read->rgba().end(), made->rgba().begin(), made->rgba().end()));
    EXPECT_EQ(render::loadCachedRaster(key, 32, 16), nullptr);                              // another size
    EXPECT_EQ(render::loadCachedRaster(render::RasterKey::of(art + " "), 64, 32), nullptr); // other art

    std::filesystem::path file;
    for (const auto& e : std::filesystem::directory_iterator(cache))
        file = e.path();
    ASSERT_FALSE(file.empty());
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::vector<std::string> bad = {
        bytes.substr(0, bytes.size() / 2),                          // cut short
        bytes.substr(0, bytes.size() - 9) + std::string(9, '\xff'), // damaged payload
        "\x89PNG not ours at all" + bytes,                          // foreign
        std::string(),                                              // empty
    };
    for (const std::string& b : bad) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << b;
        EXPECT_EQ(render::loadCachedRaster(key, 64, 32), nullptr) << b.size();
    }
    render::storeCachedRaster(key, *made); // written again over the bad file
    EXPECT_NE(render::loadCachedRaster(key, 64, 32), nullptr);

    // A sprite drawn in a "second run" (a fresh library) comes from the cache: the rasteriser is not run.
    write("cached", art);
    render::sprites().clear();
    render::SpriteRef first = render::sprites().get("cached");
    ASSERT_NE(first->textureFor(64), nullptr);
    render::waitForRasterJobs(); // the cache is written in the background
    render::sprites().clear();
    first.reset();
    const unsigned before = render::svgRasterisations();
    render::SpriteRef second = render::sprites().get("cached");
    EXPECT_EQ(second->textureFor(64)->width(), 64);
    EXPECT_EQ(second->alphaAt(32, 16), 255);
    EXPECT_EQ(render::svgRasterisations(), before);
    render::setRasterCacheFolder("");
}

// A cover of one colour is drawn as a rectangle: no raster at all.
TEST_F(SvgLimits, PlainCoverIsARectangleOfItsColour)
{
    write(
        "cover",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="720" viewBox="0 0 1600 720">)"
        R"svg(<g transform="translate(0 0)"><path d="M0,0 C0,0 0,0 0,0 L1600,0 L1600,720 L0,720 Z" fill="#102030"/></g></svg>)svg");
    write("picture", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="720" viewBox="0 0 1600 720">)"
                     R"(<path d="M0,0 L800,0 L800,720 L0,720 Z" fill="#102030"/></svg>)");
    render::SpriteRef cover = render::sprites().get("cover");
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(cover->plainColor(), nullptr);
    EXPECT_NEAR(cover->plainColor()->g, 0x20 / 255.0f, 1e-6f);
    EXPECT_EQ(cover->textureFor(1600), nullptr);
    render::SpriteRef half = render::sprites().get("picture"); // covers only half: a picture
    EXPECT_EQ(half->plainColor(), nullptr);
    EXPECT_NE(half->textureFor(1600), nullptr);
}
