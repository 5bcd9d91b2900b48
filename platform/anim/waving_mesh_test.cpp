// A waving picture: the CPU bends a grid every frame, the static side stays put, and the renderer draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/test_support.h"
#include "platform/anim/waving_mesh.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"

using namespace anim;

namespace {

// Sets up a headless display, a tagged main camera and the renderer, so tests can check both the
// vertices and the drawn pixels. The flag helper makes a 4 x 2 cell grid with a fixed size and
// wave, which the expected numbers below rely on; tests that need other settings change them
// afterwards.
struct WavingMeshTest : anim::testing::AnimFixture {
    render::Display display{{.width = 320, .height = 180, .headless = true}};
    render::Camera* camera = nullptr;

    WavingMeshTest()
    {
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/anim/testdata/sprites");
        render::registerTypes();
        render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = cam.addComponent<render::Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }
    WavingMesh& flag(StaticSide side, WaveDirection direction = WaveDirection::Vertical)
    {
        core::Object& o = engine.world().createObject("Flag");
        auto* m = o.addComponent<WavingMesh>();
        m->staticSide = side;
        m->waveDirection = direction;
        // An explicit size needs no sprite: the corners rest at x = -1 and 1, y = -0.5 and 0.5.
        m->size = {2, 1};
        m->divisionsX = 4;
        m->divisionsY = 2;
        m->waveForce = 0.25f;
        m->waveFrequency = 3;
        m->waveSpeed = 2;
        return *m;
    }
    // Colour of the pixel under a world point on the z = 0 plane. It captures a frame on each
    // call, so a changed setting can be checked without running the engine in between.
    render::Rgba at(core::Vec2 world) const
    {
        const core::Vec2 p = camera->worldToScreen({world.x, world.y, 0});
        return render::captureFrame().pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

// Black is also the camera's background, so a black pixel means the mesh does not cover that
// point.
const render::Rgba kBlack{0, 0, 0, 255}, kBlue{0, 0, 255, 255};

} // namespace

TEST_F(WavingMeshTest, EachVertexSwaysByTheWaveAndTheStaticSideStaysPut)
{
    // Weight at a vertex of the 5 x 3 grid (u across, v down, 0..1) for each static side.
    struct Case {
        StaticSide side;
        WaveDirection direction;
        float (*weight)(float u, float v);
    };
    // Together the cases use each static side once and both wave directions.
    const Case cases[] = {
        {StaticSide::Left, WaveDirection::Vertical, [](float u, float) { return u; }},
        {StaticSide::Right, WaveDirection::Vertical, [](float u, float) { return 1 - u; }},
        {StaticSide::Bottom, WaveDirection::Horizontal, [](float, float v) { return 1 - v; }},
        {StaticSide::Top, WaveDirection::Horizontal, [](float, float v) { return v; }},
        {StaticSide::None, WaveDirection::Vertical, [](float, float) { return 1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        WavingMesh& m = flag(c.side, c.direction);
        run(0.5f);
        // The mesh's own clock feeds the expected sine, so rounding in the frame steps cannot
        // upset the tight tolerances below.
        const float t = m.time();
        EXPECT_NEAR(t, 0.5f, 1e-4f);
        ASSERT_EQ(m.localVertices().size(), 15u);
        EXPECT_EQ(m.indices().size(), 4u * 2u * 6u);
        int moved = 0;
        for (int j = 0; j <= 2; ++j)
            for (int i = 0; i <= 4; ++i) {
                const float u = i / 4.0f, v = j / 2.0f;
                const core::Vec2 rest{(u - 0.5f) * 2, (0.5f - v) * 1};
                const bool vertical = c.direction == WaveDirection::Vertical;
                // Worked out apart from the mesh code. For Left, the top right vertex rests at (1,
                // 0.5) with weight 1: at t = 0.5 the sway is 0.25 x sin(3 - 1), about 0.227, so y
                // becomes about 0.727.
                const float sway = 0.25f * c.weight(u, v) * std::sin(3 * (vertical ? rest.x : rest.y) - 2 * t);
                const core::Vec2 expected =
                    vertical ? core::Vec2{rest.x, rest.y + sway} : core::Vec2{rest.x + sway, rest.y};
                // Rows follow one another from the top, five vertices each.
                const render::Vertex& got = m.localVertices()[static_cast<std::size_t>(j * 5 + i)];
                EXPECT_NEAR(got.position.x, expected.x, 1e-5f) << i << "," << j;
                EXPECT_NEAR(got.position.y, expected.y, 1e-5f) << i << "," << j;
                EXPECT_NEAR(got.uv.x, u, 1e-6f);
                EXPECT_NEAR(got.uv.y, v, 1e-6f);
                // Guards against a wave that is flat everywhere, which would otherwise match its
                // expected positions.
                moved += std::abs(sway) > 1e-3f;
            }
        EXPECT_GT(moved, 5) << "the picture really bends";
        // The reference m must not be used past this point; a frame runs before the next case
        // makes its own flag.
        core::destroy(m.object());
        engine.frame(1.0f / 60);
    }
}

TEST_F(WavingMeshTest, GameTimePausesTheWaveUnlessUnscaledAndTheGridFollowsItsSettings)
{
    WavingMesh& m = flag(StaticSide::Left);
    run(0.2f);
    // The last vertex is the bottom right corner, on the free side for Left, so it has the full
    // weight. The position is copied because later steps overwrite the array.
    const core::Vec2 corner = m.localVertices().back().position;
    core::time().timeScale = 0;
    run(0.2f);
    EXPECT_EQ(m.localVertices().back().position, corner) << "paused with the game";
    m.unscaledTime = true;
    run(0.2f);
    EXPECT_NE(m.localVertices().back().position, corner);
    // The time scale is shared by everything that reads core::time(), so it goes back to normal
    // before the grid checks.
    core::time().timeScale = 1;

    m.divisionsX = 19;
    m.divisionsY = 19;
    m.size = {0, 0};
    m.sprite = render::sprites().get("blue");
    // Settings take effect in the next step, so a frame has to run before the vertices are
    // counted.
    engine.frame(1.0f / 60);
    EXPECT_EQ(m.localVertices().size(), 400u) << "20 x 20 vertices";
    EXPECT_EQ(m.meshSize(), (core::Vec2{1, 1})) << "a square picture: its longer side is 1 unit";
    m.divisionsX = -3; // nonsense from a scene file: one cell, not a crash
    engine.frame(1.0f / 60);
    // One cell across gives 2 columns, while the 19 cells down still give 20 rows.
    EXPECT_EQ(m.localVertices().size(), 2u * 20u);
}

TEST_F(WavingMeshTest, TheRendererDrawsTheBentPicture)
{
    WavingMesh& m = flag(StaticSide::Bottom);
    m.sprite = render::sprites().get("blue");
    m.divisionsX = 8;
    m.divisionsY = 8;
    m.size = {4, 2};
    m.waveFrequency = 0; // the whole top edge sways together: sin(-speed t) x force
    m.waveForce = 1;
    m.waveSpeed = 3.14159265f; // half a turn a second
    engine.frame(1.0f / 60);
    // Only one frame in, the top edge has dropped by about 0.05, so the picture still spans
    // roughly y = -1 to 0.95.
    EXPECT_EQ(at({0, 0}), kBlue) << "the middle of the picture";
    EXPECT_EQ(at({0, -1.2f}), kBlack) << "below the static bottom edge";
    // At t = 0.5 s the top edge is 1 unit below rest (sin(-pi/2) = -1): y = 0.
    run(0.5f);
    // The picture is now squeezed between y = -1 and about 0, which leaves 0.5 uncovered and -0.5
    // inside.
    EXPECT_EQ(at({0, 0.5f}), kBlack) << "the top edge swayed down";
    EXPECT_EQ(at({0, -0.5f}), kBlue);
    // At t = 1.5 s it is 1 unit above rest: y = 2.
    run(1.0f);
    // This point lies above the resting top edge at y = 1, so only the upward sway can cover it.
    EXPECT_EQ(at({0, 1.8f}), kBlue) << "the top edge swayed up";
    int meshes = 0;
    // The grid goes to the renderer as a single item, however many cells it has.
    for (const auto& item : render::lastDrawList().items())
        meshes += item.isMesh;
    EXPECT_EQ(meshes, 1);

    // At zero alpha draw returns before adding a mesh, so the background shows.
    m.tint.a = 0;
    EXPECT_EQ(at({0, 0}), kBlack) << "faded out";
}
