// Cost of the busiest driving level ("Level16": the most enemy cars, crates and the steepest hills) with
// truck 7 driving forward: one engine frame (update, physics with the truck, rival, triggers and coins,
// routines, tweens, animators, the camera) plus building the draw list without rasterising; and loading
// the level scene (twenty trucks from templates, two themed tracks, coins, canvas).
//   build/<you>/bench/driving/bench_driving
// Goals: a frame under 0.5 ms, a level load under 30 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/modules.h"

#include "game/driving/car_controller.h"
#include "game/driving/driving.h"
#include "game/driving/game_manager.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kLevel = "Level16";

struct Game {
    std::filesystem::path prefsFile = std::filesystem::temp_directory_path() / "bench_driving.sqlite";
    core::Engine engine;

    Game()
    {
        std::filesystem::remove(prefsFile);
        prefs::open(prefsFile);
        prefs::store().setInt("TruckNumber", 7);
        prefs::store().setInt("LevelNumber", 16);
        core::setLogSink([](std::string_view) {}); // the vibration log line on every crush
        app::registerAllTypes();
        app::installModules(engine, true); // the game's frame; the Draw hook builds the list only
    }
    ~Game()
    {
        engine.world().clear();
        core::time().timeScale = 1;
        std::filesystem::remove(prefsFile);
    }
    bool start()
    {
        core::time().timeScale = 1;
        if (!engine.loadSceneNow(kLevel))
            return false;
        engine.frame(kFrame);
        if (auto* gm = game::GameManager::instance.get())
            gm->Forward();
        return true;
    }
};

void BM_Level16FrameDriving(benchmark::State& state)
{
    Game game;
    if (!game.start()) {
        state.SkipWithError("no Level16 scene");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        // Twenty seconds of the race, then the same again from the start (the finish stops the truck).
        if (++frames % 1200 == 0) {
            state.PauseTiming();
            game.start();
            state.ResumeTiming();
        }
        game.engine.frame(kFrame);
    }
    if (auto* car = game::CarController::instance.get())
        state.counters["truckX"] = car->transform().position().x;
    state.counters["drawItems"] = render::lastFrameStats().items;
    state.counters["objects"] = static_cast<double>(game.engine.world().objectCount());
}
BENCHMARK(BM_Level16FrameDriving)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_Level16Load(benchmark::State& state)
{
    Game game;
    for (auto _ : state) {
        if (!game.engine.loadSceneNow(kLevel)) {
            state.SkipWithError("no Level16 scene");
            return;
        }
    }
    state.counters["objects"] = static_cast<double>(game.engine.world().objectCount());
}
BENCHMARK(BM_Level16Load)->Unit(benchmark::kMillisecond);

// The first frame after a load: the chosen truck, tracks and ground start, colliders and the ground's
// pieces are built.
void BM_Level16LoadAndFirstFrame(benchmark::State& state)
{
    Game game;
    for (auto _ : state) {
        if (!game.engine.loadSceneNow(kLevel)) {
            state.SkipWithError("no Level16 scene");
            return;
        }
        game.engine.frame(kFrame);
    }
}
BENCHMARK(BM_Level16LoadAndFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
