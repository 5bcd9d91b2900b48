// Frame cost of the garage's wash stage: the real "TruckAssembling" scene for truck 7 with the sponge held
// over all 77 bubbles, so that every physics step rubs each of them (trigger stay, colour step). Measured:
// one engine frame (update, physics, routines, tweens, animators) plus the draw list without rasterising.
//   build/<you>/bench/garage/bench_garage
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/garage/assembly_manager.h"
#include "game/garage/garage.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/render/sprite_renderer.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void run(core::Engine& engine, float seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        engine.frame(kFrame);
}

void resetBubbles(core::Object& holder)
{
    for (core::Object* bubble : holder.children())
        if (auto* sprite = bubble->getComponent<render::SpriteRenderer>())
            sprite->color.a = 1;
}

void BM_WashFrameSpongeOver77Bubbles(benchmark::State& state)
{
    const auto prefsFile = std::filesystem::temp_directory_path() / "bench_garage.sqlite";
    std::filesystem::remove(prefsFile);
    prefs::open(prefsFile);
    prefs::store().setInt("TruckNumber", 7);
    {
        core::Engine engine;
        render::registerTypes();
        physics::registerTypes();
        input::registerTypes();
        ui::registerTypes();
        audio::registerTypes();
        anim::registerTypes();
        game::garage::registerTypes();
        scene::install(engine);
        physics::install(engine);
        input::install(engine);
        ui::install(engine);
        routine::install(engine);
        tween::install(engine);
        audio::install(engine, audio::Output::Silent);
        anim::install(engine);
        if (!engine.loadSceneNow("TruckAssembling")) {
            state.SkipWithError("no TruckAssembling scene");
            return;
        }
        auto* manager = game::AssemblyManager::Instance.get();
        manager->ClickNext1();
        run(engine, 2.5f);
        for (int i = 0; i < 75; ++i)
            manager->SoapCounter(); // the soap stage ends: the sponge takes over
        run(engine, 0.7f);
        core::Object* sponge = engine.world().find("sponge");
        core::Object* holder = engine.world().find("Base/Trucks/Truck7/Bubbles");
        // Held over the truck's middle, wide enough to cover every bubble.
        sponge->transform().setPosition({-0.5f, 2, 0});
        sponge->getComponent<physics::BoxCollider2D>()->setSize({6, 4});
        sponge->getComponent<physics::BoxCollider2D>()->setOffset({0, -1.6f});
        int frames = 0;
        for (auto _ : state) {
            if (++frames % 150 == 0) { // never faint enough to count, so every bubble stays in play
                state.PauseTiming();
                resetBubbles(*holder);
                state.ResumeTiming();
            }
            engine.frame(kFrame);
            render::renderFrame(false);
        }
        state.counters["bubbles"] = static_cast<double>(holder->childCount());
        state.counters["rubbed"] = manager->dustCount();
        // Below 1 when the sponge really rubbed during the timed frames.
        state.counters["alpha0"] = holder->child(0)->getComponent<render::SpriteRenderer>()->color.a;
        state.counters["drawItems"] = render::lastFrameStats().items;
        engine.world().clear();
    }
    std::filesystem::remove(prefsFile);
}
BENCHMARK(BM_WashFrameSpongeOver77Bubbles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
