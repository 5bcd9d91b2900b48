// Hostile SVGs: sizes past what a raster may be, shapes that would keep the rasteriser busy for minutes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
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
