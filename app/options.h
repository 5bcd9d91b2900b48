#pragma once
// The truckyard command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    std::string scene;      // --scene NAME (default: the first scene of the build list)
    int windowWidth = 1280; // --window WxH
    int windowHeight = 720;
    bool fullscreen = false;    // --fullscreen
    bool headless = false;      // --headless (also chosen when there is no display)
    std::string prefsPath;      // --prefs PATH (default: the user's data directory)
    std::uint64_t seed = 1;     // --seed N
    std::string playScript;     // --play SCRIPT
    std::string screenshotPath; // --screenshot PATH: run --seconds of game, write the frame, exit
    double seconds = 1.0;       // --seconds S: how long --screenshot runs, or any run when given
    bool secondsGiven = false;
    std::string language;     // --lang CODE (default: from LC_ALL, LC_MESSAGES or LANG)
    bool inspector = false;   // --inspector: F1 opens the inspector in any build
    std::string settingsPath; // --settings FILE: JSON merged over assets/settings.json
    std::vector<std::pair<std::string, std::string>> settings; // --setting PATH=VALUE, in order
    bool help = false;
    bool version = false; // --version
};

// Parses argv; on a bad flag returns nothing and sets error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();
// "truckyard 1.0.0": the name and version of this build.
std::string versionText();

} // namespace app
