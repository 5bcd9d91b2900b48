// The wall clock: set by a test or playtest, it runs on in real time; otherwise it is the system's.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"

namespace {

// Gives each test its own engine, whose frames supply the real time a set clock runs on. install
// starts from the system's clock, and TearDown goes back to it, since a set time lives outside the
// fixture.
struct ClockTest : ::testing::Test {
    core::Engine engine;
    void SetUp() override { device::install(engine); }
    void TearDown() override { device::useSystemClock(); }
    void seconds(float s)
    {
        // Adding 0.5 rounds to the nearest frame: 2.5 s gives 150 frames, and a product just under
        // a whole number loses none.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

} // namespace

TEST_F(ClockTest, ASetClockRunsOnInRealTimeAndWrapsAtMidnight)
{
    ASSERT_TRUE(device::setWallClock({10, 9, 30}));
    EXPECT_EQ(device::wallClock(), (device::WallTime{10, 9, 30}));
    core::time().timeScale = 0; // a paused game does not stop the wall clock
    // The half second is dropped, not rounded: 32.5 reads as 32.
    seconds(2.5f);
    EXPECT_EQ(device::wallClock(), (device::WallTime{10, 9, 32}));
    core::time().timeScale = 1;

    ASSERT_TRUE(device::setWallClock({23, 59, 59}));
    seconds(1);
    EXPECT_EQ(device::wallClock(), (device::WallTime{0, 0, 0}));

    // Hour 24 is refused rather than taken as midnight.
    EXPECT_FALSE(device::setWallClock({24, 0, 0}));
    EXPECT_FALSE(device::setWallClock({12, -1, 0}));
    EXPECT_EQ(device::wallClock(), (device::WallTime{0, 0, 0})) << "a refused time changes nothing";
}

TEST_F(ClockTest, UnsetItIsTheSystemsLocalTimeAndInstallResetsIt)
{
    // Without the reset in install the clock would still read about 03:00:00 below.
    device::setWallClock({3, 0, 0});
    device::install(engine); // a new run
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const device::WallTime t = device::wallClock();
    const long want = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    const long got = t.hours * 3600L + t.minutes * 60L + t.seconds;
    EXPECT_LE(std::labs(got - want) % (24 * 3600), 2) << device::formatWallTime(t);
}

TEST(ClockText, ParsesHoursMinutesAndSecondsAndRefusesTheRest)
{
    struct Case {
        const char* text;
        bool ok;
        device::WallTime time;
    };
    // Hours may have one digit, minutes and seconds must have two: 7:05 passes, 10:9:30 does not.
    const Case cases[] = {
        {"10:09:30", true, {10, 9, 30}},  {"7:05", true, {7, 5, 0}}, {"00:00:00", true, {0, 0, 0}},
        {"23:59:59", true, {23, 59, 59}}, {"24:00:00", false, {}},   {"10:60:00", false, {}},
        {"10:9:30", false, {}},           {"10:09:3", false, {}},    {"ten:09", false, {}},
        {"10:09:30:00", false, {}},       {"", false, {}},           {"-1:00:00", false, {}},
    };
    for (const Case& c : cases) {
        // A value that no row expects, so a refused text that still wrote to the output would
        // show.
        device::WallTime t{1, 2, 3};
        EXPECT_EQ(device::parseWallTime(c.text, t), c.ok) << c.text;
        EXPECT_EQ(t, c.ok ? c.time : (device::WallTime{1, 2, 3})) << c.text;
    }
    EXPECT_EQ(device::formatWallTime({7, 5, 0}), "07:05:00");
}
