// Pointer gestures of the playtest runner: presses, moves and drags by a given finger, two fingers at
// once, rubbing (many drag events circling a point or sweeping between two), and random taps about the
// screen.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/playtest/runner.h"
#include "platform/core/random.h"
#include "platform/render/screen.h"

namespace playtest {
namespace {
// Turns a script's gesture verbs into pointer down, move and up calls, with engine frames stepped
// in between so that the game sees the motion spread over time. executeGesture resolves paths to
// pixel points first, then walks between them with lerp or round a circle. The verbs press, move
// and release share held_, which carries a pointer's position from one command to the next; the
// others press and release within one command and leave held_ alone. A verb it doesn't know
// returns false.
struct Point {
    float x = 0, y = 0;
};
Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
} // namespace

bool Runner::executeGesture(const Command& c)
{
    const auto& a = c.args;
    const std::string& v = c.verb;
    // Rounded and never below 1, so the divisions by a step count below can't divide by zero: "0"
    // gives 1 and "2.6" gives 3. The fallback is used as it is.
    auto count = [&](std::size_t i, int fallback) {
        return a.size() > i ? std::max(1, static_cast<int>(std::lround(std::stod(a[i])))) : fallback;
    };
    // A left-out finger is 0. Only a given argument can be negative, so a[i] exists when the
    // failure quotes it.
    auto finger = [&](std::size_t i) {
        int id = a.size() > i ? static_cast<int>(std::lround(std::stod(a[i]))) : 0;
        if (id < 0)
            fail(c, "a finger 1, 2, ... (or 0, the mouse)", a[i]);
        return id;
    };
    auto at = [&](const std::string& path, bool mustBeActive) {
        Point p;
        pointAt(c, path, p.x, p.y, mustBeActive);
        return p;
    };
    auto down = [&](int id, Point p) { need(c, media_.pointerDown)(id, p.x, p.y); };
    auto moveTo = [&](int id, Point p) { need(c, media_.pointerMove)(id, p.x, p.y); };
    auto up = [&](int id, Point p) { need(c, media_.pointerUp)(id, p.x, p.y); };
    // Where each pointer the script holds down is, so that a move starts from there.
    auto& held = held_;

    if (v == "press") {
        const int id = finger(1);
        const Point p = at(a[0], true);
        down(id, p);
        // Remembered for a later `move`, which has no start point of its own in the script.
        held[id] = {p.x, p.y};
        step();
    } else if (v == "release") {
        const int id = finger(1);
        const Point p = at(a[0], false);
        up(id, p);
        held.erase(id);
        step();
    } else if (v == "move") {
        const int id = finger(1);
        auto it = held.find(id);
        if (it == held.end())
            fail(c, "pointer " + std::to_string(id) + " to be down (press it first)", "it is up");
        // Both ends are fixed in pixels before the first step; a target that shifts during the
        // move isn't followed.
        const Point from{it->second.first, it->second.second}, to = at(a[0], false);
        const int steps = count(2, 6);
        // Starts at 1 because the pointer is already at `from`. With 4 steps t runs 0.25, 0.5,
        // 0.75, 1, so the last move lands on the target.
        for (int i = 1; i <= steps; ++i) {
            moveTo(id, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            step();
        }
        // The next `move` of this finger continues from here.
        it->second = {to.x, to.y};
    } else if (v == "drag") {
        const Point from = at(a[0], true), to = at(a[1], false);
        const int steps = count(2, 12), id = finger(3);
        down(id, from);
        // The press gets a frame of its own before the first move, and so does the release after
        // the last: 12 steps take 14 frames.
        step();
        for (int i = 1; i <= steps; ++i) {
            moveTo(id, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            step();
        }
        up(id, to);
        step();
    } else if (v == "drag-two") {
        const Point from1 = at(a[0], true), to1 = at(a[1], false), from2 = at(a[2], true), to2 = at(a[3], false);
        const int steps = count(4, 12);
        down(1, from1);
        down(2, from2);
        step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // Both fingers move before the one step, so the game gets the two moves in the same
            // frame.
            moveTo(1, lerp(from1, to1, t));
            moveTo(2, lerp(from2, to2, t));
            step();
        }
        up(1, to1);
        up(2, to2);
        step();
    } else if (v == "rub") {
        const Point centre = at(a[0], true);
        // The script gives the radius in canvas units, which keeps the gesture the same size
        // relative to the UI at another screen height.
        const float radius = static_cast<float>(std::stod(a[1])) * need(c, media_.pixelsPerCanvasUnit)();
        const double turns = std::stod(a[2]);
        if (radius <= 0 || turns <= 0)
            fail(c, "a radius and a number of turns above 0", a[1] + " and " + a[2]);
        // 2 turns at 12 moves a turn make 24 moves. A tiny fraction of a turn still makes one.
        const int perTurn = count(3, 24), moves = std::max(1, static_cast<int>(std::lround(turns * perTurn)));
        auto onCircle = [&](int i) {
            // The press starts on the circle, not at its centre. With 12 moves a turn, i = 3 is a
            // quarter turn: straight above or below the centre, at centre.y - radius.
            const double angle = 2 * std::numbers::pi * i / perTurn;
            return Point{centre.x + radius * static_cast<float>(std::cos(angle)),
                         centre.y - radius * static_cast<float>(std::sin(angle))};
        };
        down(0, onCircle(0));
        step();
        for (int i = 1; i <= moves; ++i) {
            moveTo(0, onCircle(i));
            step();
        }
        up(0, onCircle(moves));
        step();
    } else if (v == "rub-between") {
        const Point from = at(a[0], true), to = at(a[1], false);
        const int passes = count(2, 1), steps = count(3, 8);
        down(0, from);
        step();
        Point last = from;
        for (int pass = 0; pass < passes; ++pass)
            for (int i = 1; i <= 2 * steps; ++i) { // there and back
                // t climbs to 1 and falls back to 0. With 5 steps: 0.2 to 1 for i = 1 to 5, then
                // 0.8 to 0 for i = 6 to 10, so a pass ends where it began.
                const float t = i <= steps ? static_cast<float>(i) / steps : static_cast<float>(2 * steps - i) / steps;
                last = lerp(from, to, t);
                moveTo(0, last);
                step();
            }
        up(0, last);
        step();
    } else if (v == "tap-random") {
        // The seed comes from the script, so the same line on the same screen size repeats the
        // same taps and pauses.
        core::Random random(static_cast<std::uint64_t>(std::stoull(a[1])));
        const auto& screen = render::screen();
        for (int i = 0, n = std::stoi(a[0]); i < n; ++i) {
            // Braces evaluate left to right, so x is drawn before y. Changing the order or number
            // of draws changes what an existing seed plays.
            const Point p{random.range(0.0f, static_cast<float>(screen.width - 1)),
                          random.range(0.0f, static_cast<float>(screen.height - 1))};
            down(0, p);
            step();
            up(0, p);
            // Mostly quick taps, now and then a pause of one to two seconds.
            step(random.range(0, 100) == 0 ? random.range(60, 121) : random.range(0, 3));
        }
    } else {
        return false;
    }
    return true;
}

} // namespace playtest
