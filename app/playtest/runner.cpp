/*
 * Plays a parsed playtest script against the engine and reports whether it passed. run hands the
 * commands in order to execute, which acts on the game or checks its state by verb. Waits become a
 * number of fixed-length frames, so they do not depend on how fast the machine is. Input goes in,
 * and texts, sprites and sound are read back, through the MediaHooks given at construction. A
 * failed check throws Failed, which unwinds to run and becomes exit code 1.
 */
#include "app/playtest/runner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/stop.h"
#include "platform/core/time.h"
#include "platform/device/clock.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/call.h"
#include "platform/render/screen.h"

namespace playtest {
namespace {
// Ends the script from any depth of calls. Besides run, "expect exists" catches it, to turn a
// failed lookup into an answer.
struct Failed {
    std::string message;
};

// Rounds to the nearest frame at 60 a second: 0.5 s gives 30 frames, 0.005 s gives none, and
// negative times give 0. The 60 has to agree with kFrameSeconds, the length of the frames that
// step runs.
int framesFor(double seconds) { return std::max(0, static_cast<int>(std::lround(seconds * 60.0))); }

// A stream prints up to six significant digits without padding, so 0.25 reads "0.25" where
// std::to_string would give "0.250000".
std::string formatFloat(float v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// What a preference holds, in the type it was stored with.
std::string prefText(const std::string& key)
{
    prefs::Store& s = prefs::store();
    if (!s.hasKey(key))
        return "(missing)";
    // The store has no type query: a getter that ignores two different fallbacks found its own type.
    if (s.getInt(key, 1) == s.getInt(key, 2))
        return std::to_string(s.getInt(key));
    if (s.getFloat(key, 1) == s.getFloat(key, 2))
        return formatFloat(s.getFloat(key));
    // Both number getters returned their fallbacks, so the key holds text.
    return s.getString(key);
}

bool prefMatches(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return true;
    // The recursion goes one level deep, since "0" is not "(missing)". A missing key thus matches
    // "", "0" and "0.0", but not "1".
    if (actual == "(missing)") // a missing key reads as the default: 0, 0.0 or ""
        return expected.empty() || prefMatches("0", expected);
    // Text that is not a number through to its end can match only by being identical, which was
    // tested above.
    char* end = nullptr;
    double a = std::strtod(actual.c_str(), &end);
    if (*end)
        return false;
    double e = std::strtod(expected.c_str(), &end);
    if (*end)
        return false;
    // The tolerance is 0.0001 up to a magnitude of 1 and grows with the expected value beyond it:
    // 2000 allows 0.2. This absorbs the digits lost in formatFloat.
    return std::fabs(a - e) <= 1e-4 * std::max(1.0, std::fabs(e));
}
} // namespace

Runner::Runner(core::Engine& engine, MediaHooks media, std::string scriptName)
    : engine_(engine), media_(std::move(media)), scriptName_(std::move(scriptName))
{}

void Runner::step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Asked before every frame, so a signal also cuts a long wait short.
        if (core::stopRequested())
            throw Failed{scriptName_ + ": stopped by a signal before the script's end"};
        engine_.frame(kFrameSeconds);
    }
}

// Always throws, so the code after a failed check is not reached; object relies on this to end
// without a return. The message starts with script name, line and command, as in "demo:12: wait
// 2".
void Runner::fail(const Command& c, const std::string& expected, const std::string& actual)
{
    std::string args;
    for (const auto& a : c.args)
        args += " " + a;
    throw Failed{scriptName_ + ":" + std::to_string(c.line) + ": " + c.verb + args + "\n  expected: " + expected +
                 "\n  actual:   " + actual};
}

core::Object& Runner::object(const Command& c, const std::string& path, bool mustBeActive)
{
    // Paths start at a root object; inactive objects are found too (expect active false needs them).
    std::size_t slash = path.find('/');
    // Without a slash this is the whole path, because substr accepts npos as a length.
    std::string first = path.substr(0, slash);
    for (core::Object* root : engine_.world().roots()) {
        if (root->name() != first)
            continue;
        core::Object* found = slash == std::string::npos ? root : root->find(path.substr(slash + 1));
        // Roots may share a name: when the first lacks the child, the next root of that name is
        // tried.
        if (!found)
            continue;
        // The first match decides: if it is inactive the command fails, even if a later root of
        // the same name has an active one.
        if (mustBeActive && !found->activeInHierarchy())
            fail(c, "object '" + path + "' to be active", "it is inactive");
        return *found;
    }
    fail(c, "an object at '" + path + "'", "none in scene '" + engine_.activeSceneName() + "'");
}

void Runner::pointAt(const Command& c, core::Object& o, float& x, float& y)
{
    if (!need(c, media_.screenPoint)(o, x, y))
        fail(c, "'" + o.path() + "' to have a place on screen", "it has none");
    // A finger cannot press outside the window: such a press would hide a control laid out off screen.
    const render::Screen& s = render::screen();
    // The right and bottom edges are outside: in a window 1280 wide, x = 1279.5 passes and 1280
    // fails.
    if (x < 0 || y < 0 || x >= static_cast<float>(s.width) || y >= static_cast<float>(s.height))
        fail(c, "'" + o.path() + "' inside the " + std::to_string(s.width) + "x" + std::to_string(s.height) + " window",
             "it is at (" + formatFloat(x) + ", " + formatFloat(y) + ") px");
}

void Runner::pointAt(const Command& c, const std::string& path, float& x, float& y, bool mustBeActive)
{
    if (path.empty() || path[0] != '@')
        return pointAt(c, object(c, path, mustBeActive), x, y);
    // "@FX,FY": a point of the window as fractions of its width and height, for what the engine draws
    // without a scene object (an advert's close button).
    const render::Screen& s = render::screen();
    float fx = -1, fy = -1;
    // rest catches trailing text: "@0.5,0.25" fills three fields and passes, "@0.5,0.25x" fills
    // four and is refused.
    char comma = 0, rest = 0;
    if (std::sscanf(path.c_str() + 1, "%f %c %f %c", &fx, &comma, &fy, &rest) != 3 || comma != ',' || fx < 0 ||
        fx >= 1 || fy < 0 || fy >= 1)
        fail(c, "a point @X,Y of the window (fractions 0..1 of its width and height)", "'" + path + "'");
    // Fractions stay below 1, so the point is always inside the window: "@0.5,0.25" of 1280x720 is
    // (640, 180).
    x = fx * static_cast<float>(s.width);
    y = fy * static_cast<float>(s.height);
}

void Runner::execute(const Command& c)
{
    // Both return true when they have dealt with the command; what is left is matched against the
    // verbs below.
    if (executeGesture(c) || executeCheck(c))
        return;
    const auto& a = c.args;
    auto number = [&](std::size_t i) { return std::stod(a[i]); };
    const std::string& v = c.verb;
    if (v == "scene") {
        if (!engine_.loadSceneNow(a[0]))
            fail(c, "scene '" + a[0] + "' to load", "it is not in the build");
        step();
    } else if (v == "wait") {
        float scale = core::time().timeScale;
        if (scale <= 0)
            fail(c, "game time to run", "the time scale is 0 (the game is paused); use wait-real");
        // Frames are real time, so the game time asked for is divided by the scale: "wait 2" at
        // scale 0.5 runs 240 frames, at scale 2 it runs 60. A scale of 0 would divide by zero,
        // hence the check above.
        step(framesFor(number(0) / scale));
    } else if (v == "wait-real") {
        // Ignores the time scale, so it also works while the game is paused.
        step(framesFor(number(0)));
    } else if (v == "timescale") {
        core::time().timeScale = static_cast<float>(number(0));
    } else if (v == "call") {
        reflect::Value arg;
        if (a.size() > 2) {
            const std::string& s = a[2];
            char* end = nullptr;
            // The argument's type follows from its text, with the stricter forms tried first: "3"
            // becomes an int, "3.5" a float, "true" a bool, and the rest stays a string.
            long i = std::strtol(s.c_str(), &end, 10);
            if (!*end && !s.empty())
                arg = static_cast<int>(i);
            else if (double d = std::strtod(s.c_str(), &end); !*end && !s.empty())
                arg = static_cast<float>(d);
            else if (s == "true" || s == "false")
                arg = s == "true";
            else
                arg = s;
        }
        if (reflect::sendMessage(object(c, a[0], false), a[1], arg) == 0)
            fail(c, "a component of '" + a[0] + "' with operation '" + a[1] + "'", "none");
    } else if (v == "tap" || v == "hold") {
        float x, y;
        pointAt(c, a[0], x, y, true);
        need(c, media_.pointerDown)(0, x, y);
        // At least one frame must run between press and release, or the game would get both in the
        // same frame. "hold" for 0.5 s runs 30.
        step(v == "hold" ? std::max(1, framesFor(number(1))) : 1);
        // Released where it was pressed, even if the object has moved in the meantime.
        need(c, media_.pointerUp)(0, x, y);
        step();
    } else if (v == "key" || v == "key-down" || v == "key-up") {
        auto& key = need(c, media_.key);
        // "key" is press, frame, release, frame. "key-down" stops after the first frame with the
        // key still held, and "key-up" does just the release and its frame.
        if (v != "key-up" && !key(a[0], true))
            fail(c, "a key name (space, left, right, up, down, escape, return, f1)", "'" + a[0] + "'");
        if (v == "key-down")
            return step();
        if (v == "key")
            step();
        key(a[0], false);
        step();
    } else if (v == "pad" || v == "pad-down" || v == "pad-up") {
        auto& pad = need(c, media_.pad);
        // The same split as for keys: "pad-down" leaves the button held until a "pad-up".
        if (v != "pad-up" && !pad(a[0], true))
            fail(c, "a controller button (a, b, back, start, up, down, left, right)", "'" + a[0] + "'");
        if (v == "pad-down")
            return step();
        if (v == "pad")
            step();
        pad(a[0], false);
        step();
    } else if (v == "stick") {
        need(c, media_.stick)(static_cast<float>(number(0)), static_cast<float>(number(1)));
        step();
    } else if (v == "expect focus") {
        core::Object* is = need(c, media_.focused)();
        // "none" becomes a null pointer, which equals the focus when nothing has it.
        core::Object* want = a[0] == "none" ? nullptr : &object(c, a[0], true);
        if (is != want)
            fail(c, "focus on " + a[0], is ? is->path() : "none");
    } else if (v == "pref set") {
        prefs::store().setInt(a[0], std::stoi(a[1]));
    } else if (v == "pref set-float") {
        prefs::store().setFloat(a[0], static_cast<float>(number(1)));
    } else if (v == "pref set-string") {
        prefs::store().setString(a[0], a[1]);
    } else if (v == "clock set") {
        device::WallTime t;
        // The clock is set only after the text has parsed, so a malformed time leaves it alone.
        if (!device::parseWallTime(a[0], t) || !device::setWallClock(t))
            fail(c, "a time of day HH:MM:SS (24-hour)", "'" + a[0] + "'");
    } else if (v == "pref delete-all") {
        prefs::store().deleteAll();
    } else if (v == "expect pref") {
        std::string actual = prefText(a[0]);
        if (!prefMatches(actual, a[1]))
            fail(c, a[0] + " = " + a[1], actual);
    } else if (v == "expect scene") {
        if (engine_.activeSceneName() != a[0])
            fail(c, "scene " + a[0], engine_.activeSceneName());
    } else if (v == "expect active") {
        bool want = a[1] == "true";
        bool is = object(c, a[0], false).activeInHierarchy();
        if (is != want)
            fail(c, a[0] + (want ? " active" : " inactive"), is ? "active" : "inactive");
    } else if (v == "expect exists") {
        bool want = a[1] == "true";
        bool is = true;
        // Inactive objects count as existing, so the lookup throws only when nothing is at the
        // path; here that is a result, not a failure.
        try {
            object(c, a[0], false);
        } catch (const Failed&) {
            is = false;
        }
        if (is != want)
            fail(c, a[0] + (want ? " to exist" : " to be gone"), is ? "it exists" : "it does not exist");
    } else if (v == "expect text") {
        std::string text;
        if (!need(c, media_.readText)(object(c, a[0], false), text))
            fail(c, "'" + a[0] + "' to have a text", "it has no text component");
        if (text != a[1])
            fail(c, "\"" + a[1] + "\"", "\"" + text + "\"");
    } else if (v == "expect sprite") {
        std::string sprite;
        if (!need(c, media_.readSprite)(object(c, a[0], false), sprite))
            fail(c, "'" + a[0] + "' to have a sprite renderer", "it has none");
        if (sprite != a[1])
            fail(c, "sprite " + a[1], sprite.empty() ? "no sprite" : sprite);
    } else if (v == "expect near") {
        core::Vec3 p = object(c, a[0], false).transform().position();
        float dx = p.x - static_cast<float>(number(1)), dy = p.y - static_cast<float>(number(2));
        // Distance in x and y alone, z being ignored, and the limit itself passes: 3 and 4 off is
        // a distance of 5, accepted for "within 5".
        if (std::sqrt(dx * dx + dy * dy) > number(3))
            fail(c, "(" + a[1] + ", " + a[2] + ") within " + a[3],
                 "(" + formatFloat(p.x) + ", " + formatFloat(p.y) + ")");
    } else if (v == "expect log") {
        // Matches part of a line and does not use it up, so one line can satisfy several checks.
        for (const auto& line : logLines_)
            if (line.find(a[0]) != std::string::npos)
                return;
        fail(c, "a log line containing \"" + a[0] + "\"", std::to_string(logLines_.size()) + " lines, none matching");
    } else if (v == "expect played") {
        if (!need(c, media_.played)(a[0]))
            fail(c, "clip '" + a[0] + "' to have played", "it did not");
    } else if (v == "expect voice") {
        const std::string now = need(c, media_.speaking)();
        if (now != (a[0] == "none" ? std::string() : a[0]))
            fail(c, "cue '" + a[0] + "' speaking", now.empty() ? "no cue speaking" : "cue '" + now + "'");
    } else if (v == "expect ad") {
        bool want = a[1] == "true", is = false;
        // The returned value says whether the kind is known; whether the advert is showing comes
        // back in is.
        if (!need(c, media_.adOnScreen)(a[0], is))
            fail(c, "an advert kind (banner, interstitial)", "'" + a[0] + "'");
        if (is != want)
            fail(c, a[0] + (want ? " on screen" : " not on screen"), is ? "on screen" : "not on screen");
    } else if (v == "screenshot") {
        if (!need(c, media_.screenshot)(a[0]))
            fail(c, "a PNG written to " + a[0], "writing failed");
    }
}

int Runner::run(const std::vector<Command>& commands)
{
    // The sink holds this, so it must be taken out before the Runner goes away. It keeps each line
    // for "expect log" and still prints it.
    core::LogSink previous = core::setLogSink([this](std::string_view line) {
        logLines_.emplace_back(line);
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    int code = 0;
    try {
        for (const Command& c : commands)
            execute(c);
        // The earlier sink is put back before the result is logged, here and in the handler, so
        // the result line goes there and not into logLines_.
        core::setLogSink(previous);
        core::log(scriptName_, ": ", commands.size(), " commands passed");
    } catch (const Failed& f) {
        core::setLogSink(previous);
        core::log("PLAYTEST FAILED ", f.message);
        code = 1;
    }
    return code;
}

} // namespace playtest
