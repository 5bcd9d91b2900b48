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

// A picture many times the screen's size, turned and mirrored, is blitted only where it lands on the
// screen (the rest costs the software blitter a scaled copy of the whole): what shows is where the whole
// picture puts it, its far corner included.
TEST_F(FrameTest, APictureFarPastTheScreenTurnedOrMirroredShowsWhereTheWholeOneWould)
{
    // 400 x 200 texels, 4 x 2 units: red top-left, blue top-right, green bottom-left, white bottom-right.
    std::vector<std::uint8_t> px(400 * 200 * 4);
    const Rgba kWhite{255, 255, 255, 255};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            const Rgba q = y < 100 ? (x < 200 ? kRed : kBlue) : (x < 200 ? kGreen : kWhite);
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * 400 + static_cast<std::size_t>(x)) * 4;
            p[0] = q.r, p[1] = q.g, p[2] = q.b, p[3] = 255;
        }
    const render::SpriteRef quarters = render::Sprite::fromPixels("quarters", 400, 200, px);
    ASSERT_TRUE(quarters);
    struct Case {
        float angle;
        bool flipX, flipY;
        float scale;
        core::Vec2 at; // the picture's centre
    };
    const Case cases[] = {
        {0, false, false, 12, {1, -0.5f}},   // upright, zoomed: the four quarters meet on screen
        {3, false, false, 12, {-2, 1}},      // a slight tilt, as the camera's on a jump
        {-30, true, false, 6, {3, 2}},       // mirrored, turned further
        {170, false, true, 9, {-4, -1}},     // upside down
        {90, true, true, 4, {8, 3}},         // both mirrors, on end
        {2, false, false, 10, {-19.5f, 10}}, // only its bottom-right corner on screen
    };
    const float ppu = camera->pixelsPerUnit();
    for (const Case& k : cases) {
        core::Object& o = engine.world().createObject("Quarters");
        o.transform().setPosition({k.at.x, k.at.y, 0});
        o.transform().setLocalEulerAngles({0, 0, k.angle});
        o.transform().setLocalScale({k.scale, k.scale, 1});
        auto* r = o.addComponent<render::SpriteRenderer>();
        r->sprite = quarters;
        r->flipX = k.flipX;
        r->flipY = k.flipY;
        const render::Capture c = render::captureFrame();
        ASSERT_TRUE(c);
        const float turn = -k.angle * 3.14159265f / 180;
        int checked = 0, covered = 0;
        for (int y = 6; y < 720; y += 23)
            for (int x = 6; x < 1280; x += 31) {
                const core::Vec3 w =
                    camera->screenToWorld({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                const core::Vec2 d{w.x - k.at.x, w.y - k.at.y};
                core::Vec2 local{(std::cos(turn) * d.x - std::sin(turn) * d.y) / k.scale,
                                 (std::sin(turn) * d.x + std::cos(turn) * d.y) / k.scale};
                if (k.flipX)
                    local.x = -local.x;
                if (k.flipY)
                    local.y = -local.y;
                // Clear of the quarters' borders and the picture's edge by a texel and a half (0.01 units
                // each) and 3 pixels: filtering blurs those.
                const float margin = 0.015f + 3 / (ppu * k.scale);
                if (std::abs(local.x) < margin || std::abs(local.y) < margin ||
                    std::abs(std::abs(local.x) - 2) < margin || std::abs(std::abs(local.y) - 1) < margin)
                    continue;
                const bool inside = std::abs(local.x) < 2 && std::abs(local.y) < 1;
                const Rgba expected = !inside       ? kBlack
                                      : local.y > 0 ? (local.x < 0 ? kRed : kBlue)
                                                    : (local.x < 0 ? kGreen : kWhite);
                ++checked;
                covered += inside;
                EXPECT_TRUE(near(c.pixel(x, y), expected))
                    << "angle " << k.angle << " flips " << k.flipX << k.flipY << " at pixel " << x << ", " << y;
            }
        EXPECT_GT(checked, 900) << "angle " << k.angle;
        EXPECT_GT(covered, 40) << "angle " << k.angle << ": the picture should be on screen";
        core::destroy(o);
        engine.frame(1.0f / 60);
    }
}
