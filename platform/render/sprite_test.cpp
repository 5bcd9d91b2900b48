#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/sprite.h"

namespace {
const std::string kTestData = std::string(TY_SOURCE_DIR) + "/platform/render/testdata";

struct SpriteTest : ::testing::Test {
    std::vector<std::string> lines;
    core::LogSink previous;
    void SetUp() override
    {
        render::sprites().setFolder(kTestData);
        previous = core::setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override { core::setLogSink(previous); }
};

struct FailingContext : reflect::FieldContext {
    [[noreturn]] void fail(const std::string& message) override { throw std::runtime_error(message); }
    void resolveObject(const std::string&, std::function<void(core::Object*)>) override {}
    core::Object* templateRoot(const std::string&) override { return nullptr; }
    std::string assetRoot() const override { return ""; }
};
} // namespace

TEST_F(SpriteTest, SvgLoadsWithWorldSizeAtHundredPixelsPerUnit)
{
    render::SpriteRef s = render::sprites().get("halves");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "halves");
    EXPECT_TRUE(s->isVector());
    EXPECT_EQ(s->pixelWidth(), 200);
    EXPECT_EQ(s->pixelHeight(), 100);
    EXPECT_EQ(s->size(), (core::Vec2{2, 1}));
    EXPECT_EQ(s->bounds().min, (core::Vec2{-1, -0.5f}));
    EXPECT_EQ(s->bounds().max, (core::Vec2{1, 0.5f}));
    // Base pixels for outline tracing: red on the left, blue on the right, RGBA bytes.
    auto px = s->rgba();
    ASSERT_EQ(px.size(), 200u * 100u * 4u);
    const std::size_t left = (50 * 200 + 50) * 4, right = (50 * 200 + 150) * 4;
    EXPECT_EQ(px[left], 255);
    EXPECT_EQ(px[left + 2], 0);
    EXPECT_EQ(px[right], 0);
    EXPECT_EQ(px[right + 2], 255);
    EXPECT_EQ(s->alphaAt(10, 10), 255);
    EXPECT_EQ(s->alphaAt(-1, 10), 0);
    // Cached: the same sprite again.
    EXPECT_EQ(render::sprites().get("halves"), s);

    // The dot's viewBox is 10 units but the file says 100 x 100 pixels; its corners are transparent.
    render::SpriteRef dot = render::sprites().get("green_dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->size(), (core::Vec2{1, 1}));
    EXPECT_EQ(dot->alphaAt(2, 2), 0);
    EXPECT_EQ(dot->alphaAt(50, 50), 255);
}

TEST_F(SpriteTest, VectorSpritesRasteriseAgainForLargerScreens)
{
    render::sprites().clear();
    render::SpriteRef s = render::sprites().get("halves");
    ASSERT_NE(s, nullptr);
    // At 1280 x 720 the sprite covers its base 200 pixels; at 2400 x 1080 it covers 300.
    EXPECT_EQ(s->textureFor(200)->width(), 200);
    // The larger step is made in the background; meanwhile the nearest one made is drawn, so a zoom
    // never rasterises on the frame.
    EXPECT_EQ(s->textureFor(300)->width(), 200);
    render::waitForRasterJobs();
    const render::TextureRef& big = s->textureFor(300);
    EXPECT_GE(big->width(), 300);
    EXPECT_LE(big->width(), 400);
    EXPECT_EQ(big->height() * 2, big->width());
    EXPECT_EQ(&s->textureFor(300), &big); // same size step: the cached raster
    // The larger raster is the same picture.
    const auto px = big->rgba();
    const std::size_t w = static_cast<std::size_t>(big->width()), y = static_cast<std::size_t>(big->height() / 2);
    EXPECT_EQ(px[(y * w + w / 4) * 4], 255);
    EXPECT_EQ(px[(y * w + 3 * w / 4) * 4 + 2], 255);
    // Never larger than the screen needs: drawn across ten 1280-pixel screens, it is rasterised at the
    // first step that covers one.
    s->textureFor(12800);
    render::waitForRasterJobs();
    EXPECT_LE(s->textureFor(12800)->width(), 1280 * 1.42);
    EXPECT_LE(s->textureFor(12800)->height(), 720 * 1.42);
}

TEST_F(SpriteTest, MissingOrUnsafeNamesGiveNullAndOneLogLine)
{
    EXPECT_EQ(render::sprites().get("no_such_sprite"), nullptr);
    EXPECT_EQ(render::sprites().get("no_such_sprite"), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.at(0).find("no_such_sprite"), std::string::npos);
    for (const char* bad : {"../testdata/halves", "testdata/halves", ""})
        EXPECT_EQ(render::sprites().get(bad), nullptr) << bad;
}

TEST_F(SpriteTest, FromPixelsTakesARegionAndPivot)
{
    // 4 x 2 pixels; the right 2 x 2 are opaque white.
    std::vector<std::uint8_t> px(4 * 2 * 4, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                px[static_cast<std::size_t>((y * 4 + x) * 4 + c)] = 255;
    auto s = render::Sprite::fromPixels("photo", 4, 2, px, 0, 1.0f, {0, 0}, {2, 0, 2, 2});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), (core::Vec2{2, 2}));
    EXPECT_EQ(s->bounds().min, (core::Vec2{0, 0})); // pivot at the bottom-left corner
    EXPECT_EQ(s->bounds().max, (core::Vec2{2, 2}));
    EXPECT_EQ(s->alphaAt(0, 0), 255);
    EXPECT_FALSE(s->isVector());
    EXPECT_EQ(render::Sprite::fromPixels("x", 4, 2, px, 0, 100, {0.5f, 0.5f}, {3, 0, 2, 2}), nullptr);
    EXPECT_EQ(render::Sprite::fromPixels("x", 4, 2, std::span(px).first(10)), nullptr);
}

TEST_F(SpriteTest, SceneFieldNamesASpriteOrNull)
{
    using Codec = reflect::FieldCodec<render::SpriteRef>;
    FailingContext ctx;
    render::SpriteRef s;
    Codec::read(s, reflect::Json("halves"), ctx);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "halves");
    Codec::read(s, reflect::Json(nullptr), ctx);
    EXPECT_EQ(s, nullptr);
    try {
        Codec::read(s, reflect::Json("wheel_99"), ctx);
        FAIL() << "an unknown sprite must fail the load";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("wheel_99"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Codec::read(s, reflect::Json(3), ctx), std::runtime_error);
}

TEST(SvgPixelSize, ReadsTheRootElementsPixelSizeOnly)
{
    struct Case {
        const char* svg;
        bool ok;
        int width, height;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)", true, 200, 100},
        {R"(<?xml version="1.0"?><svg stroke-width="8" width="120px" height="64px">)", true, 120, 64},
        {R"(<svg width="100%" height="100%">)", false, 0, 0},
        {R"(<svg viewBox="0 0 10 10">)", false, 0, 0},
        {R"(<svg width="0" height="10">)", false, 0, 0},
        {R"(not an svg)", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(render::svgPixelSize(c.svg, w, h), c.ok) << c.svg;
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.svg;
            EXPECT_EQ(h, c.height) << c.svg;
        }
    }
}

// Between scenes the library forgets sprites nobody holds; past its raster budget, it drops the rasters
// drawn longest ago (never one drawn in the frame just drawn), and a held sprite whose raster went makes
// the same pixels again when next drawn.
TEST_F(SpriteTest, SceneChangeForgetsUnheldSpritesAndTheBudgetDropsRastersNotDrawn)
{
    render::sprites().clear();
    render::SpriteRef drawn = render::sprites().get("halves");
    render::SpriteRef held = render::sprites().get("green_dot");
    std::weak_ptr<const render::Sprite> forgotten = render::sprites().get("white_square"); // only the library holds it
    ASSERT_TRUE(drawn && held && !forgotten.expired());
    const std::vector<std::uint8_t> heldPixels(held->rgba().begin(), held->rgba().end());
    const render::TextureRef heldRaster = held->textureFor(400); // four times its width: a raster of its own
    ASSERT_EQ(heldRaster->width(), 400);
    const render::Texture* drawnBase = drawn->baseTexture().get();

    // Under the budget, nothing is dropped.
    render::renderFrame(false);
    render::sprites().releaseUnused();
    EXPECT_EQ(held->textureFor(400), heldRaster);

    render::sprites().setRasterBudget(0);
    render::sprites().sceneChanged();
    render::renderFrame(false); // the new scene's first frame draws only `drawn`
    EXPECT_EQ(drawn->baseTexture().get(), drawnBase);
    render::sprites().releaseUnused();
    render::sprites().setRasterBudget(32u << 20);

    EXPECT_EQ(drawn->baseTexture().get(), drawnBase);    // drawn in that frame: kept
    EXPECT_EQ(render::sprites().get("green_dot"), held); // still the library's, still the same object
    const render::TextureRef again = held->textureFor(400);
    EXPECT_NE(again, heldRaster); // made anew...
    EXPECT_EQ(again->width(), 400);
    EXPECT_TRUE(std::equal(again->rgba().begin(), again->rgba().end(), heldRaster->rgba().begin(),
                           heldRaster->rgba().end())); // ...with the same pixels
    EXPECT_TRUE(std::equal(held->rgba().begin(), held->rgba().end(), heldPixels.begin(), heldPixels.end()));
    EXPECT_EQ(held->alphaAt(50, 50), 255);

    EXPECT_TRUE(forgotten.expired());
    EXPECT_NE(render::sprites().get("white_square"), nullptr); // loaded afresh when asked again
}

// The budget counts what is held: a forgotten sprite takes its rasters out of the count (a count that only
// grew kept the budget overrun for good), and a scene change lets go of the sprites the last frame drew,
// so the old scene's rasters are freed before the new scene's are made.
TEST_F(SpriteTest, TheRasterCountFollowsForgottenSpritesAndASceneChangeFreesTheLastFramesSprites)
{
    struct OneSprite : render::Drawable {
        render::SpriteRef sprite;
        void draw(render::DrawList& list) override { list.quad({}, render::Quad::centered(sprite, {0, 0}, {1, 1})); }
    };
    render::sprites().clear();
    render::waitForRasterJobs();
    const std::size_t before = render::sprites().rasterBytes();
    std::weak_ptr<const render::Sprite> old;
    {
        OneSprite drawable;
        drawable.sprite = render::sprites().get("green_dot");
        ASSERT_NE(drawable.sprite, nullptr);
        old = drawable.sprite;
        const render::TextureRef raster = drawable.sprite->textureFor(400);
        ASSERT_NE(raster, nullptr);
        EXPECT_EQ(render::sprites().rasterBytes(), before + raster->bytes());
        drawable.registerDrawable();
        render::renderFrame(false); // the last frame drew it: its draw list holds the sprite
        EXPECT_EQ(render::lastDrawList().size(), 1u);
    }                                 // the old scene's objects are gone
    render::waitForRasterJobs();      // a worker's job holds its sprite while it runs
    render::sprites().sceneChanged(); // the new scene has loaded; its first frame is not drawn yet
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(render::sprites().rasterBytes(), before);
}

TEST_F(SpriteTest, AMissingOrDamagedPictureIsLoggedAsSuchAndReadsAsNothing)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ty_sprite_broken_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "scrambled.png") << "\x89PNG\r\n\x1a\nnot really a picture";
    std::ofstream(dir / "torn.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect wid)";
    const render::SpriteRef before = render::sprites().get("halves"); // the field's value until read
    render::sprites().setFolder(dir.string());
    using Codec = reflect::FieldCodec<render::SpriteRef>;
    // What a scene file's loader does: the field is left out and the loader logs it with its place.
    struct SceneFileContext : FailingContext {
        std::vector<std::string> leftOut;
        void missingAsset(const std::string& problem, const char*) override { leftOut.push_back(problem); }
    } ctx;
    struct Case {
        const char* name;
        const char* libraryLine; // what the library logs about the file ("" for none)
        const char* problem;     // what the scene's line says
    };
    for (const Case& c : {Case{"scrambled", "scrambled.png is damaged (it could not be decoded", "is damaged"},
                          Case{"torn", "torn.svg is damaged (it ends before its closing </svg>)", "is damaged"},
                          Case{"absent", "", "no sprite 'absent' (expected absent.svg, .png or .jpg in "}}) {
        SCOPED_TRACE(c.name);
        lines.clear();
        ctx.leftOut.clear();
        render::SpriteRef s = before;
        EXPECT_NO_THROW(Codec::read(s, reflect::Json(c.name), ctx)) << "one broken picture must not fail the scene";
        EXPECT_EQ(s, nullptr);
        ASSERT_EQ(ctx.leftOut.size(), 1u);
        EXPECT_NE(ctx.leftOut[0].find(c.problem), std::string::npos) << ctx.leftOut[0];
        ASSERT_EQ(lines.size(), *c.libraryLine ? 1u : 0u);
        if (*c.libraryLine) {
            EXPECT_NE(lines[0].find(c.libraryLine), std::string::npos) << lines[0];
            EXPECT_EQ(lines[0].find("not found"), std::string::npos) << lines[0];
        }
        FailingContext strict; // a live edit or a strict load: an error
        EXPECT_THROW(Codec::read(s, reflect::Json(c.name), strict), std::runtime_error);
    }
    render::sprites().setFolder(kTestData);
    std::filesystem::remove_all(dir);
}
