// The game's run: parses the command line, builds the engine with every module, and runs the real-time
// loop, a playtest script, or a timed run ending in a screenshot.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/run.h"

#include "app/modules.h"
#include "app/options.h"
#include "app/playtest/runner.h"
#include "app/playtest/script.h"
#include "app/real_time.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/stop.h"
#include "platform/core/time.h"
#include "platform/i18n/i18n.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "platform/render/display.h"
#include "platform/scene/scene.h"

namespace {

std::string startScene(const core::Engine& engine, const app::Options& options)
{
    if (!options.scene.empty())
        return options.scene;
    return engine.buildList().empty() ? std::string("Splash") : engine.buildList().front();
}

} // namespace

namespace app {

// --settings and --setting, over assets/settings.json: tests point feed and picture addresses at a
// loopback server this way.
bool applySettingOverrides(const Options& options)
{
    if (!options.settingsPath.empty()) {
        std::ifstream in(options.settingsPath, std::ios::binary);
        if (!in.is_open()) {
            std::fprintf(stderr, "truckyard: --settings %s: cannot read the file\n", options.settingsPath.c_str());
            return false;
        }
        nlohmann::json patch;
        try {
            patch = scene::parseJson(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                                     options.settingsPath);
        } catch (const scene::LoadError& e) {
            std::fprintf(stderr, "truckyard: --settings %s\n", e.what());
            return false;
        }
        if (!patch.is_object()) {
            std::fprintf(stderr, "truckyard: --settings %s: not a JSON object\n", options.settingsPath.c_str());
            return false;
        }
        scene::overlaySettings(patch);
    }
    for (const auto& [path, text] : options.settings) {
        // Numbers and true/false keep their type; anything else (an address) is a string.
        nlohmann::json value = text;
        try {
            if (nlohmann::json parsed = scene::parseJson(text, "--setting " + path);
                parsed.is_number() || parsed.is_boolean())
                value = parsed;
        } catch (const scene::LoadError&) {
        }
        scene::overrideSetting(path, value);
    }
    return true;
}

int run(int argc, char** argv, const std::function<void()>& registerExtraTypes)
{
    std::string error;
    auto parsed = app::parseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "truckyard: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    const app::Options& options = *parsed;
    if (options.help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s\nassets: %s\n", app::versionText().c_str(), core::assetRoot().c_str());
        return 0;
    }

    std::vector<playtest::Command> script;
    if (!options.playScript.empty()) {
        try {
            script = playtest::loadScript(options.playScript);
        } catch (const playtest::ScriptError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }

    if (!app::applySettingOverrides(options))
        return 2;
    // Before SDL starts (which would then leave the signals to us): SIGTERM and SIGINT end the run at the
    // next frame, and long work on any thread gives up on them.
    core::installStopSignals();
    {
        const std::vector<std::string> languages = i18n::available();
        const std::string language =
            options.language.empty() ? i18n::languageOfEnvironment(languages) : options.language;
        std::string why;
        if (!i18n::setLanguage(language, why)) {
            if (!options.language.empty()) {
                std::fprintf(stderr, "truckyard: --lang: %s\n", why.c_str());
                return 2;
            }
            core::log("truckyard: ", why, "; texts stay English"); // a broken catalogue must not stop the game
        }
    }
    core::random().setSeed(options.seed);
    if (!options.prefsPath.empty())
        prefs::open(options.prefsPath);

    int code = 0;
    {
        core::Engine engine;
        try {
            app::registerAllTypes();
            if (registerExtraTypes)
                registerExtraTypes();
        } catch (const reflect::RegistrationError& e) {
            std::fprintf(stderr, "truckyard: cannot start: %s\n", e.what());
            return 2;
        }
        app::Options effective = options;
        if (!script.empty() || !options.screenshotPath.empty())
            effective.headless = true; // playtests and screenshots are deterministic and need no display
        playtest::MediaHooks media;
        try {
            media = app::installAll(engine, effective);
        } catch (const render::NoDisplay& e) {
            std::fprintf(stderr,
                         "truckyard: no display: %s.\nStart the game where that display runs, or pass --headless "
                         "to run it without a window.\n",
                         e.what());
            app::shutdownAll();
            return 1;
        }

        std::string first = startScene(engine, options);
        if (!engine.loadSceneNow(first)) {
            core::log("truckyard: cannot start: scene '", first, "' is not in the build");
            code = 2;
        } else if (!options.playScript.empty()) {
            code = playtest::Runner(engine, media, options.playScript).run(script);
        } else if (!options.screenshotPath.empty()) {
            // The first frame starts the scene's components (their clocks begin there), then the given
            // seconds run: a splash that waits 3 s has handed over to the menu by --seconds 3.
            const int frames = 1 + static_cast<int>(options.seconds * 60.0 + 0.5);
            for (int i = 0; i < frames && !core::stopRequested(); ++i)
                engine.frame(playtest::Runner::kFrameSeconds);
            if (core::stopRequested()) {
                // nothing written: the run did not get to its end
            } else if (!media.screenshot || !media.screenshot(options.screenshotPath)) {
                core::log("truckyard: could not write the screenshot to ", options.screenshotPath);
                code = 1;
            } else {
                core::log("truckyard: screenshot of scene '", engine.activeSceneName(), "' after ", options.seconds,
                          " s written to ", options.screenshotPath);
            }
        } else {
            app::runRealTime(engine, options.secondsGiven ? options.seconds : 0);
        }
        if (code == 0)
            code = engine.exitCode(); // the game stopped because it could not go on (logged why)
        if (core::stopRequested()) {
            core::log("truckyard: stopped by signal ", core::stopSignal());
            code = 128 + core::stopSignal();
        }
        engine.world().clear();
        app::shutdownAll();
    }
    return code;
}

} // namespace app
