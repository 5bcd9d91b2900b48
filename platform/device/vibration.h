#pragma once
// The vibration motor, in Android's terms: durations in milliseconds of real time.
//
//   device::vibrate(10000);                          // a tool starts working
//   device::cancelVibration();                       // ... and stops
//   const std::int64_t knock[] = {0, 80, 120, 80};   // wait, on, wait, on
//   device::vibrate(knock, -1);                      // once; repeat = index to loop back to
//
// Live: a game controller's rumble (SDL_GameControllerRumble) or else a haptic device's rumble
// (SDL_Haptic), whichever is plugged in. Without one, and always headless, each request is logged and
// the pattern still runs, so vibrating() tells tests what the motor would do. A new request replaces
// the running one.
#include <cstdint>
#include <span>

namespace device {

// What vibrate() without a duration gives: a short buzz.
inline constexpr std::int64_t kDefaultVibrateMilliseconds = 400;

void vibrate();
void vibrate(std::int64_t milliseconds);
// pattern: alternating off and on durations, starting with off. repeat: the index to go back to after the
// last entry, or -1 to stop there. Refused (and logged) with a negative duration, a repeat index outside
// the pattern, or a repeating part that lasts no time.
void vibrate(std::span<const std::int64_t> pattern, int repeat);
void cancelVibration();

// Whether a rumble device is present (always false headless).
bool hasVibrator();
// Whether the motor is meant to be on now.
bool vibrating();

// Advances the running pattern; the device module's frame hook calls it.
void stepVibration(double realSeconds);

} // namespace device
