// bench_scenes: the frame-cost harness. For every scene of the build list that has a file: the first and
// a second (warm) load, the first frame (components start: colliders and bodies are built), the average
// frame afterwards (update, physics, routines, tweens, animators and the draw list, without rasterising),
// the draw items, and the peak memory of a fresh game process (headless Display, 1280x720) that runs only
// that scene. Then start-up to the first presented frame of the game (median of runs) and the peak
// memory of one process going through every scene.
//
//   bench_scenes [frames]            measured frames per scene (default 300, after 60 of warm-up)
//   bench_scenes --entry [ahead]     each scene entered in turn with a headless Display: load plus first
//     frame, rasterising included; `ahead`: its art asked for and its file parsed first, the workers let
//     finish (the waits before it)
//   bench_scenes --frames SCENE N [ahead]  only load SCENE (`ahead`: its file parsed first, as during the
//     wait before it) and run N frames (no Display), for instruction counts:
//     valgrind --tool=callgrind bench_scenes --frames Level1 100, then 400: the difference / 300 is the
//     instructions of one frame, steady on a noisy machine
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/options.h"
#include "bench/scenes/child.h"
#include "bench/scenes/modules.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/frame.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kWarmUpFrames = 60;
constexpr int kStartupRuns = 10;
constexpr int kMemoryFrames = 120;

// Goals.
constexpr double kStartupGoalMs = 150, kLoadGoalMs = 30, kFrameGoalUs = 500, kMemoryGoalMb = 80;

long peakKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmHWM:")
            status >> kb;
        status.ignore(1 << 16, '\n');
    }
    return kb;
}

double msSince(long long startUs) { return static_cast<double>(bench::nowMicroseconds() - startUs) / 1000.0; }

// Each process its own store: the measurements must not touch (or depend on) a saved game.
std::filesystem::path openScratchPrefs()
{
    auto file = std::filesystem::temp_directory_path() / ("bench_scenes_" + std::to_string(getpid()) + ".sqlite");
    prefs::open(file);
    return file;
}

int failedLoads = 0; // in this process
// Counts failed scene loads (shown by the measuring process; the children only count them) and drops
// the game's other log lines.
void quietLog(bool show)
{
    core::setLogSink([show](std::string_view line) {
        if (line.find("failed to load") != std::string_view::npos) {
            ++failedLoads;
            if (show)
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
    });
}

std::vector<std::string> builtScenes(const core::Engine& engine)
{
    std::vector<std::string> scenes;
    for (const std::string& name : engine.buildList())
        if (scene::sceneExists(name))
            scenes.push_back(name);
    return scenes;
}

// The game's start: every module with a headless Display, the first scene of the build list, one
// presented frame; prints the clock then.
int startupChild()
{
    const auto prefsFile = openScratchPrefs();
    quietLog(false);
    int code = 0;
    {
        core::Engine engine;
        app::registerAllTypes();
        app::Options options;
        options.headless = true;
        app::installAll(engine, options);
        const std::string first = engine.buildList().empty() ? "Splash" : engine.buildList().front();
        if (!engine.loadSceneNow(first)) {
            code = 1;
        } else {
            engine.frame(kFrameSeconds); // the Draw hook presents
            std::printf("%lld %d\n", bench::nowMicroseconds(), failedLoads);
            std::fflush(stdout);
        }
        engine.world().clear();
        app::shutdownAll();
    }
    std::filesystem::remove(prefsFile);
    return code;
}

// The game with a headless 1280x720 Display running the named scenes in turn; prints the peak memory (kB).
int memoryChild(const std::vector<std::string>& scenes)
{
    const auto prefsFile = openScratchPrefs();
    quietLog(false);
    {
        core::Engine engine;
        app::registerAllTypes();
        app::Options options;
        options.headless = true;
        app::installAll(engine, options);
        for (const std::string& name : scenes) {
            engine.loadSceneNow(name);
            for (int f = 0; f < kMemoryFrames; ++f)
                engine.frame(kFrameSeconds);
        }
        std::printf("%ld %d\n", peakKb(), failedLoads);
        std::fflush(stdout);
        engine.world().clear();
        app::shutdownAll();
    }
    std::filesystem::remove(prefsFile);
    return 0;
}

// Entering each scene of the build list in turn in the game with a headless 1280x720 Display: the load
// plus the first frame (rasterising included), each scene's art first asked for ahead (as the splash and
// the play button do during their waits) when `ahead`, the raster workers let finish (the wait), then
// entered. Prints one line a scene, then the worst.
int entryChild(bool ahead)
{
    const auto prefsFile = openScratchPrefs();
    quietLog(false);
    {
        core::Engine engine;
        app::registerAllTypes();
        app::Options options;
        options.headless = true;
        app::installAll(engine, options);
        double worst = 0;
        std::string worstScene;
        for (const std::string& name : builtScenes(engine)) {
            if (ahead) { // as the game does during the wait before it: its art made, its file parsed
                render::sprites().prefetch(name);
                core::prefetchScene(name);
                scene::finishPrefetch();
            }
            render::waitForRasterJobs();
            const long long t = bench::nowMicroseconds();
            engine.loadSceneNow(name);
            engine.frame(kFrameSeconds);
            const double ms = msSince(t);
            std::printf("%-16s %8.2f ms\n", name.c_str(), ms);
            if (ms > worst) {
                worst = ms;
                worstScene = name;
            }
            for (int f = 0; f < 30 && engine.activeSceneName() == name; ++f)
                engine.frame(kFrameSeconds);
        }
        std::printf("worst entry (load and first frame%s): %.2f ms (%s)\n", ahead ? ", art asked for ahead" : "", worst,
                    worstScene.c_str());
        engine.world().clear();
        app::shutdownAll();
    }
    std::filesystem::remove(prefsFile);
    return failedLoads == 0 ? 0 : 1;
}

// Loads one scene without a Display and runs its frames; nothing measured here (callgrind counts).
int framesOnly(const std::string& name, int frames, bool ahead)
{
    const auto prefsFile = openScratchPrefs();
    quietLog(true);
    int code = 0;
    {
        core::Engine engine;
        bench::installWithoutDisplay(engine);
        if (ahead) { // its file parsed during the wait before it, as the game does
            core::prefetchScene(name);
            scene::finishPrefetch();
        }
        if (!engine.loadSceneNow(name))
            code = 1;
        for (int f = 0; f < frames; ++f)
            engine.frame(kFrameSeconds);
        std::printf("%s: %d frames, %d draw items, still in %s\n", name.c_str(), frames, render::lastFrameStats().items,
                    engine.activeSceneName().c_str());
        engine.world().clear();
    }
    std::filesystem::remove(prefsFile);
    return code == 0 && failedLoads == 0 ? 0 : 1;
}

struct Row {
    std::string scene;
    double firstLoadMs = 0, warmLoadMs = 0, firstFrameMs = 0, frameUs = 0;
    int frames = 0, drawItems = 0;
    std::string leftFor; // the scene the game moved on to by itself during the measurement
    double peakMb = 0;
};

// A child's line is "<figure> <failed scene loads>".
int failuresIn(const std::string& childOutput)
{
    const std::size_t space = childOutput.find(' ');
    return space == std::string::npos ? 1 : std::atoi(childOutput.c_str() + space + 1);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--startup-child")
        return startupChild();
    if (argc > 3 && std::string(argv[1]) == "--frames")
        return framesOnly(argv[2], std::max(0, std::atoi(argv[3])), argc > 4 && std::string(argv[4]) == "ahead");
    if (argc > 1 && std::string(argv[1]) == "--entry")
        return entryChild(argc > 2 && std::string(argv[2]) == "ahead");
    if (argc > 1 && std::string(argv[1]) == "--memory-child")
        return memoryChild(std::vector<std::string>(argv + 2, argv + argc));
    const int measuredFrames = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 300;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    std::vector<Row> rows;
    const auto prefsFile = openScratchPrefs();
    quietLog(true);
    {
        core::Engine engine;
        bench::installWithoutDisplay(engine);
        for (const std::string& name : builtScenes(engine)) {
            Row row;
            row.scene = name;
            long long t = bench::nowMicroseconds();
            engine.loadSceneNow(name);
            row.firstLoadMs = msSince(t);
            t = bench::nowMicroseconds();
            engine.frame(kFrameSeconds);
            row.firstFrameMs = msSince(t);
            long long total = 0;
            for (int f = 0; f < kWarmUpFrames + measuredFrames && engine.activeSceneName() == name; ++f) {
                t = bench::nowMicroseconds();
                engine.frame(kFrameSeconds);
                if (f >= kWarmUpFrames && engine.activeSceneName() == name) {
                    total += bench::nowMicroseconds() - t;
                    ++row.frames;
                    row.drawItems = render::lastFrameStats().items;
                }
            }
            if (engine.activeSceneName() != name)
                row.leftFor = engine.activeSceneName();
            row.frameUs = row.frames ? static_cast<double>(total) / row.frames : 0;
            t = bench::nowMicroseconds();
            engine.loadSceneNow(name);
            row.warmLoadMs = msSince(t);
            engine.frame(kFrameSeconds);
            rows.push_back(row);
        }
        engine.world().clear();
    }
    std::filesystem::remove(prefsFile);

    int childFailures = 0; // scene loads that failed in the child processes
    std::vector<std::string> all;
    for (Row& row : rows) {
        long long started = 0;
        auto out = bench::runChild(self, {"--memory-child", row.scene}, started);
        row.peakMb = out ? std::atof(out->c_str()) / 1024.0 : -1;
        childFailures += out ? failuresIn(*out) : 1;
        all.push_back(row.scene);
    }
    std::vector<std::string> allArgs{"--memory-child"};
    allArgs.insert(allArgs.end(), all.begin(), all.end());
    long long started = 0;
    auto allOut = bench::runChild(self, allArgs, started);
    const double allPeakMb = allOut ? std::atof(allOut->c_str()) / 1024.0 : -1;
    childFailures += allOut ? failuresIn(*allOut) : 1;

    std::vector<double> startupMs;
    for (int r = 0; r < kStartupRuns; ++r) {
        auto out = bench::runChild(self, {"--startup-child"}, started);
        if (!out) {
            std::fprintf(stderr, "start-up run %d failed\n", r + 1);
            return 1;
        }
        startupMs.push_back(static_cast<double>(std::atoll(out->c_str()) - started) / 1000.0);
        childFailures += failuresIn(*out);
    }

    std::printf("%-16s %12s %11s %13s %10s %7s %10s %8s\n", "scene", "first load", "warm load", "first frame", "frame",
                "frames", "draw items", "peak");
    double worstLoad = 0, worstFrame = 0, worstPeak = 0;
    for (const Row& r : rows) {
        std::printf("%-16s %9.2f ms %8.2f ms %10.2f ms %7.1f us %7d %10d %5.1f MB%s%s\n", r.scene.c_str(),
                    r.firstLoadMs, r.warmLoadMs, r.firstFrameMs, r.frameUs, r.frames, r.drawItems, r.peakMb,
                    r.leftFor.empty() ? "" : "  (then went to ", r.leftFor.empty() ? "" : (r.leftFor + ")").c_str());
        worstLoad = std::max({worstLoad, r.firstLoadMs, r.warmLoadMs});
        worstFrame = std::max(worstFrame, r.frameUs);
        worstPeak = std::max(worstPeak, r.peakMb);
    }
    const double startup = median(startupMs);
    auto verdict = [](bool ok) { return ok ? "meets" : "MISSES"; };
    std::printf("\nstart-up to first presented frame (%s, headless): median %.1f ms of %d runs (min %.1f, max %.1f)\n",
                rows.empty() ? "Splash" : rows.front().scene.c_str(), startup, kStartupRuns,
                *std::min_element(startupMs.begin(), startupMs.end()),
                *std::max_element(startupMs.begin(), startupMs.end()));
    std::printf("peak memory, one process through every scene: %.1f MB\n\n", allPeakMb);
    std::printf("goal start-up < %.0f ms: %s (%.1f ms)\n", kStartupGoalMs, verdict(startup < kStartupGoalMs), startup);
    std::printf("goal scene load < %.0f ms: %s (worst %.2f ms)\n", kLoadGoalMs, verdict(worstLoad < kLoadGoalMs),
                worstLoad);
    std::printf("goal frame < %.0f us: %s (worst %.1f us)\n", kFrameGoalUs, verdict(worstFrame < kFrameGoalUs),
                worstFrame);
    std::printf("goal peak memory < %.0f MB: %s (busiest scene %.1f MB, every scene %.1f MB)\n", kMemoryGoalMb,
                verdict(worstPeak < kMemoryGoalMb && allPeakMb < kMemoryGoalMb), worstPeak, allPeakMb);
    if (failedLoads + childFailures > 0)
        std::printf("%d scene loads failed (%d here, listed above; %d in the start-up and memory runs): those "
                    "figures are not the scenes'\n",
                    failedLoads + childFailures, failedLoads, childFailures);
    return 0;
}
