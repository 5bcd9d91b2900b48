/*
 * Drives an engine in frames of 0.1 s and checks on which frames delayed calls reach a component.
 * The component records the frame number of each call, so the tests compare whole lists of frames
 * and catch calls that are early, late or doubled. The expected numbers rely on the first frame of
 * a test being frame 1. Calls live in a list shared by the process, and installing the module on
 * the fixture's new engine empties it between tests.
 */
#include "platform/routine/invoke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/registry.h"
#include "platform/routine/routine.h"

namespace {

struct Clock : core::Component {
    std::vector<long> ticks;
    std::vector<long> intros;
    void GetDate() { ticks.push_back(core::time().frameCount); }
    void AnimateIntro() { intros.push_back(core::time().frameCount); }
    void StopAll() { routine::cancelInvoke(*this); }
    static void describe(reflect::Type<Clock>& t)
    {
        // Calls are looked up by these names, so an operation left out here could not be
        // scheduled.
        t.op("GetDate", &Clock::GetDate).op("AnimateIntro", &Clock::AnimateIntro).op("StopAll", &Clock::StopAll);
    }
};

struct InvokeTest : ::testing::Test {
    core::Engine engine;
    std::vector<std::string> logLines;
    core::LogSink previous;
    Clock* clock = nullptr;

    void SetUp() override
    {
        reflect::registerType<Clock>("Clock");
        routine::install(engine);
        previous = core::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        clock = engine.world().createObject("Clock").addComponent<Clock>();
    }
    // The sink set above captures the fixture, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { core::setLogSink(previous); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(0.1f);
    }
};

TEST_F(InvokeTest, OnceAfterTheDelayInGameSeconds)
{
    routine::invoke(*clock, "AnimateIntro", 0.25f);
    EXPECT_TRUE(routine::isInvoking(*clock, "AnimateIntro"));
    EXPECT_FALSE(routine::isInvoking(*clock, "GetDate"));
    core::time().timeScale = 0;
    frames(5); // paused game time holds it back
    EXPECT_TRUE(clock->intros.empty());
    core::time().timeScale = 1;
    frames(5);
    // Five paused frames add no game time; frames 6, 7 and 8 bring it to 0.1, 0.2 and 0.3, the
    // first value past 0.25.
    EXPECT_EQ(clock->intros, (std::vector<long>{8})); // game time 0.3 at frame 8
    EXPECT_FALSE(routine::isInvoking(*clock));
}

TEST_F(InvokeTest, RepeatingStartsNowWithoutDelayAndKeepsTheInterval)
{
    routine::invokeRepeating(*clock, "GetDate", 0, 0.2f);
    frames(7);
    // The call due at 0 is made on frame 1, at 0.1 s, yet the second still comes at 0.2 because
    // the interval counts from the due time.
    EXPECT_EQ(clock->ticks, (std::vector<long>{1, 2, 4, 6})); // due at 0, 0.2, 0.4, 0.6
    routine::cancelInvoke(*clock, "GetDate");
    frames(4);
    EXPECT_EQ(clock->ticks.size(), 4u);
}

TEST_F(InvokeTest, CancelAllStopsEveryCallOfThatComponentOnly)
{
    Clock* other = engine.world().createObject("Other").addComponent<Clock>();
    routine::invoke(*clock, "AnimateIntro", 0.1f);
    routine::invokeRepeating(*clock, "GetDate", 0.1f, 0.1f);
    routine::invoke(*other, "AnimateIntro", 0.1f);
    routine::cancelInvoke(*clock);
    EXPECT_FALSE(routine::isInvoking(*clock));
    frames(3);
    EXPECT_TRUE(clock->intros.empty());
    EXPECT_TRUE(clock->ticks.empty());
    EXPECT_EQ(other->intros.size(), 1u);
}

TEST_F(InvokeTest, ACallMayCancelTheCallsOfItsComponent)
{
    routine::invokeRepeating(*clock, "GetDate", 0.1f, 0.1f);
    // StopAll is due at 0.35 and so runs on frame 4, at 0.4 s. It is overdue by 0.05 s and goes
    // before the GetDate due at 0.4, which it cancels although that call was already collected;
    // hence no tick on frame 4.
    routine::invoke(*clock, "StopAll", 0.35f);
    frames(10);
    EXPECT_EQ(clock->ticks, (std::vector<long>{1, 2, 3}));
}

TEST_F(InvokeTest, ADestroyedComponentsCallsVanish)
{
    // Without the destruction the first call would come on frame 2, well within the five frames
    // run below.
    routine::invokeRepeating(*clock, "GetDate", 0.2f, 0.1f);
    core::destroy(clock->object());
    frames(5); // would crash or log if the call reached a freed component
    EXPECT_TRUE(logLines.empty());
}

TEST_F(InvokeTest, AnUnknownOperationIsLoggedAndNotScheduled)
{
    routine::invoke(*clock, "Nonexistent", 0.1f);
    EXPECT_FALSE(routine::isInvoking(*clock));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Nonexistent"), std::string::npos);
    EXPECT_NE(logLines[0].find("Clock"), std::string::npos);
}

} // namespace
