/*
 * Turns the command line into an Options value and supplies the help and version texts.
 * parseOptions walks the arguments once, setting plain flags directly and taking a value from the
 * next argument where a flag needs one. The first bad argument ends the walk with a message and no
 * Options, so a caller never sees a half-filled result. A repeated flag overwrites its earlier
 * value, except --setting, whose pairs pile up in order. Scene names and file paths are stored
 * without being looked up.
 */
#include "app/options.h"

#include <cstdio>
#include <cstdlib>

#include "app/playtest/script.h"

namespace app {

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Advances i past the value, so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like: "--scene --headless" asks for a scene called "--headless".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--version") {
            o.version = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--inspector") {
            o.inspector = true;
        } else if (flag == "--lang") {
            auto v = value();
            if (!v)
                return std::nullopt;
            o.language = *v; // checked against the catalogues once the assets are found
        } else if (flag == "--settings" || flag == "--setting") {
            auto v = value();
            if (!v)
                return std::nullopt;
            // The first '=' splits path from value, so the value may contain more of them:
            // "a.b=x=y" gives path "a.b" and value "x=y". An empty value is accepted, an empty
            // path is not.
            const std::size_t eq = v->find('=');
            if (flag == "--settings")
                o.settingsPath = *v;
            else if (eq == std::string::npos || eq == 0) {
                error =
                    "--setting needs PATH=VALUE, like feeds.moreGames=http://127.0.0.1:8080/feed.xml, not '" + *v + "'";
                return std::nullopt;
            } else
                o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (flag == "--scene" || flag == "--prefs" || flag == "--play" || flag == "--screenshot" ||
                   flag == "--seed" || flag == "--window" || flag == "--seconds") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (flag == "--scene")
                o.scene = *v;
            else if (flag == "--prefs")
                o.prefsPath = *v;
            else if (flag == "--play")
                o.playScript = *v;
            else if (flag == "--screenshot")
                o.screenshotPath = *v;
            else if (flag == "--seed") {
                char* end = nullptr;
                o.seed = std::strtoull(v->c_str(), &end, 10);
                // strtoull stops at the first character it cannot use, so "12x" leaves end on the
                // 'x' and is refused. Empty text leaves end on the terminator, hence its separate
                // test.
                if (*end || v->empty()) {
                    error = "--seed needs a whole number, not '" + *v + "'";
                    return std::nullopt;
                }
            } else if (flag == "--seconds") {
                char* end = nullptr;
                o.seconds = std::strtod(v->c_str(), &end);
                // Tells an explicit "--seconds 1" from the default, which is also 1.0.
                o.secondsGiven = true;
                if (*end || v->empty() || o.seconds < 0) {
                    error = "--seconds needs a number of seconds, not '" + *v + "'";
                    return std::nullopt;
                }
            } else if (std::sscanf(v->c_str(), "%dx%d", &o.windowWidth, &o.windowHeight) != 2 || o.windowWidth < 160 ||
                       o.windowHeight < 120 || o.windowWidth > 16384 || o.windowHeight > 16384) {
                // Only --window gets this far down the chain. Both numbers must be read, so
                // "1280x" fails, and the size must lie between 160x120 and 16384x16384, limits
                // included.
                error = "--window needs WIDTHxHEIGHT in pixels, like 1280x720, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + flag + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string usage()
{
    // The option list is kept by hand, so a flag added to parseOptions needs its line here too;
    // the playtest commands come from commandSummary.
    return "truckyard: build, wash, fuel and race a monster truck.\n"
           "\n"
           "usage: truckyard [options]\n"
           "  --scene NAME        start in this scene (default: the splash screen)\n"
           "  --window WxH        window size in pixels (default 1280x720)\n"
           "  --fullscreen        fill the screen\n"
           "  --headless          no window, no sound device (chosen by itself without $DISPLAY; a $DISPLAY\n"
           "                      that cannot be reached is an error)\n"
           "  --prefs PATH        the preferences file (default $XDG_DATA_HOME/truckyard/prefs.sqlite)\n"
           "  --seed N            seed of the random numbers (default 1)\n"
           "  --play SCRIPT       run a playtest script headless and exit with its result\n"
           "  --screenshot PATH   run --seconds of game (default 1), write the frame as PNG, exit\n"
           "  --seconds S         how long --screenshot (or a headless run) lasts\n"
           "  --lang CODE         language of texts and voice: en, es, de (default: from LC_ALL, LC_MESSAGES, LANG)\n"
           "  --inspector         open the inspector (scene tree, fields); F1 shows and hides it (debug builds: always)\n"
           "  --version           the version of this build and where its assets are\n"
           "  --settings FILE     JSON merged over assets/settings.json (tests: feeds on a loopback server)\n"
           "  --setting PATH=VAL  one setting by dotted path, e.g. feeds.moreGames=http://127.0.0.1:8080/a.xml\n"
           "  --help              this text\n"
           "\n"
           "playtest commands:\n" +
           playtest::commandSummary();
}

std::string versionText() { return std::string("truckyard ") + TY_VERSION; }

} // namespace app
