#pragma once
// Runs a playtest script against the real engine, headless and deterministic: every frame is exactly
// 1/60 s of real time, random numbers come from the seed given on the command line.
#include <functional>
#include <string>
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
    std::function<bool(const std::string& path)> screenshot;
    std::function<bool(core::Object&, std::string& text)> readText;
    std::function<bool(core::Object&, std::string& sprite)> readSprite; // the sprite renderer's sprite name
    std::function<bool(const std::string& clip)> played;
    // Whether an advert of that kind ("banner", "interstitial") is on screen; false for an unknown kind.
    std::function<bool(const std::string& kind, bool& onScreen)> adOnScreen;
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
    core::Object& object(const Command& c, const std::string& path, bool mustBeActive);
    void pointAt(const Command& c, core::Object& o, float& x, float& y);
    [[noreturn]] void fail(const Command& c, const std::string& expected, const std::string& actual);
    template <class Hook>
    const Hook& need(const Command& c, const Hook& hook);

    core::Engine& engine_;
    MediaHooks media_;
    std::string scriptName_;
    std::vector<std::string> logLines_;
};

} // namespace playtest
