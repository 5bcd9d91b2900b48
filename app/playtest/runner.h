#pragma once
// Runs a playtest script against the real engine, headless and deterministic: every frame is exactly
// 1/60 s of real time, random numbers come from the seed given on the command line.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/playtest/script.h"
#include "platform/core/engine.h"

namespace playtest {

// What the media layer lends the runner: pointer and key injection, screenshots, reading texts and the
// sounds played. A missing one makes its commands fail with a clear message.
struct MediaHooks {
    // Screen point (pixels) of an object: UI rect centre or the world position through the main camera.
    std::function<bool(core::Object&, float& x, float& y)> screenPoint;
    std::function<void(int pointer, float x, float y)> pointerDown, pointerMove, pointerUp;
    std::function<bool(const std::string& name, bool down)> key; // false: unknown key name
    // A game controller's button (a, b, back, start, up, down, left, right) and left stick (-1..1, y down).
    std::function<bool(const std::string& name, bool down)> pad; // false: unknown button name
    std::function<void(float x, float y)> stick;
    // The object the focus ring is on, or null.
    std::function<core::Object*()> focused;
    std::function<bool(const std::string& path)> screenshot;
    std::function<bool(core::Object&, std::string& text)> readText;
    std::function<bool(core::Object&, std::string& sprite)> readSprite; // the sprite renderer's sprite name
    std::function<bool(const std::string& clip)> played;
    std::function<std::string()> speaking; // the spoken cue's id, "" when none speaks
    // Whether an advert of that kind ("banner", "interstitial") is on screen; false for an unknown kind.
    std::function<bool(const std::string& kind, bool& onScreen)> adOnScreen;
    // Screen pixels per canvas unit (the screen's height over 720), for gesture distances.
    std::function<float()> pixelsPerCanvasUnit;
    // What the kit changes; each returns false when the object has no such part.
    std::function<bool(core::Object&, std::string& sprite)> readImageSprite; // its UI image's sprite name
    std::function<bool(core::Object&, float& alpha)> readAlpha;              // see `expect alpha`
    std::function<bool(core::Object&, float& amount)> readFill;              // its UI image's fill amount
    std::function<bool(core::Object&, bool& interactable)> readInteractable; // its selectable, through its groups
    std::function<bool(core::Object&, bool& touchable)> readTouchable;       // its visibility groups
    std::function<std::vector<std::string>()> openedUrls;                    // oldest first
    std::function<bool()> vibrating;
};

class Runner {
public:
    Runner(core::Engine& engine, MediaHooks media, std::string scriptName);
    // Runs every command; returns the process exit code (0 when every expectation held). Failures are
    // logged with the script line, what was expected and what was found.
    int run(const std::vector<Command>& commands);

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

private:
    void step(int frames = 1);
    void execute(const Command& c);
    // The kit's gestures and checks (runner_gestures.cpp, runner_checks.cpp); false: not theirs.
    bool executeGesture(const Command& c);
    bool executeCheck(const Command& c);
    // PATH names an object, or "@FX,FY" a point of the window.
    void pointAt(const Command& c, const std::string& path, float& x, float& y, bool mustBeActive);
    core::Object& object(const Command& c, const std::string& path, bool mustBeActive);
    void pointAt(const Command& c, core::Object& o, float& x, float& y);
    [[noreturn]] void fail(const Command& c, const std::string& expected, const std::string& actual);
    // The hook, or a failure naming the verb when this build lacks it.
    template <class Hook>
    const Hook& need(const Command& c, const Hook& hook)
    {
        if (!hook)
            fail(c, "'" + c.verb + "' to be available", "this build has no window, input or UI layer for it");
        return hook;
    }

    core::Engine& engine_;
    MediaHooks media_;
    std::string scriptName_;
    std::vector<std::string> logLines_;
    std::map<int, std::pair<float, float>> held_; // pointers a `press` holds down: where they are (pixels)
};

} // namespace playtest
