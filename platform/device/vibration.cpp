/*
 * Plays on/off patterns on a rumble motor, timed by the caller. vibrate checks its input and start
 * stores the pattern; stepVibration then adds elapsed real time, settle moves to the step that
 * time has reached, and applyMotor switches the device when that step turns it on or off. The
 * timeline runs the same without a motor, and vibrating reports that timeline. One pattern exists
 * at a time, so a new accepted one replaces the old.
 */
#include "platform/device/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace device {
namespace {

// The motor SDL gives us: a game controller with rumble, or a haptic device that can rumble.
class Motor {
public:
    bool present()
    {
        if (mode() != Mode::Live)
            return false;
        // Retried on each call while nothing is held, so a controller plugged in later can be
        // found.
        open();
        return controller_ || haptic_;
    }

    void on(std::int64_t milliseconds)
    {
        if (!present())
            return;
        const auto ms = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 1, 0x7fffffff));
        if (controller_)
            SDL_GameControllerRumble(controller_, 0xffff, 0xffff, ms);
        else
            SDL_HapticRumblePlay(haptic_, 1.0f, ms);
    }

    // Does not call open, so stopping never starts SDL or opens a device.
    void off()
    {
        if (controller_)
            SDL_GameControllerRumble(controller_, 0, 0, 0);
        if (haptic_)
            SDL_HapticRumbleStop(haptic_);
    }

private:
    void open()
    {
        // An unplugged controller is dropped first so that the search below can find another.
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
            SDL_GameControllerClose(controller_);
            controller_ = nullptr;
        }
        if (controller_ || haptic_)
            return;
        if (!initialised_) {
            // Set before the attempt, so a failure is logged once and not tried again on each
            // buzz.
            initialised_ = true;
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0)
                core::log("Vibration: SDL could not start game controllers or haptics: ", SDL_GetError());
        }
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
            if (!SDL_IsGameController(i))
                continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c))
                controller_ = c;
            else if (c)
                SDL_GameControllerClose(c);
        }
        for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
                haptic_ = h;
            else if (h)
                SDL_HapticClose(h);
        }
    }

    bool initialised_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
};

Motor motor_;

// While a pattern runs, index is within steps and, after settle, elapsedMs is below the length of
// that step.
struct Pattern {
    std::vector<std::int64_t> steps; // off, on, off, on ... (ms)
    int repeat = -1;
    std::size_t index = 0;
    double elapsedMs = 0; // within steps[index]
    bool running = false;
    bool motorOn = false;
};

Pattern pattern_;

bool isOnStep(std::size_t index) { return index % 2 == 1; }

void applyMotor()
{
    const bool want = pattern_.running && isOnStep(pattern_.index);
    if (want == pattern_.motorOn)
        return;
    pattern_.motorOn = want;
    // Passes what is left of the step: 25 ms into a 200 ms step asks for 175.
    if (want)
        motor_.on(pattern_.steps[pattern_.index] - static_cast<std::int64_t>(pattern_.elapsedMs));
    else
        motor_.off();
}

// Moves past steps that are over (zero-length ones included); stops at the end unless repeating.
void settle()
{
    // Overshoot is carried into the next step, so frame lengths add no drift: at 125 ms, steps of
    // 100 and 200 leave index 1 with 25 ms gone. With a repeat the loop ends only because the
    // repeated part has some length, which vibrate makes sure of.
    while (pattern_.running && pattern_.elapsedMs >= static_cast<double>(pattern_.steps[pattern_.index])) {
        pattern_.elapsedMs -= static_cast<double>(pattern_.steps[pattern_.index]);
        ++pattern_.index;
        if (pattern_.index == pattern_.steps.size()) {
            if (pattern_.repeat < 0) {
                pattern_.running = false;
                pattern_.index = 0;
            } else {
                pattern_.index = static_cast<std::size_t>(pattern_.repeat);
            }
        }
    }
    // Once per frame: a gap shorter than a frame cannot be felt, and a stall must not hammer the device.
    applyMotor();
}

void start(std::vector<std::int64_t> steps, int repeat, const char* what)
{
    pattern_ = {std::move(steps), repeat, 0, 0, true, false};
    if (!motor_.present())
        core::log("Vibrate ", what, " (no vibrator on this device)");
    // Moves past a leading 0 at once, so {0, 500} buzzes without waiting for the next frame.
    settle();
}

} // namespace

void vibrate() { vibrate(kDefaultVibrateMilliseconds); }

void vibrate(std::int64_t milliseconds)
{
    if (milliseconds <= 0) {
        cancelVibration();
        return;
    }
    start({0, milliseconds}, -1, (std::to_string(milliseconds) + " ms").c_str());
}

void vibrate(std::span<const std::int64_t> pattern, int repeat)
{
    const bool negative = std::any_of(pattern.begin(), pattern.end(), [](std::int64_t d) { return d < 0; });
    const bool badRepeat = repeat < -1 || repeat >= static_cast<int>(pattern.size());
    std::int64_t loopMs = 0;
    // Only the repeated part counts: {100, 0, 0} with repeat 1 is refused, as settle would circle
    // there for ever.
    if (!badRepeat && repeat >= 0)
        for (std::size_t i = static_cast<std::size_t>(repeat); i < pattern.size(); ++i)
            loopMs += pattern[i];
    // An empty pattern is refused because settle reads the first step.
    if (pattern.empty() || negative || badRepeat || (repeat >= 0 && loopMs == 0)) {
        core::log("Vibrate pattern refused: ", pattern.size(), " steps, repeat ", repeat,
                  " (durations must be 0 or more, repeat -1 or an index of the pattern, and a repeat must last)");
        return;
    }
    const std::string what =
        "pattern of " + std::to_string(pattern.size()) + " steps, repeat " + std::to_string(repeat);
    start({pattern.begin(), pattern.end()}, repeat, what.c_str());
}

void cancelVibration()
{
    pattern_.running = false;
    pattern_.index = 0;
    pattern_.elapsedMs = 0;
    applyMotor();
}

// Not a plain query: when live it may start SDL and open a device.
bool hasVibrator() { return motor_.present(); }

bool vibrating() { return pattern_.running && isOnStep(pattern_.index); }

void stepVibration(double realSeconds)
{
    if (!pattern_.running || realSeconds <= 0)
        return;
    pattern_.elapsedMs += realSeconds * 1000.0;
    settle();
}

} // namespace device
