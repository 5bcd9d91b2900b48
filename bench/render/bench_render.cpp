// Frame cost of a scene of 2,000 sprites: the draw-list work (collect, sort, cull, vertex batches) on its
// own, and the whole headless frame with the software rasteriser for reference.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"

namespace {
const char* const kSprites[] = {"halves", "green_dot", "white_square"};

// 2,000 sprites on a grid a little wider than the view (about a fifth fall outside and are culled),
// across three layers and orders.
struct Scene {
    core::Engine engine;
    std::unique_ptr<render::Display> display;

    explicit Scene(bool withDisplay, int count = 2000)
    {
        if (withDisplay)
            display = std::make_unique<render::Display>(render::DisplayOptions{.headless = true});
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/render/testdata");
        render::setSortingLayers({"Background", "Default", "10", "13", "UI", "Particle"});
        render::registerTypes();
        render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<render::Camera>();
        for (int i = 0; i < count; ++i) {
            std::string name = std::to_string(i);
            name.insert(0, 1, 'S'); // not "S" + ...: GCC 12 -O3 warns falsely (-Wrestrict) there
            core::Object& o = engine.world().createObject(std::move(name));
            o.transform().setPosition({-8.0f + static_cast<float>(i % 50) * 0.32f,
                                       -3.6f + static_cast<float>(i / 50) * 0.18f, static_cast<float>(i % 7) * 0.1f});
            o.transform().setLocalEulerAngles({0, 0, static_cast<float>(i % 360)});
            o.transform().setLocalScale({0.3f, 0.3f, 1});
            auto* r = o.addComponent<render::SpriteRenderer>();
            r->sprite = render::sprites().get(kSprites[i % 3]);
            r->sortingLayer = i % 5 == 0 ? "10" : "Default";
            r->orderInLayer = i % 4;
        }
    }
};

void BM_DrawListCollectAndSort(benchmark::State& state)
{
    Scene scene(false);
    render::DrawList list;
    for (auto _ : state) {
        list.clear();
        render::collectDrawables(list);
        list.sort();
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawListCollectAndSort)->Unit(benchmark::kMicrosecond);

// Everything the renderer does but rasterise: collect, sort, cull and build the vertex batches.
void BM_DrawListWithoutRasterising(benchmark::State& state)
{
    Scene scene(false);
    for (auto _ : state)
        render::renderFrame(false);
    state.counters["items"] = render::lastFrameStats().items;
    state.counters["culled"] = render::lastFrameStats().culled;
    state.counters["triangles"] = render::lastFrameStats().triangles;
}
BENCHMARK(BM_DrawListWithoutRasterising)->Unit(benchmark::kMicrosecond);

// A whole engine frame, moving every sprite (update of transforms) and drawing headless in software.
void BM_HeadlessFrameSoftwareRasteriser(benchmark::State& state)
{
    Scene scene(true);
    float t = 0;
    core::Object* first = scene.engine.world().find("S0");
    for (auto _ : state) {
        t += 0.01f;
        first->transform().setLocalEulerAngles({0, 0, t});
        scene.engine.frame(1.0f / 60);
    }
    state.counters["drawCalls"] = render::lastFrameStats().drawCalls;
}
BENCHMARK(BM_HeadlessFrameSoftwareRasteriser)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
