#pragma once
// The device's wall clock: the local time of day, to the second (a clock on the wall of a scene).
// Playtests and tests set it ("clock set 10:09:30"); a set clock runs on from there in real time
// (core::time().realtimeSinceStartup, so a playtest reads the same time at the same frame every run).
//
//   device::WallTime now = device::wallClock();        // {10, 9, 31} a second later
//   device::setWallClock({10, 9, 30});
//   device::useSystemClock();                          // back to the system's local time
//
// device::install resets it to the system's clock.
#include <string>
#include <string_view>

namespace device {

struct WallTime {
    int hours = 0;   // 0..23
    int minutes = 0; // 0..59
    int seconds = 0; // 0..59
    bool operator==(const WallTime&) const = default;
};

WallTime wallClock();
// Out-of-range fields are refused (false, nothing changes).
bool setWallClock(WallTime time);
void useSystemClock();

// "H:MM:SS" or "H:MM" (seconds 0), 24-hour; false for anything else.
bool parseWallTime(std::string_view text, WallTime& out);
std::string formatWallTime(WallTime time); // "10:09:30"

} // namespace device
