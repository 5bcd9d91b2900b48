// Particles reach the screen: one quad per live particle on the system's sorting layer.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/particle_system.h"
#include "platform/anim/test_support.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"

using namespace anim;

namespace {

// Draws into a headless 320 x 180 display, so the tests can compare pixels of a captured frame.
struct ParticleDrawTest : anim::testing::AnimFixture {
    render::Display display{{.width = 320, .height = 180, .headless = true}};
    render::Camera* camera = nullptr;

    ParticleDrawTest()
    {
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/anim/testdata/sprites");
        // "Particle" comes last in this order, which puts its quads over those of "Default"
        // whatever their order in the layer.
        render::setSortingLayers({"Background", "Default", "UI", "Particle"});
        render::registerTypes();
        render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = cam.addComponent<render::Camera>();
        // Opaque black, so that a pixel nothing covers compares equal to kBlack.
        camera->backgroundColor = {0, 0, 0, 1};
    }

    // Makes a system whose particles stay where they are emitted: point shape, speed 0, and no
    // gravity by default. The batch lets playOnAwake be false before the component wakes, so
    // particles come from emit() alone.
    ParticleSystem& still(core::Vec3 at, const char* sprite)
    {
        engine.world().beginBatch();
        core::Object& o = engine.world().createObject("Sparkle");
        o.transform().setPosition(at);
        auto* ps = o.addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->shape = EmitShape::Point;
        ps->startSpeed = {0, 0};
        ps->startSize = {1, 1};
        ps->startLifetime = {0.5f, 0.5f};
        ps->sprite = render::sprites().get(sprite);
        engine.world().endBatch();
        return *ps;
    }

    // Reads the pixel under a world point on the plane z = 0. The screen position is cut to whole
    // pixels, so test points should lie well inside the shape they probe.
    render::Rgba at(const render::Capture& c, core::Vec2 world) const
    {
        const core::Vec2 p = camera->worldToScreen({world.x, world.y, 0});
        return c.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

const render::Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

} // namespace

TEST_F(ParticleDrawTest, LiveParticlesShowOverWorldSpritesAndVanishWithTheirLife)
{
    // A world sprite with a high order in "Default" still sits under the "Particle" layer.
    core::Object& ground = engine.world().createObject("Ground");
    ground.transform().setPosition({1, 0, 0});
    auto* r = ground.addComponent<render::SpriteRenderer>();
    r->sprite = render::sprites().get("blue");
    r->orderInLayer = 100;
    // Centred on x = 1, the sprite covers x from 0 to 2. The point at 1.7 is therefore on it and
    // the point at -2 is on the background.
    ground.transform().setLocalScale({20, 20, 1}); // 2 x 2 units

    ParticleSystem& ps = still({1, 0, 0}, "arrow_1");
    engine.frame(1.0f / 60);
    render::Capture before = render::captureFrame();
    ASSERT_TRUE(before);
    EXPECT_EQ(at(before, {1, 0}), kBlue) << "nothing emitted yet";

    ps.emit(1);
    engine.frame(1.0f / 60);
    render::Capture shown = render::captureFrame();
    EXPECT_EQ(at(shown, {1, 0}), kRed) << "the particle is drawn over the sprite";
    // The particle reaches from x = 0.5 to 1.5, so 1.7 lies beside it.
    EXPECT_EQ(at(shown, {1.7f, 0}), kBlue) << "a particle 1 unit wide covers half a unit each side";
    EXPECT_EQ(at(shown, {-2, 0}), kBlack);
    int onParticleLayer = 0;
    // The comparison adds 1 for an item on the particle layer and 0 for another, so the sum counts
    // the quads there: one for the one live particle.
    for (const auto& item : render::lastDrawList().items())
        onParticleLayer += item.key.layer == render::sortingLayerIndex("Particle");
    EXPECT_EQ(onParticleLayer, 1);

    // 0.6 s is longer than the 0.5 s lifetime set in still().
    run(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(at(render::captureFrame(), {1, 0}), kBlue) << "a dead particle is no longer drawn";
}

TEST_F(ParticleDrawTest, ColourOverLifeTintsAndNoSpriteDrawsNothing)
{
    ParticleSystem& ps = still({0, 0, 0}, "arrow_1");
    ps.startColor = {1, 1, 1, 1};
    ps.endColor = {0, 0, 0, 1};
    // Has to be set before emit(), because a particle draws its lifetime when it is spawned. With
    // 1 s, the 0.5 s run below stops at half its life.
    ps.startLifetime = {1, 1};
    ps.emit(1);
    run(0.5f);
    const render::Rgba mid = at(render::captureFrame(), {0, 0});
    // The blend gives 0.5, and 255 x 0.5 is about 128. The tolerance of 12 leaves room for the
    // frame steps.
    EXPECT_NEAR(mid.r, 128, 12) << "half-way from white to black tints the red sprite dark red";
    EXPECT_EQ(mid.g, 0);

    // No frame is run between this and the capture, so the particle has not aged and the change in
    // the picture comes from the missing sprite.
    ps.sprite = nullptr;
    render::Capture bare = render::captureFrame();
    EXPECT_EQ(ps.particleCount(), 1) << "without a sprite the particle still lives";
    EXPECT_EQ(at(bare, {0, 0}), kBlack);
    EXPECT_TRUE(render::lastDrawList().empty());
}
