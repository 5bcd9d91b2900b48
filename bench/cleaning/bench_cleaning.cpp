// Frame cost while rubbing in the Workshop's cleaning activities: the real scene with its first tool held
// and swept to and fro over its dirt by an injected finger, so every frame is a drag event that rubs.
// Measured: one engine frame (input, update, routines, tweens, animators, the event system's drag) plus
// the draw list without rasterising. The dirt is put back now and then, so the step never completes.
//   build/<you>/bench/cleaning/bench_cleaning
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/scenes/modules.h"
#include "kit/cleaning/rub_core.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/call.h"
#include "platform/render/frame.h"
#include "platform/ui/view.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Case {
    const char* scene;
    const char* tool;
    std::vector<std::string> dirt; // swept between the first two; all put back
    const char* start;             // an operation that opens the cleaning phase, on "Manager", or null
};

void rubbing(benchmark::State& state, const Case& c)
{
    const auto prefsFile = std::filesystem::temp_directory_path() / "bench_cleaning.sqlite";
    std::filesystem::remove(prefsFile);
    prefs::open(prefsFile);
    {
        core::Engine engine;
        bench::installWithoutDisplay(engine);
        if (!engine.loadSceneNow(c.scene)) {
            state.SkipWithError("no such scene");
            return;
        }
        for (int i = 0; i < 150; ++i)
            engine.frame(kFrame);
        if (c.start)
            reflect::sendMessage(*engine.world().find("Manager"), c.start);
        for (int i = 0; i < 60; ++i)
            engine.frame(kFrame);
        std::vector<core::Object*> dirt;
        for (const auto& d : c.dirt)
            dirt.push_back(engine.world().find(d));
        core::Object* tool = engine.world().find(c.tool);
        if (!tool || dirt.size() < 2 || !dirt[0] || !dirt[1]) {
            state.SkipWithError("scene pieces missing");
            return;
        }
        auto screen = [](core::Object& o) { return ui::detail::worldToScreen(o.transform().position()); };
        const core::Vec2 a = screen(*dirt[0]), b = screen(*dirt[1]);
        input::injectPointerDown(1, screen(*tool));
        engine.frame(kFrame);
        for (int i = 1; i <= 10; ++i) {
            input::injectPointerMove(1, screen(*tool) + (a - screen(*tool)) * (static_cast<float>(i) / 10));
            engine.frame(kFrame);
        }
        int frames = 0;
        for (auto _ : state) {
            if (++frames % 60 == 0) {
                state.PauseTiming();
                for (core::Object* d : dirt)
                    if (d)
                        kit::cleaning::setAlphaOf(*d, 1);
                state.ResumeTiming();
            }
            const float t = static_cast<float>(frames % 20) / 20;
            input::injectPointerMove(1, a + (b - a) * (t < 0.5f ? 2 * t : 2 - 2 * t));
            engine.frame(kFrame);
            render::renderFrame(false);
        }
        state.counters["drawItems"] = render::lastFrameStats().items;
        state.counters["toolActive"] = tool->activeInHierarchy() ? 1 : 0;
        // Above 0 when the timed frames really rubbed (the bar shows the step's progress).
        if (core::Object* bar = engine.world().find("Canvas/Loader/Bar"))
            state.counters["bar"] = bar->transform().localScale().x;
        input::injectPointerUp(1, a);
        engine.frame(kFrame);
        engine.world().clear();
    }
    std::filesystem::remove(prefsFile);
}

void BM_GarageDusterOverDust(benchmark::State& state)
{
    rubbing(state, {"L3", "Canvas/Tools/0", {"Canvas/Dust0", "Canvas/Dust1", "Canvas/Dust2"}, "startCleaningProcess"});
}
void BM_DriverSpongeOverMud(benchmark::State& state)
{
    rubbing(state, {"L4", "Canvas/Sponge", {"Canvas/Mud0", "Canvas/Mud1", "Canvas/Mud2", "Canvas/Mud3"}, nullptr});
}
void BM_WashBrushOverMud(benchmark::State& state)
{
    rubbing(state, {"L6", "Canvas/Tray/0", {"Canvas/Mud0", "Canvas/Mud1", "Canvas/Mud2"}, nullptr});
}
BENCHMARK(BM_GarageDusterOverDust)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriverSpongeOverMud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WashBrushOverMud)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
