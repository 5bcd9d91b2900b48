#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"

using render::Rgba;

namespace {
const std::string kTestData = std::string(TY_SOURCE_DIR) + "/platform/render/testdata";

struct FrameTest : ::testing::Test {
    core::Engine engine;
    render::Display display{{.width = 1280, .height = 720, .headless = true}};
    render::Camera* camera = nullptr;

    void SetUp() override
    {
        render::sprites().setFolder(kTestData);
        render::setSortingLayers({"Background", "Default", "10", "13", "UI", "Particle"});
        render::registerTypes();
        render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = cam.addComponent<render::Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }

    render::SpriteRenderer* sprite(const char* name, core::Vec3 at, const char* layer = "Default", int order = 0)
    {
        core::Object& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        auto* r = o.addComponent<render::SpriteRenderer>();
        r->sprite = render::sprites().get(name);
        r->sortingLayer = layer;
        r->orderInLayer = order;
        return r;
    }

    Rgba at(const render::Capture& c, core::Vec3 world) const
    {
        core::Vec2 p = camera->worldToScreen(world);
        return c.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

::testing::AssertionResult near(Rgba actual, Rgba expected)
{
    auto close = [](int a, int b) { return std::abs(a - b) <= 4; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
} // namespace

TEST_F(FrameTest, HeadlessFrameShowsSpritesWhereTheCameraPutsThem)
{
    sprite("halves", {-3, 1, 0});
    sprite("green_dot", {4, -2, 0});
    render::Capture c = render::captureFrame();
    ASSERT_TRUE(c);
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 720);
    EXPECT_TRUE(near(at(c, {-3.5f, 1, 0}), kRed));   // left half of the 2 x 1 sprite
    EXPECT_TRUE(near(at(c, {-2.5f, 1, 0}), kBlue));  // right half
    EXPECT_TRUE(near(at(c, {-1.9f, 1, 0}), kBlack)); // just past its right edge at x = -2
    EXPECT_TRUE(near(at(c, {4, -2, 0}), kGreen));
    EXPECT_TRUE(near(at(c, {4.45f, -1.55f, 0}), kBlack)); // the dot's transparent corner
    EXPECT_TRUE(near(c.pixel(5, 5), kBlack));

    // The camera moves: the sprite appears at the screen centre.
    camera->transform().setPosition({-3, 1, -10});
    c = render::captureFrame();
    EXPECT_TRUE(near(c.pixel(640 - 50, 360), kRed));
    EXPECT_TRUE(near(c.pixel(640 + 50, 360), kBlue));
}

TEST_F(FrameTest, LaterLayersAndHigherOrdersDrawOnTop)
{
    struct Case {
        const char* topLayer;
        int topOrder;
        float topZ;
        const char* bottomLayer;
        int bottomOrder;
        float bottomZ;
    };
    const Case cases[] = {
        {"13", -5, 0, "10", 5, 0},           // layer beats order
        {"Default", 2, 0, "Default", 1, 0},  // order in layer
        {"Default", 0, -1, "Default", 0, 1}, // nearer (smaller z) on top
    };
    for (const Case& k : cases) {
        auto* bottom = sprite("halves", {0, 0, k.bottomZ}, k.bottomLayer, k.bottomOrder);
        auto* top = sprite("green_dot", {0, 0, k.topZ}, k.topLayer, k.topOrder);
        render::Capture c = render::captureFrame();
        EXPECT_TRUE(near(c.pixel(640, 360), kGreen)) << k.topLayer << "/" << k.topOrder << "/" << k.topZ;
        core::destroy(bottom->object());
        core::destroy(top->object());
        engine.frame(1.0f / 60);
    }
    // Same key: the later submitted is on top.
    sprite("green_dot", {0, 0, 0});
    sprite("halves", {0.5f, 0, 0});
    EXPECT_TRUE(near(render::captureFrame().pixel(640, 360), kRed));
}

TEST_F(FrameTest, ColourFlipAndDisableApply)
{
    auto* r = sprite("halves", {0, 0, 0});
    r->flipX = true;
    render::Capture c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {-0.5f, 0, 0}), kBlue));
    EXPECT_TRUE(near(at(c, {0.5f, 0, 0}), kRed));
    r->flipX = false;
    r->color = {0, 1, 1, 1}; // red * (0, 1, 1) is black; blue stays blue
    c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {-0.5f, 0, 0}), kBlack));
    EXPECT_TRUE(near(at(c, {0.5f, 0, 0}), kBlue));
    r->color = core::Color::white();
    r->object().transform().setLocalScale({2, 2, 1}); // now 4 x 2 units
    c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {-1.8f, 0.8f, 0}), kRed));
    r->setEnabled(false);
    c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {-0.5f, 0, 0}), kBlack));
}

TEST_F(FrameTest, OffScreenSpritesAreCulled)
{
    sprite("halves", {0, 0, 0});
    sprite("halves", {20, 0, 0});    // view is 12.8 wide: x beyond 6.4 + 1 is out
    sprite("halves", {0, -4.6f, 0}); // its top edge at -4.1 is below -3.6
    sprite("halves", {7.3f, 0, 0});  // its left edge at 6.3 is still inside
    render::renderFrame(false);
    EXPECT_EQ(render::lastFrameStats().triangles, 0);
    EXPECT_EQ(render::lastFrameStats().items, 4);
    EXPECT_EQ(render::lastFrameStats().culled, 2);
    // The headless software renderer blits each unrotated quad (its geometry path tears); a window's
    // renderer batches both visible ones, which share a texture, into one call.
    EXPECT_EQ(render::lastFrameStats().drawCalls, 2);
}

TEST_F(FrameTest, MeshRendererFillsTriangles)
{
    core::Object& o = engine.world().createObject("Ground");
    o.transform().setPosition({1, 0, 0});
    auto* m = o.addComponent<render::MeshRenderer>();
    m->vertices = {{{-1, -1}, {1, 1, 0, 1}}, {{1, -1}, {1, 1, 0, 1}}, {{1, 1}, {1, 1, 0, 1}}, {{-1, 1}, {1, 1, 0, 1}}};
    m->indices = {0, 1, 2, 0, 2, 3};
    render::Capture c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {1, 0, 0}), {255, 255, 0, 255}));
    EXPECT_TRUE(near(at(c, {-0.5f, 0, 0}), kBlack));
    m->indices = {0, 1, 7}; // an index past the vertices is dropped, not read
    c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {1, 0, 0}), kBlack));
}

TEST_F(FrameTest, ScreenshotWritesThePngOfTheFrame)
{
    sprite("green_dot", {0, 0, 0});
    const std::string path =
        (std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid())) / "shot.png").string();
    ASSERT_TRUE(render::screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    EXPECT_TRUE(near({px[0], px[1], px[2], px[3]}, kGreen));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST_F(FrameTest, SpritesStaySharpOnALargerScreen)
{
    display.resize(2400, 1080);
    sprite("halves", {0, 0, 0});
    render::Capture c = render::captureFrame();
    ASSERT_EQ(c.width, 2400);
    // 150 pixels per unit: the sprite spans 300 x 150 pixels, drawn from a raster at least that large.
    EXPECT_TRUE(near(c.pixel(1200 - 149, 540), kRed));
    EXPECT_TRUE(near(c.pixel(1200 + 149, 540), kBlue));
    EXPECT_TRUE(near(c.pixel(1200 + 152, 540), kBlack));
    EXPECT_GE(render::sprites().get("halves")->textureFor(300)->width(), 300);
}

TEST(DisplayTest, WithoutADisplayAWindowFallsBackToHeadless)
{
    std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    std::string x11 = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    {
        render::Display d({.width = 640, .height = 480});
        EXPECT_TRUE(d.headless());
        EXPECT_TRUE(render::screen().headless);
        EXPECT_EQ(render::screen().width, 640);
        EXPECT_EQ(render::captureFrame().width, 640);
    }
    core::setLogSink(previous);
    auto restore = [](const char* name, const std::string& value) {
        if (!value.empty())
            ::setenv(name, value.c_str(), 1);
    };
    restore("SDL_VIDEODRIVER", driver);
    restore("DISPLAY", x11);
    restore("WAYLAND_DISPLAY", wayland);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("running headless"), std::string::npos) << lines[0];
    EXPECT_FALSE(render::screen().open);
}

TEST(DisplayTest, DummyVideoDriverGivesAWindowThatDraws)
{
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    render::Display d({.width = 320, .height = 240});
    render::Capture c = render::captureFrame();
    EXPECT_EQ(c.width, 320);
    EXPECT_EQ(c.height, 240);
}

TEST_F(FrameTest, RotatedAndMirroredSpritesLandWhereTheirCornersAre)
{
    // "halves" is 2 x 1 units, red on its left, blue on its right.
    auto* r = sprite("halves", {0, 0, 0});
    r->object().transform().setLocalEulerAngles({0, 0, 90}); // its right end now points up
    render::Capture c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {0, -0.5f, 0}), kRed));
    EXPECT_TRUE(near(at(c, {0, 0.5f, 0}), kBlue));
    EXPECT_TRUE(near(at(c, {0.8f, 0, 0}), kBlack));    // the sprite is only 1 unit wide now
    r->object().transform().setLocalScale({-1, 1, 1}); // mirrored along its own x: blue at the bottom
    c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {0, -0.5f, 0}), kBlue));
    EXPECT_TRUE(near(at(c, {0, 0.5f, 0}), kRed));
    r->object().transform().setLocalEulerAngles({0, 0, 30});
    r->object().transform().setLocalScale({1, 1, 1});
    c = render::captureFrame();
    EXPECT_TRUE(near(at(c, {-0.6f, -0.35f, 0}), kRed)); // half a unit along the rotated left half
    EXPECT_TRUE(near(at(c, {0.6f, 0.35f, 0}), kBlue));
}
