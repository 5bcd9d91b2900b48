// soak_scene_loads: loads every scene of the build list again and again (200 loads by default, a few
// frames each, the way the game changes scenes) and checks that memory stays flat. Resident memory is
// shown after every round through all scenes; it is judged from the end of the second round (the first
// fills the caches of sprites, fonts and templates, and the first repeat still settles the heap by a
// few MB) to the end of the last: the run fails when it grew by more than max(10 MB, 10%), or when a
// scene failed to load. Under AddressSanitizer the freed-memory quarantine makes resident memory grow on its own, so
// only LeakSanitizer's verdict at exit counts there.
//
// The slope of resident memory over the rounds from the second on (least squares, KB per round) is
// printed too: the figure to report for a fixed number of rounds, e.g. every scene 20 times:
//
//   soak_scene_loads [loads] [frames per load]
//   soak_scene_loads --rounds 20 [frames per load]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/modules.h"
#include "app/options.h"
#include "app/playtest/runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/raster_jobs.h"
#include "platform/scene/scene.h"
#include "tests/soak/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr long kMarginKb = 10 * 1024;

int positive(const char* text, int fallback)
{
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each round's line shows as it happens (CTest, CI logs)
    const bool byRounds = argc > 2 && std::string(argv[1]) == "--rounds";
    const int roundsWanted = byRounds ? positive(argv[2], 20) : 0;
    const int loads = byRounds ? 0 : positive(argc > 1 ? argv[1] : nullptr, 200);
    const int framesArg = byRounds ? 3 : 2;
    const int framesPerLoad = positive(argc > framesArg ? argv[framesArg] : nullptr, 5);

    // A store of its own: the soak must not touch the developer's saved game.
    const auto prefsFile = std::filesystem::temp_directory_path() / ("soak_" + std::to_string(getpid()) + ".sqlite");
    prefs::open(prefsFile);

    // Scene failures are counted and the first few problems of each failing scene shown once; the other
    // lines (the game's own logs) would drown the report.
    int failedLoads = 0;
    std::set<std::string> failedScenes;
    int problemsShown = 0;
    bool showing = false;
    core::setLogSink([&](std::string_view line) {
        if (line.find("failed to load") != std::string_view::npos ||
            line.find("couldn't be loaded") != std::string_view::npos) {
            ++failedLoads;
            showing = failedScenes.insert(std::string(line)).second;
            problemsShown = 0;
        } else if (!showing || line.rfind("  ", 0) != 0) {
            showing = false;
            return;
        }
        if (showing && problemsShown++ < 4)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });

    int code = 0;
    {
        core::Engine engine;
        app::registerAllTypes();
        scene::setStrictAssets(true); // a shipped scene that lacks a picture or sound is a failure here
        app::Options options;
        options.headless = true;
        options.windowWidth = 640; // the soak is about memory; a smaller surface rasterises faster
        options.windowHeight = 360;
        app::installAll(engine, options);

        std::vector<std::string> scenes;
        for (const std::string& name : engine.buildList())
            if (scene::sceneExists(name))
                scenes.push_back(name);
        if (scenes.empty()) {
            std::fprintf(stderr, "soak: no scene of the build list has a file under %s/scenes\n",
                         scene::assetRoot().c_str());
            code = 1;
        } else {
            const int rounds = roundsWanted > 0
                                   ? std::max(3, roundsWanted)
                                   : std::max(3, static_cast<int>((loads + scenes.size() - 1) / scenes.size()));
            std::vector<long> residentKb; // after each round
            std::printf("soak: %zu scenes x %d rounds = %zu loads, %d frames each\n", scenes.size(), rounds,
                        scenes.size() * rounds, framesPerLoad);
            soak::Memory start;
            for (int round = 0; round < rounds; ++round) {
                for (const std::string& name : scenes) {
                    core::loadScene(name); // at the end of the next frame, as a button would
                    for (int f = 0; f < 1 + framesPerLoad; ++f)
                        engine.frame(playtest::Runner::kFrameSeconds);
                    if (engine.activeSceneName() != name) {
                        std::fprintf(stderr,
                                     "soak: round %d: '%s' is not the active scene after loading it ('%s' is)\n",
                                     round + 1, name.c_str(), engine.activeSceneName().c_str());
                        code = 1;
                    }
                }
                // Rasters still being made on the workers would count in one round and not in another.
                render::waitForRasterJobs();
                const soak::Memory now = soak::memory();
                residentKb.push_back(now.rssKb);
                if (round == 1)
                    start = now;
                std::printf("soak: round %2d: resident %s, peak %s\n", round + 1, soak::megabytes(now.rssKb).c_str(),
                            soak::megabytes(now.peakKb).c_str());
            }
            const soak::Memory end = soak::memory();
            std::printf("soak: resident after the second round %s, after the last %s (%+.1f MB)\n",
                        soak::megabytes(start.rssKb).c_str(), soak::megabytes(end.rssKb).c_str(),
                        static_cast<double>(end.rssKb - start.rssKb) / 1024.0);
            // Least squares over rounds 2..n: the growth a round of every scene leaves behind.
            double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (std::size_t r = 1; r < residentKb.size(); ++r) {
                const double x = static_cast<double>(r), y = static_cast<double>(residentKb[r]);
                n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
            }
            const double slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0;
            std::printf("soak: resident memory slope %+.1f KB per round of %zu scenes (%+.2f KB per load), "
                        "rounds 2 to %d\n",
                        slope, scenes.size(), slope / static_cast<double>(scenes.size()), rounds);
#ifdef SOAK_UNDER_ASAN
            std::printf("soak: AddressSanitizer build: resident memory not judged (its quarantine grows); "
                        "LeakSanitizer judges at exit\n");
#else
            const long allowed = std::max(kMarginKb, start.rssKb / 10);
            if (end.rssKb - start.rssKb > allowed) {
                std::fprintf(stderr,
                             "soak: resident memory grew by %s over %d rounds (allowed %s): something "
                             "a scene load makes is never freed\n",
                             soak::megabytes(end.rssKb - start.rssKb).c_str(), rounds - 2,
                             soak::megabytes(allowed).c_str());
                code = 1;
            }
#endif
        }
        if (failedLoads > 0) {
            std::fprintf(stderr, "soak: %d scene loads failed, of %zu scenes\n", failedLoads, failedScenes.size());
            code = 1;
        }
        engine.world().clear();
        app::shutdownAll();
    }
    core::setLogSink(nullptr);
    std::filesystem::remove(prefsFile);
    std::printf("soak: %s\n", code == 0 ? "memory flat, every scene loaded" : "FAILED");
    return code;
}
