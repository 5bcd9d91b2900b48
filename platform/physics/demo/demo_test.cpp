// The physics demo kit: the ground's collider and meshes, arrow-key driving, a breaking crate and a coin.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/demo/breakable.h"
#include "platform/physics/demo/demo.h"
#include "platform/physics/demo/demo_truck.h"
#include "platform/physics/demo/ground.h"
#include "platform/physics/demo/spinning_coin.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"

using namespace physics;
using namespace physics::demo;

namespace {

// Each test gets its own engine. Input is reset before it is installed so that a key held by an
// earlier test can't leak into this one.
struct DemoTest : ::testing::Test {
    core::Engine engine;
    DemoTest()
    {
        registerTypes();
        registerDemoTypes();
        install(engine);
        input::reset();
        input::install(engine);
    }
    void run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't
        // lose one: 0.05 seconds is 3 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
    core::Object& at(const char* name, core::Vec2 p)
    {
        core::Object& o = engine.world().createObject(name);
        o.transform().setPosition({p.x, p.y, 0});
        return o;
    }
};

} // namespace

TEST_F(DemoTest, GroundIsSolidUnderItsSurfaceAndDrawnInTilesAcross)
{
    // DemoGround::awake() builds the collider and meshes from the fields in one go, so they are
    // all filled in before the batch ends.
    engine.world().beginBatch();
    core::Object& g = at("Ground", {0, 0});
    g.addComponent<PolygonCollider2D>();
    auto* ground = g.addComponent<DemoGround>();
    ground->surface = {{0, 0}, {3, 1}, {6, 0}};
    ground->colliderBottom = -2;
    ground->depth = 3;
    engine.world().endBatch();
    run(0.1f);

    // Halfway up the first slope: 0 + 1 * 1.5 / 3 = 0.5. Left of the first point the height stays
    // at that point's 0.
    EXPECT_FLOAT_EQ(ground->heightAt(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(ground->heightAt(-4), 0);
    auto* collider = g.getComponent<PolygonCollider2D>();
    EXPECT_TRUE(collider->overlapPoint({3, 0.9f})) << "just under the hill's top";
    EXPECT_FALSE(collider->overlapPoint({3, 1.1f})) << "just above it";
    // Near the collider's floor of -2, which is set apart from the depth of 3 used for drawing.
    EXPECT_TRUE(collider->overlapPoint({5, -1.9f}));

    // Cut at x = 2.56 and 5.12 into three tile columns, one mesh each; the middle column holds two pieces
    // (either side of the hill's top), each two bands of 2.56 deep (3 units in all).
    const int pieces[] = {1, 2, 1};
    for (int tile = 0; tile < 3; ++tile) {
        core::Object* fill = g.find("Fill" + std::to_string(tile));
        ASSERT_NE(fill, nullptr) << tile;
        ASSERT_NE(g.find("Edge" + std::to_string(tile)), nullptr) << tile;
        const auto& mesh = fill->getComponent<render::MeshRenderer>()->vertices;
        // Four corners per quad and two bands per piece give 8, 16 and 8 vertices.
        EXPECT_EQ(mesh.size(), static_cast<std::size_t>(pieces[tile]) * 2 * 4) << tile;
        for (const render::Vertex& v : mesh) {
            EXPECT_GE(v.uv.x, -1e-4f);
            EXPECT_LE(v.uv.x, 1 + 1e-4f) << "a piece never spans two tiles, so no picture is stretched";
        }
    }
    // The third column runs from 5.12 to 7.68 and the surface ends at 6, so there is nothing for a
    // fourth.
    EXPECT_EQ(g.find("Fill3"), nullptr);
}

TEST_F(DemoTest, ArrowKeysDriveTheWheelMotorsAndReleasingCoasts)
{
    core::Object& chassis = at("Truck", {0, 0});
    chassis.addComponent<Rigidbody2D>();
    core::Object& wheel = at("Wheel", {1, -0.5f});
    auto* joint = chassis.addComponent<WheelJoint2D>();
    joint->connectedBody = wheel.addComponent<Rigidbody2D>();
    auto* truck = chassis.addComponent<DemoTruck>();
    // Assigning replaces anything awake() may have gathered, so the joint is listed exactly once.
    truck->wheels = {joint};

    input::injectKey(input::Key::Right, true);
    // Three frames, enough for update() to see the key and pass the new direction to the joint.
    run(0.05f);
    EXPECT_TRUE(joint->useMotor());
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, -truck->motorSpeedDegrees) << "forward is clockwise";
    // Released before Left is pressed, because both keys held together cancel out to coasting.
    input::injectKey(input::Key::Right, false);
    input::injectKey(input::Key::Left, true);
    run(0.05f);
    EXPECT_FLOAT_EQ(joint->motor().motorSpeed, truck->motorSpeedDegrees);
    input::injectKey(input::Key::Left, false);
    run(0.05f);
    EXPECT_FALSE(joint->useMotor());
}

// Coin and crate lie on one vertical line under the ball, so a single fall tests both. The run is
// split in two to show that the coin goes while the crate is still whole.
TEST_F(DemoTest, AFallingPlayerCollectsTheCoinAndBreaksTheCrate)
{
    engine.world().beginBatch();
    core::Object& floor = at("Floor", {0, -1});
    floor.addComponent<BoxCollider2D>()->setSize({10, 1});
    core::Object& crate = at("Crate", {0, 0});
    crate.addComponent<BoxCollider2D>();
    auto* breakable = crate.addComponent<DemoCrate>();
    core::Object& pieces = at("Pieces", {5, 5});
    // Starts inactive and well away at (5, 5), so the later position check proves that breaking
    // moved it.
    pieces.setActive(false);
    core::Object& piece = engine.world().createObject("Piece", &pieces);
    // Off centre to the right, so the burst has a sideways direction; a piece at the centre would
    // be thrown straight up with no x velocity.
    piece.transform().setLocalPosition({0.3f, 0, 0});
    piece.addComponent<Rigidbody2D>();
    piece.addComponent<BoxCollider2D>()->setSize({0.3f, 0.3f});
    pieces.addComponent<DemoBurst>();
    breakable->pieces = &pieces;

    core::Object& coin = at("Coin", {0, 2});
    // As a trigger the coin doesn't stop the ball, which goes on to hit the crate.
    coin.addComponent<CircleCollider2D>()->setTrigger(true);
    coin.addComponent<DemoCoin>();

    core::Object& ball = at("Ball", {0, 4});
    // Matches the crate's default breakerTag; without it the hit would be ignored.
    ball.setTag("Player");
    ball.addComponent<Rigidbody2D>();
    ball.addComponent<CircleCollider2D>()->setRadius(0.3f);
    engine.world().endBatch();

    run(0.6f);
    EXPECT_FALSE(coin.activeSelf()) << "the ball fell through the coin's trigger";
    EXPECT_TRUE(crate.activeSelf());
    run(0.5f);
    EXPECT_FALSE(crate.activeSelf()) << "hit at several units per second";
    EXPECT_TRUE(pieces.activeSelf());
    EXPECT_NEAR(pieces.transform().position().x, 0, 1e-4f) << "the pieces take the crate's place";
    run(0.1f);
    // The default burst gives this piece 3 units per second to the right, so 1 leaves room for
    // contacts and the steps since.
    EXPECT_GT(piece.getComponent<Rigidbody2D>()->velocity().x, 1) << "and fly apart, away from the centre";
}
