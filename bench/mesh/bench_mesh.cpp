// A waving picture of 20 x 20 vertices: bending the grid (the step) and handing it to the draw list, the
// per-frame CPU work of the mesh. Goal: at most 50 us a frame. For reference, the same mesh in a whole
// headless frame rasterised by the software renderer (320 x 180, the mesh filling a third of it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/anim/anim.h"
#include "platform/anim/waving_mesh.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/draw_list.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"

namespace {

struct Scene {
    core::Engine engine;
    std::unique_ptr<render::Display> display;
    anim::WavingMesh* mesh = nullptr;

    explicit Scene(bool withDisplay, int vertices)
    {
        if (withDisplay)
            display = std::make_unique<render::Display>(
                render::DisplayOptions{.width = 320, .height = 180, .headless = true});
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/platform/anim/testdata/sprites");
        render::registerTypes();
        anim::registerTypes();
        anim::install(engine);
        if (withDisplay)
            render::install(engine);
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<render::Camera>();
        core::Object& flag = engine.world().createObject("Flag");
        flag.transform().setLocalScale({4, 4, 1});
        mesh = flag.addComponent<anim::WavingMesh>();
        mesh->sprite = render::sprites().get("arrow_1");
        mesh->divisionsX = mesh->divisionsY = vertices - 1;
        mesh->staticSide = anim::StaticSide::Left;
        engine.frame(1.0f / 60);
    }
};

void stepAndDraw(benchmark::State& state)
{
    Scene scene(false, static_cast<int>(state.range(0)));
    render::DrawList list;
    for (auto _ : state) {
        scene.mesh->step(1.0f / 60);
        list.clear();
        scene.mesh->draw(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(scene.mesh->localVertices().size());
}

void rasterisedFrame(benchmark::State& state)
{
    Scene scene(true, static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.engine.frame(1.0f / 60); // anim steps the mesh, render draws it
}

BENCHMARK(stepAndDraw)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(rasterisedFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
