// The ground: one collider for the whole surface, and a picture that covers what lies below it.
#include <gtest/gtest.h>

#include "game/driving/driving.h"
#include "game/driving/track_ground.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"

namespace game {
namespace {

struct GroundTest : ::testing::Test {
    core::Engine engine;
    render::Display display{{.width = 1280, .height = 720, .headless = true}};
    render::Camera* camera = nullptr;

    void SetUp() override
    {
        // Sprites come from the source tree, so the picture test draws the real track art.
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/assets/sprites");
        render::setSortingLayers({"Background", "Default", "10", "13", "UI", "Particle"});
        render::registerTypes();
        physics::registerTypes();
        driving::registerTypes();
        physics::install(engine);
        render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = cam.addComponent<render::Camera>();
        // Black as the clear colour lets the picture test take a pixel sum of exactly zero as sky.
        camera->backgroundColor = {0, 0, 0, 1};
    }

    // Builds a solid ground from the given line. The object stays inactive while its fields are
    // filled in, because awake() reads points, solid and the sprites to build the collider and the
    // chunks; with the component awake earlier it would find no surface and build nothing.
    TrackGround& ground(std::vector<core::Vec2> surface, bool pictured)
    {
        core::Object& o = engine.world().createObject("Ground");
        o.setTag("map");
        o.setActive(false);
        auto* g = o.addComponent<TrackGround>();
        g->points = std::move(surface);
        g->solid = true;
        if (pictured) {
            g->groundSprite = render::sprites().get("track_forest_ground");
            g->edgeSprite = render::sprites().get("track_forest_edge");
        }
        o.setActive(true);
        return *g;
    }
};

// A gentle wave of 41 points, 0.64 apart, from x -12.8 to 12.8, with heights between -1.5 and
// -0.5. The x values probed below stay inside that range.
std::vector<core::Vec2> hill()
{
    std::vector<core::Vec2> s;
    for (int i = -20; i <= 20; ++i) {
        float x = 0.64f * static_cast<float>(i);
        s.push_back({x, -1 + 0.5f * std::sin(x * 0.4f)});
    }
    return s;
}

TEST_F(GroundTest, HeightFollowsTheSurfaceBetweenPoints)
{
    TrackGround& g = ground({{0, 0}, {2, 1}, {4, -1}}, false);
    // Halfway from (0, 0) to (2, 1) gives 0.5; halfway from (2, 1) down to (4, -1) gives 0.
    EXPECT_FLOAT_EQ(g.heightAt(1), 0.5f);
    EXPECT_FLOAT_EQ(g.heightAt(3), 0);
    EXPECT_FLOAT_EQ(g.heightAt(-5), 0); // the end heights beyond the line
    EXPECT_FLOAT_EQ(g.heightAt(9), -1);
}

TEST_F(GroundTest, OneColliderHoldsTheWholeSurface)
{
    TrackGround& g = ground(hill(), false);
    auto colliders = g.object().getComponents<physics::PolygonCollider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    engine.frame(1.0f / 60);
    // The probes sit 0.05 off the surface, twice kColliderTolerance, so the simplified outline may
    // stray from the line without changing an answer.
    for (float x : {-12.0f, -3.1f, 0.0f, 7.7f, 12.0f}) {
        EXPECT_TRUE(colliders[0]->overlapPoint({x, g.heightAt(x) - 0.05f})) << x;
        EXPECT_FALSE(colliders[0]->overlapPoint({x, g.heightAt(x) + 0.05f})) << x;
    }
}

TEST_F(GroundTest, ThePictureFillsBelowTheSurfaceAndNotAbove)
{
    TrackGround& g = ground(hill(), true);
    render::Capture c = render::captureFrame();
    for (float x : {-5.0f, 0.3f, 4.4f}) {
        // One unit down lies in the fill, past the edge strip, which reaches 0.48 below the
        // surface. The strip rises 0.16 above it, so 0.6 up must show bare background.
        core::Vec2 below = camera->worldToScreen({x, g.heightAt(x) - 1.0f, 0});
        core::Vec2 above = camera->worldToScreen({x, g.heightAt(x) + 0.6f, 0});
        render::Rgba b = c.pixel(static_cast<int>(below.x), static_cast<int>(below.y));
        render::Rgba a = c.pixel(static_cast<int>(above.x), static_cast<int>(above.y));
        EXPECT_GT(b.r + b.g + b.b, 100) << "ground missing at x " << x;
        EXPECT_EQ(a.r + a.g + a.b, 0) << "ground drawn in the sky at x " << x;
    }
}

} // namespace
} // namespace game
