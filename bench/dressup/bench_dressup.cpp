// bench_dressup: the frame cost of the Workshop's decorating scene ("L13") while a prop is dragged. The
// wheels' page is open; a finger (an injected pointer) picks up a wheel and sweeps it between its slot and
// the truck every frame, as bench_scenes' engine runs it (every module, no Display: the game's code and
// the engine, not the software renderer). Prints the idle and the dragging average.
//
//   bench_dressup [frames]          measured frames each (default 600, after 60 of warm-up)
//   bench_dressup --drag-only N     only the drag, N frames, nothing printed but the verdict: for
//     instruction counts (valgrind --tool=callgrind, N = 100 and 400: the difference / 300 is one frame)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "bench/scenes/child.h"
#include "bench/scenes/modules.h"
#include "kit/dressup/dressup_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/frame.h"
#include "platform/ui/rect.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr double kGoalUs = 500;

double averageUs(core::Engine& engine, int frames, const std::function<void(int)>& before)
{
    long long total = 0;
    for (int f = 0; f < frames; ++f) {
        before(f);
        const long long start = bench::nowMicroseconds();
        engine.frame(kFrameSeconds);
        total += bench::nowMicroseconds() - start;
    }
    return static_cast<double>(total) / frames;
}

} // namespace

int main(int argc, char** argv)
{
    const bool dragOnly = argc > 2 && std::string(argv[1]) == "--drag-only";
    const char* count = dragOnly ? argv[2] : (argc > 1 ? argv[1] : "");
    const int frames = std::atoi(count) > 0 ? std::atoi(count) : 600;
    const auto prefsFile =
        std::filesystem::temp_directory_path() / ("bench_dressup_" + std::to_string(getpid()) + ".sqlite");
    prefs::open(prefsFile);
    core::setLogSink([](std::string_view) {});
    int code = 0;
    {
        core::Engine engine;
        bench::installWithoutDisplay(engine);
        if (!engine.loadSceneNow("L13")) {
            std::fprintf(stderr, "bench_dressup: L13 does not load\n");
            return 1;
        }
        for (int f = 0; f < 60; ++f)
            engine.frame(kFrameSeconds);
        auto* dress = kit::dressup::DressupManagerWOVideoAd::instance();
        if (!dress || dress->panel3PropsImg.empty() || dress->modelParts.size() < 2) {
            std::fprintf(stderr, "bench_dressup: L13 has no dress-up with prop slots\n");
            return 1;
        }
        dress->ShowPanel3Props(1);
        for (int f = 0; f < 30; ++f)
            engine.frame(kFrameSeconds);
        const double idle = dragOnly ? 0 : averageUs(engine, frames, [](int) {});

        core::Object* slot = dress->panel3PropsImg[0].get();
        core::Object* home = slot->parent();
        const core::Vec2 from = slot->getComponent<ui::Rect>()->screenCenter();
        const core::Vec2 to = dress->modelParts[1]->getComponent<ui::Rect>()->screenCenter();
        input::injectPointerDown(1, from);
        engine.frame(kFrameSeconds);
        input::injectPointerMove(1, from + core::Vec2{-30, 0});
        engine.frame(kFrameSeconds);
        const double dragging = averageUs(engine, frames, [&](int f) {
            const float t = 0.5f - 0.5f * std::cos(static_cast<float>(f) * 0.05f);
            input::injectPointerMove(1, from + (to - from) * t + core::Vec2{-30, 0});
        });
        const bool held = slot->parent() != home;
        input::injectPointerUp(1, from);
        engine.frame(kFrameSeconds);
        std::printf("L13, wheels page open: idle %.1f us a frame, dragging a wheel %.1f us a frame (%d frames each, "
                    "%d draw items; the wheel %s under the drag layer) - goal < %.0f us: %s\n",
                    idle, dragging, frames, render::lastFrameStats().items, held ? "was" : "was NOT", kGoalUs,
                    held && dragging < kGoalUs ? "met" : "not met");
        code = held ? 0 : 1;
        engine.world().clear();
    }
    std::filesystem::remove(prefsFile);
    return code;
}
