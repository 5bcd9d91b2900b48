#pragma once
// Device vibration for the kit, over the platform's vibrator (durations in real milliseconds). It honours
// the player's "Vibrate" setting: while it is 0 no request reaches the motor. A vibration started here
// stops when its scene is left (a tool that buzzed for 10 s must not buzz on over the next screen).
#include <cstdint>
#include <span>

namespace services::common {

class Vibration {
public:
    Vibration() = delete;

    static void Vibrate(); // a short buzz
    static void Vibrate(std::int64_t milliseconds);
    // pattern: off, on, off, on ... milliseconds; repeat: the index to loop back to, -1 for once.
    static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
    static void Cancel();
    // True: the kit targets phones, and without a motor each request is logged instead.
    static bool HasVibrator() { return true; }

    // Whether the player allows vibration ("Vibrate", default 1).
    static bool allowed();
    // The scene is being left: stops what was started here (the services' scene hook calls it).
    static void sceneLeft();

private:
    static inline bool started_ = false;
};

} // namespace services::common
