// One engine frame with N ambient animators on screen, nothing else in the world. Goal: 100 tween-driven
// animators under 0.1 ms a frame. "TweenHelpers" are the tween-on-enable helpers (MoveHelperGen,
// RotateHelper, ScaleHelper2 in turn, ping-pong forever) plus a guiding arrow every tenth; "EveryFrame" are
// the animators that move their object in their own update (Pulsate, Floating, RotateFlareHolder).
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/routine/routine.h"
#include "platform/tween/tween.h"
#include "services/common/ambient.h"
#include "services/common/arrow_animate.h"
#include "services/common/common.h"
#include "services/common/tween_helpers.h"

namespace {

using namespace services::common;

void tweenHelpers(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    core::Engine engine;
    routine::install(engine);
    tween::install(engine);
    core::World& world = engine.world();
    core::Object& target = world.createObject("Target");
    target.transform().setPosition({3, 1, 0});
    for (int i = 0; i < count; ++i) {
        core::Object& o = world.createObject("Animated");
        o.setActive(false);
        if (i % 10 == 9) {
            core::Object& arrow = world.createObject("Arrow");
            auto* a = o.addComponent<ArrowAnimate>();
            a->Arrow = &arrow;
            a->moveToObj = &target;
            a->isAnimate = true;
            a->isOnUpdate = true; // the costlier form: checked every frame
        } else {
            TweenOnEnable* h = nullptr;
            switch (i % 3) {
            case 0: h = o.addComponent<MoveHelperGen>(); break;
            case 1: h = o.addComponent<RotateHelper>(); break;
            default: h = o.addComponent<ScaleHelper2>(); break;
            }
            h->FinalScale = {2, 1, 1};
            h->loopType = LoopType::pingPong;
            h->time = 0.5f + static_cast<float>(i % 7) * 0.1f;
        }
        o.setActive(true);
    }
    engine.frame(1.0f / 60);
    for (auto _ : state)
        engine.frame(1.0f / 60);
}

void everyFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    core::Engine engine;
    routine::install(engine);
    tween::install(engine);
    core::World& world = engine.world();
    for (int i = 0; i < count; ++i) {
        core::Object& o = world.createObject("Animated");
        switch (i % 3) {
        case 0: o.addComponent<Pulsate>(); break;
        case 1: o.addComponent<Floating>(); break;
        default: o.addComponent<RotateFlareHolder>(); break;
        }
    }
    engine.frame(1.0f / 60);
    for (auto _ : state)
        engine.frame(1.0f / 60);
}

BENCHMARK(tweenHelpers)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(everyFrame)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(tweenHelpers)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
