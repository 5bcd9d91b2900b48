/*
 * Runs physics through the engine's public interface: a test builds objects and colliders,
 * advances frames, then compares simulated poses, drawn transforms and recorded events with
 * worked-out values. Events turns callbacks into a list of strings that tests count or compare
 * whole. steps() runs frames of exactly one physics step, while direct engine.frame() calls use
 * other lengths to tell drawing apart from stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"
#include "platform/render/sprite_renderer.h"

using namespace physics;
using core::Object;
using core::Vec2;

namespace {

// Records every physics event its object receives, as "kind:otherName".
struct Events : core::Component {
    std::vector<std::string> seen;
    void onTriggerEnter(const core::Contact& c) override { note("trigger-enter", c); }
    void onTriggerStay(const core::Contact& c) override { note("trigger-stay", c); }
    void onTriggerExit(const core::Contact& c) override { note("trigger-exit", c); }
    void onCollisionEnter(const core::Contact& c) override { note("collision-enter", c); }
    void onCollisionExit(const core::Contact& c) override { note("collision-exit", c); }
    // The other side can be null, for instance when its object was destroyed during the overlap,
    // so the name is read only after a check.
    void note(const char* kind, const core::Contact& c)
    {
        seen.push_back(std::string(kind) + ":" + (c.other ? c.other->name() : std::string("<gone>")));
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(seen.begin(), seen.end(), entry)); }
    // Matches the kind and its colon at position 0, so "trigger-exit" counts both "trigger-exit:a"
    // and "trigger-exit:<gone>".
    int countKind(const std::string& kind) const
    {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [&](const std::string& s) { return s.rfind(kind + ":", 0) == 0; }));
    }
};

// Gives each test its own engine with physics installed. GoogleTest constructs a new fixture per
// test, so registration and install must bear being repeated in one process.
struct PhysicsTest : ::testing::Test {
    core::Engine engine;
    PhysicsTest()
    {
        registerTypes();
        install(engine);
    }
    // Each frame lasts exactly one fixed step, so steps(50) is one simulated second.
    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(core::Time::kFixedDeltaTime);
    }
    Object& object(const std::string& name, Vec2 at)
    {
        Object& o = engine.world().createObject(name);
        o.transform().setPosition(at);
        return o;
    }
    BoxCollider2D* box(Object& o, Vec2 size, bool trigger = false)
    {
        auto* b = o.addComponent<BoxCollider2D>();
        b->setSize(size);
        b->setTrigger(trigger);
        return b;
    }
    Rigidbody2D* body(Object& o, BodyType type = BodyType::Dynamic)
    {
        auto* rb = o.addComponent<Rigidbody2D>();
        rb->setBodyType(type);
        return rb;
    }
};

} // namespace

// A part icon dragged by code (no body) onto its outline (a static trigger):
// one enter on each side, stays while it rests there, one exit each when it
// leaves.
TEST_F(PhysicsTest, IconMovedByCodeIntoItsOutlineEntersOnceOnBoth)
{
    Object& outline = object("3", {3, 0});
    box(outline, {1, 1}, true);
    auto* outlineEvents = outline.addComponent<Events>();
    Object& icon = object("icon", {0, 0});
    box(icon, {0.8f, 0.8f});
    auto* iconEvents = icon.addComponent<Events>();

    // The outline's left edge is at 2.5 and the icon reaches 0.4 ahead of its centre, so they meet
    // at x = 2.1, in frame 21. The icon stops at 3 in frame 30 and rests there, which leaves about
    // 32 steps of overlap.
    for (int frame = 0; frame < 60; ++frame) { // dragged across at 60 frames a second, 50 steps
        icon.transform().setPosition({std::min(3.0f, frame * 0.1f), 0});
        engine.frame(1.0f / 60);
    }
    EXPECT_EQ(iconEvents->count("trigger-enter:3"), 1);
    EXPECT_EQ(outlineEvents->count("trigger-enter:icon"), 1);
    EXPECT_GT(iconEvents->count("trigger-stay:3"), 10);
    EXPECT_EQ(iconEvents->countKind("collision-enter"),
              0); // no body: nothing solid between them

    icon.transform().setPosition({-5, 0});
    steps(3);
    EXPECT_EQ(iconEvents->count("trigger-exit:3"), 1);
    EXPECT_EQ(outlineEvents->count("trigger-exit:icon"), 1);
    EXPECT_EQ(iconEvents->count("trigger-enter:3"), 1);
}

TEST_F(PhysicsTest, TriggerStayFiresOnEveryPhysicsStepNotEveryFrame)
{
    Object& sponge = object("sponge", {0, 0});
    box(sponge, {1, 1}, true);
    auto* events = sponge.addComponent<Events>();
    Object& bubble = object("bubble", {0.2f, 0});
    bubble.addComponent<CircleCollider2D>()->setRadius(0.3f);

    for (int i = 0; i < 60; ++i) // one second of frames: 50 steps
        engine.frame(1.0f / 60);
    // The first step reports the enter and no stay; steps 2 to 50 report one stay each.
    EXPECT_EQ(events->count("trigger-enter:bubble"), 1);
    EXPECT_EQ(events->count("trigger-stay:bubble"), 49);
}

TEST_F(PhysicsTest, BodyRestingOnGroundCollidesAndLiftingItEnds)
{
    Object& ground = object("ground", {0, 0});
    box(ground, {10, 1});
    auto* groundEvents = ground.addComponent<Events>();
    Object& crate = object("crate", {0, 2});
    box(crate, {1, 1});
    auto* rb = body(crate);
    auto* crateEvents = crate.addComponent<Events>();

    steps(100);
    EXPECT_NEAR(rb->position().y, 1.0f,
                0.05f); // resting on the ground's top at 0.5
    EXPECT_EQ(crateEvents->count("collision-enter:ground"), 1);
    EXPECT_EQ(groundEvents->count("collision-enter:crate"), 1);
    EXPECT_EQ(crateEvents->countKind("collision-exit"), 0);

    // With gravity on, five steps would drop the crate by about 0.06 (9.81 * 0.02 * 0.02 * 15),
    // far beyond the 1e-3 allowed below.
    rb->setGravityScale(0);
    rb->setVelocity({0, 0});
    crate.transform().setPosition({0, 4}); // lifted by code: the body follows
    steps(5);
    EXPECT_NEAR(rb->position().y, 4.0f, 1e-3f);
    EXPECT_EQ(crateEvents->count("collision-exit:ground"), 1);
    EXPECT_EQ(groundEvents->count("collision-exit:crate"), 1);
}

struct DisableCase {
    const char* name;
    bool disableTrigger; // which side is disabled before they meet
};

class DisabledCollider : public PhysicsTest, public ::testing::WithParamInterface<DisableCase> {};

// One collider is switched off before the first step, while the boxes are still 5 apart, so there
// is no earlier overlap that could end in an exit. Any event recorded later would come from the
// disabled collider.
TEST_P(DisabledCollider, RaisesNothingOnEitherSide)
{
    Object& zone = object("zone", {0, 0});
    auto* zoneBox = box(zone, {1, 1}, true);
    auto* zoneEvents = zone.addComponent<Events>();
    Object& mover = object("mover", {5, 0});
    auto* moverBox = box(mover, {1, 1});
    auto* moverEvents = mover.addComponent<Events>();
    (GetParam().disableTrigger ? static_cast<Collider2D*>(zoneBox) : moverBox)->setEnabled(false);
    steps(2);
    mover.transform().setPosition({0, 0});
    steps(10);
    EXPECT_TRUE(zoneEvents->seen.empty());
    EXPECT_TRUE(moverEvents->seen.empty());
    // Both boxes cover the origin by now; the single hit is the one still enabled.
    EXPECT_TRUE(physics::objectsAtPoint({0, 0}).size() == 1u);
}

INSTANTIATE_TEST_SUITE_P(Sides, DisabledCollider,
                         ::testing::Values(DisableCase{"trigger", true}, DisableCase{"other", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisablingOrDestroyingMidOverlapSendsOneExit)
{
    Object& zone = object("zone", {0, 0});
    box(zone, {2, 2}, true);
    auto* zoneEvents = zone.addComponent<Events>();
    // a covers x from 0.25 to 0.75 and b from -0.75 to -0.25, so both lie inside the zone without
    // touching each other.
    Object& a = object("a", {0.5f, 0});
    auto* aBox = box(a, {0.5f, 0.5f});
    auto* aEvents = a.addComponent<Events>();
    Object& b = object("b", {-0.5f, 0});
    box(b, {0.5f, 0.5f});
    steps(3);
    ASSERT_EQ(zoneEvents->count("trigger-enter:a"), 1);
    ASSERT_EQ(zoneEvents->count("trigger-enter:b"), 1);

    aBox->setEnabled(false);
    core::destroy(b);
    steps(5);
    EXPECT_EQ(zoneEvents->count("trigger-exit:a"), 1);
    EXPECT_EQ(aEvents->count("trigger-exit:zone"), 1);
    // Counted by kind, since b's exit may carry "<gone>" instead of its name.
    EXPECT_EQ(zoneEvents->countKind("trigger-exit"),
              2); // b's exit too, after it was destroyed
    // An overlap still held for a or b would raise this count during the next three steps.
    int staysAfter = zoneEvents->countKind("trigger-stay");
    steps(3);
    EXPECT_EQ(zoneEvents->countKind("trigger-stay"), staysAfter);

    aBox->setEnabled(true); // back in: a new overlap starts
    steps(1);
    EXPECT_EQ(zoneEvents->count("trigger-enter:a"), 2);
}

// Disabling your own collider from inside onTriggerEnter (as a fitted part icon
// does) ends the overlap at once.
struct DisableOnEnter : core::Component {
    void onTriggerEnter(const core::Contact&) override { object().getComponent<BoxCollider2D>()->setEnabled(false); }
};

// Comparing the outline's whole list fixes the order too: the exit follows the enter, and the
// remaining steps add neither a stay nor a second enter. Both objects are named "7", but only the
// outline records events.
TEST_F(PhysicsTest, ColliderDisabledInsideItsEnterGetsItsExitAndNoStay)
{
    Object& outline = object("7", {0, 0});
    box(outline, {1, 1}, true);
    auto* outlineEvents = outline.addComponent<Events>();
    Object& icon = object("7", {0.1f, 0});
    box(icon, {0.5f, 0.5f});
    icon.addComponent<DisableOnEnter>();
    steps(5);
    EXPECT_EQ(outlineEvents->seen, (std::vector<std::string>{"trigger-enter:7", "trigger-exit:7"}));
}

TEST_F(PhysicsTest, MotorSpeedInDegreesPerSecondTurnsTheWheelAtThatRate)
{
    for (float speed : {-90.0f, 180.0f, 720.0f, -2000.0f}) {
        SCOPED_TRACE(speed);
        Object& chassis = object("chassis", {0, 0});
        // A static chassis is not turned by the motor's reaction, so the joint's speed and the
        // wheel's own angular velocity must agree.
        body(chassis, BodyType::Static);
        Object& wheel = object("wheel", {1, 0});
        wheel.addComponent<CircleCollider2D>()->setRadius(0.4f);
        auto* wheelBody = body(wheel);
        wheelBody->setGravityScale(0);
        auto* joint = chassis.addComponent<WheelJoint2D>();
        joint->connectedBody = wheelBody;
        joint->anchor = {1, 0};
        // Half speed comes first to show that a later setMotor() reaches a running joint. The
        // large torque limit lets the wheel reach its speed within five steps.
        joint->setMotor({speed / 2, 100000}); // the scene's value...
        joint->setUseMotor(true);
        steps(5);
        EXPECT_NEAR(wheelBody->angularVelocity(), speed / 2, std::abs(speed) * 0.01f);
        joint->setMotor({speed, 100000}); // ...then changed while it runs
        steps(5);                         // spin up
        // Fifty steps are one second, so the degrees gained equal the speed. This works at -2000
        // only because rotation() counts whole turns and does not wrap at 360.
        float before = wheelBody->rotation();
        steps(50);
        EXPECT_NEAR(wheelBody->rotation() - before, speed, std::abs(speed) * 0.01f);
        EXPECT_NEAR(joint->jointSpeed(), speed, std::abs(speed) * 0.01f);
        EXPECT_NEAR(wheelBody->angularVelocity(), speed, std::abs(speed) * 0.01f);
        // The drawn object turns with its body (interpolated, so at most one step
        // behind).
        float drawn = wheel.transform().eulerAngles().z;
        // remainder() maps an angle into -180 to 180. Applying it again to the difference makes
        // 179 and -179 come out 2 degrees apart, not 358.
        float simulated = std::remainder(wheelBody->rotation(), 360.0f);
        // One step turns the wheel by speed * 0.02: at 720 that is 14.4 degrees, against a
        // tolerance of about 15.1.
        EXPECT_NEAR(std::remainder(drawn - simulated, 360.0f), 0, std::abs(speed) * 0.021f + 0.01f);
        core::destroy(chassis);
        core::destroy(wheel);
        steps(1);
    }
}

namespace {
struct Truck {
    Rigidbody2D* chassis;
    Rigidbody2D* back;
    Rigidbody2D* front;
    WheelJoint2D* backJoint;
    WheelJoint2D* frontJoint;
};

// Builds a chassis with two wheels as child objects, each held by its own joint on the chassis.
// The motors get a speed and a torque limit here, but the caller switches them on with
// setUseMotor().
Truck buildTruck(core::World& w, Vec2 at)
{
    Object& chassis = w.createObject("Truck");
    chassis.transform().setPosition(at);
    chassis.addComponent<BoxCollider2D>()->setSize({2.4f, 0.6f});
    Truck t{chassis.addComponent<Rigidbody2D>(), nullptr, nullptr, nullptr, nullptr};
    t.chassis->setMass(4);
    Rigidbody2D** wheels[2] = {&t.back, &t.front};
    WheelJoint2D** joints[2] = {&t.backJoint, &t.frontJoint};
    for (int i = 0; i < 2; ++i) {
        Object& wheel = w.createObject(i == 0 ? "BackWheel" : "FrontWheel", &chassis);
        Vec2 local{i == 0 ? -0.9f : 0.9f, -0.5f};
        wheel.transform().setLocalPosition(local);
        wheel.addComponent<CircleCollider2D>()->setRadius(0.4f);
        *wheels[i] = wheel.addComponent<Rigidbody2D>();
        auto* joint = chassis.addComponent<WheelJoint2D>();
        joint->connectedBody = *wheels[i];
        // The wheel's parent is also the joint's object, so one local position serves as both
        // placement and anchor.
        joint->anchor = local;
        joint->setFrequency(4);
        joint->setMotor({-720, 200});
        *joints[i] = joint;
    }
    return t;
}
} // namespace

TEST_F(PhysicsTest, DrivingTruckIsStoppedByHugeLinearDrag)
{
    // The ground's top is at -0.5 and the wheels' lowest points start at 0.5 - 0.5 - 0.4 = -0.4,
    // so the truck drops 0.1 onto it.
    Object& ground = object("ground", {0, -1});
    box(ground, {200, 1});
    Truck truck = buildTruck(engine.world(), {0, 0.5f});
    truck.backJoint->setUseMotor(true);
    truck.frontJoint->setUseMotor(true);
    steps(100);
    // Rolling without slip, 720 degrees per second on a radius of 0.4 gives about 5 units per
    // second, so a limit of 1 leaves room for slip and acceleration.
    ASSERT_GT(truck.chassis->velocity().x,
              1.0f); // negative motor speed drives right
    EXPECT_GT(truck.chassis->position().x, 1.0f);

    // The motors go off so that they stop pushing. Only the chassis gets the drag, so the wheels
    // are held back through their joints.
    truck.backJoint->setUseMotor(false);
    truck.frontJoint->setUseMotor(false);
    truck.chassis->setLinearDrag(1000000);
    steps(10);
    float x = truck.chassis->position().x;
    steps(50);
    EXPECT_NEAR(truck.chassis->position().x, x, 0.02f);
    EXPECT_NEAR(truck.chassis->velocity().x, 0, 0.02f);
}

TEST_F(PhysicsTest, SetMassReplacesAreaMassForForcesAndImpulses)
{
    Object& o = object("puck", {0, 0});
    box(o, {3, 3}); // area 9: Box2D alone would make it 9 kg
    auto* rb = body(o);
    rb->setGravityScale(0);
    rb->setMass(5);
    rb->addForce({10, 0});
    steps(1);
    // A force of 10 over one 0.02 s step gives 5 kg a speed of 0.04; with the area's 9 kg it would
    // be about 0.022.
    EXPECT_NEAR(rb->velocity().x, 10 * 0.02f / 5, 1e-5f);
    // An impulse acts at once, without a step: 5 / 5 adds 1 to the 0.04.
    rb->addImpulse({5, 0});
    EXPECT_NEAR(rb->velocity().x, 0.04f + 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, DrawnPoseIsInterpolatedBetweenStepsAndTimeScaleZeroPauses)
{
    Object& o = object("ball", {0, 10});
    o.addComponent<CircleCollider2D>();
    auto* rb = body(o);
    float lastDrawn = 10;
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0f / 60);
        float drawn = o.transform().position().y;
        EXPECT_LE(drawn, lastDrawn + 1e-6f);        // smooth: never jumps back up
        EXPECT_GE(drawn, rb->position().y - 1e-5f); // behind the simulation...
        // The last step moved the ball by velocity * 0.02, and the drawn pose lies between the two
        // ends of that move.
        EXPECT_LE(drawn - rb->position().y,
                  -rb->velocity().y * 0.02f + 1e-4f); // ...by at most one step
        lastDrawn = drawn;
    }
    core::time().timeScale = 0;
    float y = rb->position().y;
    for (int i = 0; i < 10; ++i)
        engine.frame(1.0f / 60);
    EXPECT_EQ(rb->position().y, y);
    // core::time() is global and not part of the fixture, so the scale is put back for whatever
    // runs next.
    core::time().timeScale = 1;
}

// Each moving body's transform changes once a frame, to the pose the frame draws: the frame's last step
// writes it, and frames without a step write the new interpolation once. Under a parent too.
TEST_F(PhysicsTest, EachBodyIsWrittenOnceAFrame)
{
    Object& ball = object("ball", {0, 10});
    ball.addComponent<CircleCollider2D>();
    body(ball);
    // The holder has no body, so this covers a world pose written under a plain parent, which must
    // also count as one change.
    Object& holder = object("holder", {3, 10});
    Object& child = engine.world().createObject("child", &holder);
    child.transform().setLocalPosition({1, 0});
    child.addComponent<CircleCollider2D>();
    body(child);
    steps(1);
    // The 24 frames make 0.4 s, or 20 steps. Each is shorter than a step, so none holds two steps
    // and about four hold none.
    for (int i = 0; i < 24; ++i) { // 1/60 s frames: some with a step, some without
        const unsigned before = ball.transform().version(), childBefore = child.transform().version();
        engine.frame(1.0f / 60);
        EXPECT_EQ(ball.transform().version(), before + 1) << "frame " << i;
        EXPECT_EQ(child.transform().version(), childBefore + 1) << "frame " << i;
    }
    EXPECT_LT(ball.transform().position().y, 10);
    EXPECT_LT(child.transform().position().y, 10);
}

// A trigger's stays go only where a component handles them; enters and exits still reach everyone.
TEST_F(PhysicsTest, TriggerStaysReachOnlyTheirHandlers)
{
    struct EntersOnly : core::Component {
        int enters = 0;
        void onTriggerEnter(const core::Contact&) override { ++enters; }
    };
    Object& sponge = object("sponge", {0, 0});
    box(sponge, {1, 1}, true);
    auto* plain = sponge.addComponent<EntersOnly>();
    Object& bubble = object("bubble", {0.2f, 0});
    bubble.addComponent<CircleCollider2D>()->setRadius(0.3f);
    auto* handler = bubble.addComponent<Events>();
    steps(10);
    EXPECT_EQ(plain->enters, 1);
    EXPECT_EQ(handler->count("trigger-enter:sponge"), 1);
    // The enter takes the first of the ten steps, leaving nine stays.
    EXPECT_EQ(handler->count("trigger-stay:sponge"), 9);
    EXPECT_EQ(core::Component::hooksOf<EntersOnly>() & core::Component::kTriggerStay, 0u);
    EXPECT_NE(core::Component::hooksOf<Events>() & core::Component::kTriggerStay, 0u);
}

TEST_F(PhysicsTest, BodyMovedByCodeAfterAStepIsDrawnWhereCodePutIt)
{
    Object& o = object("ball", {0, 10});
    o.addComponent<CircleCollider2D>();
    auto* rb = body(o);
    rb->setGravityScale(0);
    rb->setVelocity({3, 0});
    steps(5);
    // After five steps the ball is at x = 0.3, y = 10. A draw that interpolated regardless would
    // put it back near there and lose this move.
    o.transform().setPosition({-4, 2}); // e.g. an update() that clamps or teleports
    engine.frame(0.001f);               // no step: only drawing
    EXPECT_EQ(o.transform().position(), core::Vec3(-4, 2, 0));
    // One step at speed 3 adds 0.06, so the body ends at x = -3.94.
    steps(1);
    EXPECT_NEAR(rb->position().x, -4 + 3 * 0.02f,
                1e-4f); // the body went there and kept its velocity
    EXPECT_NEAR(rb->position().y, 2, 1e-4f);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheBodyAndReportToBothObjects)
{
    Object& ground = object("ground", {0, 0});
    box(ground, {10, 1});
    Object& car = object("car", {0, 3});
    body(car);
    auto* carEvents = car.addComponent<Events>();
    // The sensor has no body of its own, so its collider joins the car's body and its events go to
    // both objects.
    Object& sensor = engine.world().createObject("sensor", &car);
    sensor.transform().setLocalPosition({0, -0.5f});
    box(sensor, {0.5f, 0.5f}, true);
    auto* sensorEvents = sensor.addComponent<Events>();
    steps(100); // falls with its body through the ground: its only collider is a
                // trigger
    EXPECT_EQ(sensorEvents->count("trigger-enter:ground"), 1);
    EXPECT_EQ(carEvents->count("trigger-enter:ground"), 1);
    EXPECT_EQ(carEvents->countKind("collision-enter"),
              0); // a trigger never collides
    // Two seconds of free fall cover nearly 20 units from y = 3, so the limit is passed by far.
    EXPECT_LT(car.transform().position().y,
              1.0f); // it fell through: nothing solid held it
    EXPECT_LT(sensor.transform().position().y, 1.5f);
}

TEST_F(PhysicsTest, ObjectsAtPointFindEnabledCollidersNearestFirst)
{
    Object& back = object("back", {0, 0});
    back.transform().setPosition({0, 0, 5});
    box(back, {4, 4});
    Object& front = object("front", {0, 0});
    front.transform().setPosition({0, 0, -1});
    // back now has two colliders, yet each query must list it only once.
    back.addComponent<CircleCollider2D>();
    box(front, {1, 1}, true);
    Object& off = object("off", {0, 0});
    box(off, {1, 1})->setEnabled(false);
    // No step has run, so the query itself has to build the pending colliders.
    auto hits = physics::objectsAtPoint({0.2f, 0.2f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &front);
    EXPECT_EQ(hits[1], &back);
    EXPECT_EQ(physics::objectsAtPoint({1.5f, 1.5f}), std::vector<Object*>{&back});
    front.transform().setPosition({10, 0, -1}); // moved by code, found at its new place
    EXPECT_EQ(physics::objectsAtPoint({10, 0}), std::vector<Object*>{&front});
}

TEST_F(PhysicsTest, PolygonWithoutPointsTakesItsSpriteOutline)
{
    // A 100 x 100 pixel L at 100 pixels per unit: the top-right quarter is
    // transparent.
    std::vector<std::uint8_t> px(100 * 100 * 4, 255);
    // Row 0 is the top of the picture, so rows 0 to 49 are its upper half; the + 3 picks each
    // pixel's alpha byte.
    for (int y = 0; y < 50; ++y)
        for (int x = 50; x < 100; ++x)
            px[(y * 100 + x) * 4 + 3] = 0;
    Object& o = object("box", {0, 0});
    o.addComponent<render::SpriteRenderer>()->sprite = render::Sprite::fromPixels("L", 100, 100, px);
    o.addComponent<PolygonCollider2D>();
    // The sprite is one unit wide around the object, so its quarters are centred 0.25 from each
    // axis. An outline with y left pointing down would put the gap at (0.25, -0.25) instead.
    EXPECT_EQ(physics::objectsAtPoint({-0.25f, 0.25f}).size(),
              1u); // top-left arm
    EXPECT_EQ(physics::objectsAtPoint({0.25f, -0.25f}).size(),
              1u);                                                // bottom-right arm
    EXPECT_TRUE(physics::objectsAtPoint({0.25f, 0.25f}).empty()); // the cut-out corner
}

TEST_F(PhysicsTest, ConcavePolygonPointsCollideAsTheirShape)
{
    // The cup is 4 wide and 3 high, with walls and floor 0.5 thick. Filled in as a convex hull it
    // would hold the ball on top at 3.3; as its true shape it lets the ball down to 0.5 + 0.3 =
    // 0.8.
    Object& cup = object("cup", {0, 0});
    cup.addComponent<PolygonCollider2D>()->setPoints(
        {{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}});
    Object& ball = object("ball", {0, 4});
    ball.addComponent<CircleCollider2D>()->setRadius(0.3f);
    auto* rb = body(ball);
    steps(150);
    EXPECT_NEAR(rb->position().y, 0.8f, 0.05f); // inside the cup, on its floor
    EXPECT_NEAR(rb->position().x, 0, 0.05f);
}

TEST_F(PhysicsTest, SceneTypesAreRegisteredWithTheirFields)
{
    const auto* joint = reflect::findType("WheelJoint2D");
    ASSERT_NE(joint, nullptr);
    // The failing name is printed, since a null field alone would not tell which lookup missed.
    for (const char* f : {"connectedBody", "anchor", "connectedAnchor", "useMotor", "motorSpeed", "maxMotorTorque",
                          "frequency", "dampingRatio", "angle"})
        EXPECT_NE(joint->field(f), nullptr) << f;
    const auto* box = reflect::findType("BoxCollider2D");
    ASSERT_NE(box, nullptr);
    for (const char* f : {"isTrigger", "offset", "size", "friction", "bounciness"})
        EXPECT_NE(box->field(f), nullptr) << f;
}

// Outlines are split once per process and the pieces reused: a reused split must be exactly a fresh one,
// and a collider whose outline or offset changed must not get the pieces of its old outline.
TEST_F(PhysicsTest, PolygonPiecesAreTheSplitOfTheirOwnOutline)
{
    const Polygon cupPoints{{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}};
    const Polygon zigzag{{0, 0}, {4, 0}, {4, 1}, {3, 2}, {2, 1}, {1, 2}, {0, 1}};
    // Corner lists are compared exactly and in order, so even a rounding difference between a
    // reused and a fresh split shows.
    auto corners = [](const std::vector<ShapePiece>& pieces) {
        std::vector<Polygon> out;
        for (const ShapePiece& p : pieces)
            out.push_back(p.corners);
        return out;
    };
    // The expected pieces come from moving the outline first and splitting it afterwards, so the
    // offset is part of what gets split.
    auto shifted = [](Polygon p, Vec2 by) {
        for (Vec2& v : p)
            v += by;
        return p;
    };
    Object& a = object("a", {0, 0});
    Object& b = object("b", {5, 0});
    auto* first = a.addComponent<PolygonCollider2D>();
    auto* second = b.addComponent<PolygonCollider2D>();
    first->setPoints(cupPoints);
    second->setPoints(cupPoints);
    // Split directly, without a collider, as the reference for both. The size check that follows
    // makes sure the outline really needs splitting.
    const std::vector<Polygon> fresh = convexPieces(cupPoints, 8);
    ASSERT_GT(fresh.size(), 1u);
    EXPECT_EQ(corners(first->pieces()), fresh);
    EXPECT_EQ(corners(second->pieces()), fresh); // the reused split

    // Only second changes from here on; first is checked once more below to show that it keeps its
    // own pieces.
    second->setPoints(zigzag);
    EXPECT_EQ(corners(second->pieces()), convexPieces(zigzag, 8));
    second->setOffset({0.5f, -1});
    EXPECT_EQ(corners(second->pieces()), convexPieces(shifted(zigzag, {0.5f, -1}), 8));
    EXPECT_EQ(corners(first->pieces()), fresh);

    // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5). The pieces are asked for
    // twice because an empty result must also come out empty on a repeated call.
    second->setPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}}); // crosses itself: no pieces, as before
    EXPECT_TRUE(second->pieces().empty());
    EXPECT_TRUE(second->pieces().empty());
}
