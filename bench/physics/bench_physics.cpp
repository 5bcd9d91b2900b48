// Physics steps of a level-sized scene: the truck, a 200-unit hilly track, 30
// enemy cars driving, 100 coin triggers and 10 boxes of 6 pieces. Goal: a step
// within 0.2 ms, and at most 1.10 times what Box2D alone takes for the same world.
//
// BM_Box2dAlone steps a copy of the settled level made in Box2D alone (every body,
// fixture and wheel joint copied from ours, velocities included): the floor our
// engine layer is measured against. The program ends by printing our step as a
// ratio of it (CPU time, median of 5 alternating runs of 1,000 steps).
//
// BM_LevelStep is the level as it plays: the boxes whole (their pieces inactive
// until a box breaks). BM_LevelStepAllBoxesBroken is the worst case: all 60
// pieces loose on the track at once.
//
//   bench_physics --benchmark_filter=Level
//   valgrind --tool=callgrind bench_physics --steps=500   (instructions per
//   step: total / steps; --box2d-steps=500 for Box2D alone, and --steps=0 for
//   the fixed cost of building and settling, to subtract from both)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include <algorithm>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/space.h"

using namespace physics;
using core::Object;
using core::Vec2;

namespace {

constexpr float kTrackLength = 200;

float groundAt(float x) { return std::sin(x * 0.35f) * 0.8f + std::sin(x * 0.11f) * 1.2f; }

void vehicle(core::World& w, const std::string& name, Vec2 at, float motorDegrees)
{
    Object& chassis = w.createObject(name);
    chassis.transform().setPosition(at);
    chassis.addComponent<BoxCollider2D>()->setSize({2.2f, 0.6f});
    chassis.addComponent<Rigidbody2D>()->setMass(4);
    for (float side : {-0.85f, 0.85f}) {
        Object& wheel = w.createObject(side < 0 ? "back" : "front", &chassis);
        wheel.transform().setLocalPosition({side, -0.5f});
        wheel.addComponent<CircleCollider2D>()->setRadius(0.4f);
        auto* rb = wheel.addComponent<Rigidbody2D>();
        auto* joint = chassis.addComponent<WheelJoint2D>();
        joint->connectedBody = rb;
        joint->anchor = {side, -0.5f};
        joint->setFrequency(4);
        joint->setMotor({motorDegrees, 300});
        joint->setUseMotor(true);
    }
    // The race and roll sensors the game's vehicles carry.
    Object& sensor = w.createObject("pathCollider", &chassis);
    sensor.transform().setLocalPosition({0, 0.5f});
    auto* box = sensor.addComponent<BoxCollider2D>();
    box->setSize({0.6f, 0.4f});
    box->setTrigger(true);
}

void buildLevel(core::World& w, bool boxesBroken)
{
    Object& track = w.createObject("Track");
    track.setTag("map");
    Polygon points{{0, -6}, {kTrackLength, -6}};
    for (float x = kTrackLength; x >= 0; x -= 1)
        points.push_back({x, groundAt(x)});
    track.addComponent<PolygonCollider2D>()->setPoints(points);
    for (float x : {0.0f, kTrackLength}) {
        Object& wall = w.createObject("Wall");
        wall.transform().setPosition({x, 5});
        wall.addComponent<BoxCollider2D>()->setSize({1, 20});
    }
    vehicle(w, "Truck", {5, groundAt(5) + 1.5f}, -720);
    for (int i = 0; i < 30; ++i) {
        float x = 12 + static_cast<float>(i) * 6;
        vehicle(w, "EnemyCar", {x, groundAt(x) + 1.5f}, -360.0f - static_cast<float>(i % 3) * 30.0f);
    }
    for (int i = 0; i < 100; ++i) {
        float x = 3 + static_cast<float>(i) * 1.9f;
        Object& coin = w.createObject("Coin");
        coin.transform().setPosition({x, groundAt(x) + 1.2f});
        auto* c = coin.addComponent<CircleCollider2D>();
        c->setRadius(0.3f);
        c->setTrigger(true);
    }
    for (int i = 0; i < 10; ++i) {
        float x = 15 + static_cast<float>(i) * 18;
        Object& crate = w.createObject("Box");
        crate.setTag("box");
        crate.transform().setPosition({x, groundAt(x) + 1.2f});
        auto* shell = crate.addComponent<PolygonCollider2D>();
        shell->setPoints({{-0.6f, -0.6f}, {0.6f, -0.6f}, {0.6f, 0.6f}, {-0.6f, 0.6f}});
        shell->setTrigger(true);
        for (int p = 0; p < 6; ++p) {
            Object& piece = w.createObject("piece", &crate);
            piece.transform().setLocalPosition(
                {-0.3f + 0.6f * static_cast<float>(p % 2), -0.4f + 0.4f * static_cast<float>(p / 2)});
            piece.addComponent<BoxCollider2D>()->setSize({0.55f, 0.35f});
            piece.addComponent<Rigidbody2D>()->setMass(0.2f);
            piece.setActive(boxesBroken);
        }
    }
}

// The same world in Box2D alone: every body, fixture and wheel joint of ours, as they are now.
std::unique_ptr<b2World> copyWorld(b2World& from)
{
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetContinuousPhysics(from.GetContinuousPhysics());
    std::unordered_map<const b2Body*, b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        def.fixedRotation = b->IsFixedRotation();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
        bodies[b] = copy;
    }
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_wheelJoint)
            continue;
        auto* w = static_cast<b2WheelJoint*>(j);
        b2WheelJointDef def;
        def.bodyA = bodies[w->GetBodyA()];
        def.bodyB = bodies[w->GetBodyB()];
        def.localAnchorA = w->GetLocalAnchorA();
        def.localAnchorB = w->GetLocalAnchorB();
        def.localAxisA = w->GetLocalAxisA();
        def.collideConnected = w->GetCollideConnected();
        def.enableMotor = w->IsMotorEnabled();
        def.motorSpeed = w->GetMotorSpeed();
        def.maxMotorTorque = w->GetMaxMotorTorque();
        def.stiffness = w->GetStiffness();
        def.damping = w->GetDamping();
        to->CreateJoint(&def);
    }
    return to;
}

struct Level {
    core::Engine engine;
    explicit Level(bool boxesBroken)
    {
        registerTypes();
        install(engine);
        buildLevel(engine.world(), boxesBroken);
        for (int i = 0; i < 100; ++i) // settle on the track
            engine.frame(core::Time::kFixedDeltaTime);
    }
};

void stepBox2d(b2World& w) { w.Step(core::Time::kFixedDeltaTime, 8, 3); }

void BM_Box2dAlone(benchmark::State& state, bool boxesBroken)
{
    Level level(boxesBroken);
    std::unique_ptr<b2World> alone = copyWorld(Space::get().world());
    for (auto _ : state)
        stepBox2d(*alone);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Box2dAlone, Level, false)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Ours and Box2D alone from the same settled level, 1,000 steps each, five times alternating.
void printRatio()
{
    std::vector<double> ratios;
    double oursBest = 1e9, aloneBest = 1e9;
    for (int run = 0; run < 5; ++run) {
        Level level(false);
        std::unique_ptr<b2World> alone = copyWorld(Space::get().world());
        double t0 = cpuSeconds();
        for (int s = 0; s < 1000; ++s)
            level.engine.frame(core::Time::kFixedDeltaTime);
        const double ours = cpuSeconds() - t0;
        t0 = cpuSeconds();
        for (int s = 0; s < 1000; ++s)
            stepBox2d(*alone);
        const double box2d = cpuSeconds() - t0;
        ratios.push_back(ours / box2d);
        oursBest = std::min(oursBest, ours);
        aloneBest = std::min(aloneBest, box2d);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("level step: ours %.1f us, Box2D alone %.1f us (best of 5); ours / Box2D alone = %.3f (median of 5)\n",
                oursBest * 1e3, aloneBest * 1e3, ratios[2]);
}

void BM_LevelStep(benchmark::State& state, bool boxesBroken)
{
    core::Engine engine;
    registerTypes();
    install(engine);
    buildLevel(engine.world(), boxesBroken);
    for (int i = 0; i < 100; ++i) // settle on the track
        engine.frame(core::Time::kFixedDeltaTime);
    for (auto _ : state)
        engine.frame(core::Time::kFixedDeltaTime); // exactly one physics step, plus
                                                   // the drawn-pose pass
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_LevelStep, Level, false)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);
BENCHMARK_CAPTURE(BM_LevelStep, LevelAllBoxesBroken, true)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1000)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    // --steps=N: run N steps outside Google Benchmark (for callgrind), after the
    // same settling.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--box2d-steps=", 14) == 0) {
            Level level(false);
            std::unique_ptr<b2World> alone = copyWorld(Space::get().world());
            const int steps = std::atoi(argv[i] + 14);
            for (int s = 0; s < steps; ++s)
                stepBox2d(*alone);
            return 0;
        }
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--steps=", 8) == 0) {
            core::Engine engine;
            registerTypes();
            install(engine);
            buildLevel(engine.world(), false);
            for (int s = 0; s < 100; ++s)
                engine.frame(core::Time::kFixedDeltaTime);
            int steps = std::atoi(argv[i] + 8);
            std::unique_ptr<b2World> alone = copyWorld(Space::get().world()); // the same fixed cost as --box2d-steps
            for (int s = 0; s < steps; ++s)
                engine.frame(core::Time::kFixedDeltaTime);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio();
    return 0;
}
