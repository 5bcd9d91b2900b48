// A selection-screen-sized interface: a grid of image buttons (default 20 x 20 = 400) under one canvas.
// Each frame the event system hit-tests every pointer against it and the canvas builds its draw list.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui.h"

namespace {

// Owns the engine whose world holds the buttons, so it must live as long as the loop that measures
// them. The benchmarks build it before their loops, which keeps the setup out of the timing.
struct Grid {
    core::Engine engine;
    explicit Grid(int side)
    {
        ui::registerTypes();
        core::Object& canvas = engine.world().createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Names count row by row from 1: with side 20, x = 3 and y = 2 give "44".
                core::Object& b = engine.world().createObject(std::to_string(y * side + x + 1), &canvas);
                auto* r = b.addComponent<ui::Rect>();
                // Anchors are fractions of the parent: with side 20, column 3 runs from 0.15 to
                // 0.2. The cast matters, as x / side in integers would be 0 for each column.
                r->anchorMin = {x / float(side), y / float(side)};
                r->anchorMax = {(x + 1) / float(side), (y + 1) / float(side)};
                r->sizeDelta = {-4, -4};
                b.addComponent<ui::Image>();
                b.addComponent<ui::Button>();
            }
    }
};

void BM_RaycastUi(benchmark::State& state)
{
    Grid grid(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ui::raycastUi({3, 717})); // bottom-left: the first button, found last
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastUi)->Arg(10)->Arg(20);

void BM_TapFrame(benchmark::State& state)
{
    Grid grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // One iteration is a whole tap, a press and then a release at the same spot, so the next
        // starts with the pointer up. Items count taps, not process() calls.
        ui::EventSystem::process({{0, {640, 360}, true, false}});
        ui::EventSystem::process({{0, {640, 360}, false, true}});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapFrame)->Arg(20);

void BM_CanvasDrawList(benchmark::State& state)
{
    Grid grid(static_cast<int>(state.range(0)));
    render::DrawList list;
    for (auto _ : state) {
        list.clear();
        render::collectDrawables(list);
        benchmark::DoNotOptimize(list.size());
    }
    // Counts buttons, not frames: side 20 gives 400 items per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_CanvasDrawList)->Arg(20);

} // namespace

BENCHMARK_MAIN();
