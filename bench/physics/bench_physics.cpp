// Physics steps of a level-sized scene: the truck, a 200-unit hilly track, 30
// enemy cars driving, 100 coin triggers and 10 boxes of 6 pieces. Goal: a step
// within 0.2 ms.
//
// BM_LevelStep is the level as it plays: the boxes whole (their pieces inactive
// until a box breaks). BM_LevelStepAllBoxesBroken is the worst case: all 60
// pieces loose on the track at once.
//
//   bench_physics --benchmark_filter=Level
//   valgrind --tool=callgrind bench_physics --steps=500   (instructions per
//   step: total / steps)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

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
        if (std::strncmp(argv[i], "--steps=", 8) == 0) {
            core::Engine engine;
            registerTypes();
            install(engine);
            buildLevel(engine.world(), false);
            for (int s = 0; s < 100; ++s)
                engine.frame(core::Time::kFixedDeltaTime);
            int steps = std::atoi(argv[i] + 8);
            for (int s = 0; s < steps; ++s)
                engine.frame(core::Time::kFixedDeltaTime);
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
