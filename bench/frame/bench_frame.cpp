// Frame cost of a busy screen: 2,000 world sprites under a canvas of 200 widgets (100 buttons with an
// image, 100 texts), headless. Three figures: the draw-list work for the sprites alone (collect, sort,
// cull, vertex batches; the goal is under 0.5 ms), a whole engine frame without rasterising (every
// module's update, the canvas and the draw list), and the same frame rasterised by the software renderer.
//
//   cmake --build build/<you> --target bench_frame && build/<you>/bench/frame/bench_frame
//   valgrind --tool=callgrind build/<you>/bench/frame/bench_frame --benchmark_filter=Sprites2000
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/anim/anim.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"

namespace {
// prefix + number, formatted: joining std::strings here trips a false -Wrestrict in GCC 12 -O3.
std::string numbered(const char* prefix, int i)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%d", prefix, i);
    return text;
}

// Shipped vector sprites of the sizes a level shows (coins, crates, sparkles, wheels).
const char* const kSprites[] = {"coin", "crate", "sparkle", "truck01_wheel_back", "star_particle"};
const char* const kButtons[] = {"btn_play", "btn_home", "btn_pause", "btn_replay"};

struct Screen {
    core::Engine engine;
    std::unique_ptr<render::Display> display;
    core::Object* canvas = nullptr;

    explicit Screen(bool withDisplay)
    {
        if (withDisplay)
            display = std::make_unique<render::Display>(render::DisplayOptions{.headless = true});
        render::registerTypes();
        ui::registerTypes();
        anim::registerTypes();
        ui::install(engine);
        anim::install(engine);
        render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<render::Camera>();
        // 2,000 sprites on a grid a little wider than the view: about a fifth are culled.
        for (int i = 0; i < 2000; ++i) {
            core::Object& o = engine.world().createObject(numbered("S", i));
            o.transform().setPosition({-8.0f + static_cast<float>(i % 50) * 0.32f,
                                       -3.6f + static_cast<float>(i / 50) * 0.18f, static_cast<float>(i % 7) * 0.1f});
            o.transform().setLocalEulerAngles({0, 0, static_cast<float>(i % 360)});
            o.transform().setLocalScale({0.4f, 0.4f, 1});
            auto* r = o.addComponent<render::SpriteRenderer>();
            r->sprite = render::sprites().get(kSprites[i % 5]);
            r->sortingLayer = i % 5 == 0 ? "10" : "Default";
            r->orderInLayer = i % 4;
        }
        // 100 buttons in a 10 x 10 grid, each with a text label: 200 widgets.
        engine.world().beginBatch();
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<ui::Canvas>()->sortingLayer = "UI";
        for (int i = 0; i < 100; ++i) {
            core::Object& b = engine.world().createObject(numbered("B", i), canvas);
            auto* rect = b.addComponent<ui::Rect>();
            rect->anchoredPosition = {-560.0f + static_cast<float>(i % 10) * 124,
                                      -300.0f + static_cast<float>(i / 10) * 66};
            rect->sizeDelta = {60, 60};
            b.addComponent<ui::Image>()->sprite = render::sprites().get(kButtons[i % 4]);
            b.addComponent<ui::Button>();
            core::Object& label = engine.world().createObject("Label", &b);
            auto* lr = label.addComponent<ui::Rect>();
            lr->anchoredPosition = {0, -36};
            lr->sizeDelta = {110, 24};
            auto* t = label.addComponent<ui::Text>();
            t->setText(numbered("Level ", i + 1));
            t->fontSize = 20;
            t->raycastTarget = false;
        }
        engine.world().endBatch();
        engine.frame(1.0f / 60); // wake, rasterise and cache what the first frame needs
    }
};

void BM_Sprites2000DrawList(benchmark::State& state)
{
    Screen screen(false);
    screen.canvas->setActive(false);
    for (auto _ : state)
        render::renderFrame(false);
    state.counters["items"] = render::lastFrameStats().items;
    state.counters["culled"] = render::lastFrameStats().culled;
}
BENCHMARK(BM_Sprites2000DrawList)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutRasterising(benchmark::State& state)
{
    Screen screen(false);
    for (auto _ : state)
        screen.engine.frame(1.0f / 60);
    state.counters["items"] = render::lastFrameStats().items;
}
BENCHMARK(BM_FrameWithoutRasterising)->Unit(benchmark::kMicrosecond);

void BM_FrameSoftwareRasteriser(benchmark::State& state)
{
    Screen screen(true);
    for (auto _ : state)
        screen.engine.frame(1.0f / 60);
    state.counters["drawCalls"] = render::lastFrameStats().drawCalls;
}
BENCHMARK(BM_FrameSoftwareRasteriser)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
