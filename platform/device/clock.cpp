/*
 * Gives the time of day from the system's local time or from a set clock, and converts it to and
 * from text. Setting the clock stores the chosen second of the day with the current real time;
 * wallClock adds the real seconds since then, so timeScale does not affect it.
 */
#include "platform/device/clock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/time.h"

namespace device {
namespace {

constexpr long kDay = 24 * 60 * 60;

struct SetClock {
    bool active = false;
    long secondsOfDay = 0; // at `realAtSet`
    double realAtSet = 0;
};

SetClock& setClock()
{
    static SetClock c;
    return c;
}

bool valid(WallTime t)
{
    return t.hours >= 0 && t.hours < 24 && t.minutes >= 0 && t.minutes < 60 && t.seconds >= 0 && t.seconds < 60;
}

WallTime fromSeconds(long s)
{
    // % keeps the sign of its left side, so a day is added and reduced again: -1 becomes 86399,
    // which is 23:59:59.
    s = ((s % kDay) + kDay) % kDay;
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

bool number(std::string_view text, int digitsMin, int digitsMax, int& out)
{
    if (static_cast<int>(text.size()) < digitsMin || static_cast<int>(text.size()) > digitsMax)
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // All of the text must be consumed, so "1x" fails although its 1 can be read.
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

WallTime wallClock()
{
    const SetClock& c = setClock();
    if (c.active) {
        const double passed = core::time().realtimeSinceStartup - c.realAtSet;
        // Set to 23:59:50, after 15.7 s this passes 86390 + 15 = 86405, which wraps to 00:00:05.
        return fromSeconds(c.secondsOfDay + static_cast<long>(std::floor(passed)));
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)}; // tm_sec may be 60 on a leap second
}

bool setWallClock(WallTime time)
{
    if (!valid(time))
        return false;
    setClock() = {true, time.hours * 3600L + time.minutes * 60L + time.seconds, core::time().realtimeSinceStartup};
    return true;
}

void useSystemClock() { setClock() = {}; }

bool parseWallTime(std::string_view text, WallTime& out)
{
    WallTime t;
    const auto first = text.find(':');
    if (first == std::string_view::npos || !number(text.substr(0, first), 1, 2, t.hours))
        return false;
    std::string_view rest = text.substr(first + 1);
    const auto second = rest.find(':');
    // Without a second colon the count is npos and the whole rest is the minutes, so "7:05" is
    // accepted.
    if (!number(rest.substr(0, second), 2, 2, t.minutes))
        return false;
    if (second != std::string_view::npos && !number(rest.substr(second + 1), 2, 2, t.seconds))
        return false;
    if (!valid(t))
        return false;
    // Written only on success, so a failed parse leaves the caller's value as it was.
    out = t;
    return true;
}

std::string formatWallTime(WallTime time)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hours, time.minutes, time.seconds);
    return text;
}

} // namespace device
