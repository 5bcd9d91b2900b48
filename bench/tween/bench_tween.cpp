// One frame's tween pass over N running tweens (ping-pong forever, so none ends). Goal: at most 100 ns
// per tween per frame; the "per_tween" counter is that figure in seconds (shown as e.g. "40n").
// fadeImages: 1,000 UI images fading through the colour adapter (their renderer alpha).
#include <benchmark/benchmark.h>

#include "platform/anim/anim.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace {

enum class Kind { Move, MoveChild, Scale, Rotate, ValueWithCallback, FadeImage };

void run(benchmark::State& state, Kind kind)
{
    const int count = static_cast<int>(state.range(0));
    core::Engine engine;
    tween::install(engine);
    anim::registerTypes(); // the colour adapters of the engine's renderers
    core::Object& parent = engine.world().createObject("Parent");
    float sink = 0;
    for (int i = 0; i < count; ++i) {
        core::Object& o = engine.world().createObject("T", kind == Kind::MoveChild ? &parent : nullptr);
        float d = 0.5f + static_cast<float>(i % 17) * 0.1f;
        switch (kind) {
        case Kind::Move:
        case Kind::MoveChild: tween::moveTo(o, {5, 3, 0}, d).loop(tween::Loop::PingPong); break;
        case Kind::Scale: tween::scaleTo(o, {2, 2, 1}, d).ease(tween::Ease::spring).loop(tween::Loop::Loop); break;
        case Kind::Rotate: tween::rotateToZ(o, 90, d).loop(tween::Loop::PingPong); break;
        case Kind::ValueWithCallback:
            tween::value(o, 0, 1, d).ease(tween::Ease::linear).loop(tween::Loop::PingPong).onUpdate([&sink](float v) {
                sink += v;
            });
            break;
        case Kind::FadeImage:
            o.addComponent<ui::Image>();
            tween::fadeTo(o, 0, d).ease(tween::Ease::linear).loop(tween::Loop::PingPong);
            break;
        }
    }
    engine.frame(1.0f / 60); // past the frame they were made in
    for (auto _ : state)
        engine.frame(1.0f / 60); // an otherwise empty world: the frame is the tween pass
    benchmark::DoNotOptimize(sink);
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void moveRoot(benchmark::State& s) { run(s, Kind::Move); }
void moveChild(benchmark::State& s) { run(s, Kind::MoveChild); }
void scale(benchmark::State& s) { run(s, Kind::Scale); }
void rotate(benchmark::State& s) { run(s, Kind::Rotate); }
void valueCallback(benchmark::State& s) { run(s, Kind::ValueWithCallback); }
void fadeImages(benchmark::State& s) { run(s, Kind::FadeImage); }

BENCHMARK(moveRoot)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(moveChild)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(scale)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(rotate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(valueCallback)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(fadeImages)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
