/*
 * Checks how routines start, wait, resume and end when a core::Engine is stepped by hand. Walker's
 * coroutines append to the shared events list, which outlives each test and is emptied in SetUp.
 * The fixture advances the engine by frames of known length, and the tests compare the list with
 * the expected order or frame numbers. A frame runs the physics steps that fit, then update, then
 * the routines whose time has come. Log lines are captured so that refused and failed routines can
 * be checked.
 */
#include "platform/routine/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/registry.h"

using routine::Routine;

namespace {
std::vector<std::string> events;

std::string at(const std::string& what) { return what + "@" + std::to_string(core::time().frameCount); }

struct Walker : core::Component {
    // The body runs inside the call up to the first co_await, so "begin" is recorded before the
    // caller gets its handle.
    Routine waitGame(double s)
    {
        events.push_back(at("begin"));
        co_await routine::seconds(s);
        events.push_back(at("game"));
    }
    Routine waitReal(double s)
    {
        co_await routine::realSeconds(s);
        events.push_back(at("real"));
    }
    // The label is taken by value, so the coroutine holds its own copy; a reference to the
    // caller's temporary would dangle once the routine waits.
    Routine labelled(std::string label, double s)
    {
        co_await routine::seconds(s);
        events.push_back(label);
    }
    Routine frames()
    {
        co_await routine::nextFrame();
        events.push_back(at("frame"));
        co_await routine::nextFrame();
        events.push_back(at("frame"));
    }
    Routine physics()
    {
        co_await routine::nextPhysicsStep();
        events.push_back("afterStep");
    }
    // The predicate reads the caller's flag by reference on later frames, so the flag must outlive
    // the wait.
    Routine waitFor(bool& flag)
    {
        co_await routine::until([&flag] { return flag; });
        events.push_back(at("until"));
    }
    Routine child()
    {
        co_await routine::seconds(0.1);
        events.push_back("child");
    }
    Routine parent()
    {
        co_await child();
        events.push_back("parent");
    }
    Routine parentOf(Routine other)
    {
        co_await other;
        events.push_back(at("parent"));
    }
    Routine thrower()
    {
        co_await routine::nextFrame();
        throw std::runtime_error("wheel fell off");
    }
    Routine stopsItself()
    {
        routine::stopAll(*this);
        events.push_back("ran on");
        co_await routine::nextFrame();
        events.push_back("resumed");
    }
    Routine deactivatesItself()
    {
        object().setActive(false);
        co_await routine::nextFrame();
        events.push_back("resumed");
    }
};

struct Stepper : core::Component {
    void fixedUpdate() override { events.push_back("fixed"); }
    void update() override { events.push_back("update"); }
};

struct RoutineTest : ::testing::Test {
    core::Engine engine;
    std::vector<std::string> logLines;
    core::LogSink previous;
    core::Object* object = nullptr;
    Walker* walker = nullptr;

    void SetUp() override
    {
        events.clear();
        reflect::registerType<Walker>("Walker");
        routine::registerTypes();
        routine::install(engine);
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previous = core::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        object = &engine.world().createObject("Truck");
        walker = object->addComponent<Walker>();
    }
    void TearDown() override { core::setLogSink(previous); }
    void frames(int n, float dt = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

TEST_F(RoutineTest, StartsAtOnceAndTheEngineOwnsIt)
{
    walker->waitGame(0.5); // handle dropped on purpose
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0"}));
    // 29 frames make about 0.483 s, short of 0.5; two more make 0.517 s. The exact frame is left
    // open here.
    frames(29);
    EXPECT_EQ(events.size(), 1u);
    frames(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].rfind("game@", 0), 0u);
}

TEST_F(RoutineTest, GameSecondsStopAtTimeScaleZeroRealSecondsDoNot)
{
    core::time().timeScale = 0;
    walker->waitGame(0.5);
    walker->waitReal(0.5);
    // Real time reaches 0.5 s at frame 30 while game time stands still. The 31 frames after the
    // scale returns to 1 are 41 to 71, and the thirtieth of them, 70, completes the game wait.
    frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "real@30"}));
    core::time().timeScale = 1;
    frames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "real@30", "game@70"}));
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameResumeOnTheFollowingFrames)
{
    // A zero wait still suspends: it resumes on frame 1, not inside the call. It was started
    // first, so "game@1" comes before "frame@1".
    walker->waitGame(0);
    walker->frames();
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "game@1", "frame@1", "frame@2"}));
}

TEST_F(RoutineTest, ResumesAfterUpdateInTheOrderTheyBecameDue)
{
    object->addComponent<Stepper>();
    walker->labelled("late", 0.15);
    walker->labelled("early", 0.05);
    walker->labelled("middle", 0.1);
    events.clear();
    // All three waits fall due within this one frame, so the order comes from their due times
    // (0.05, 0.1, 0.15), not from the order of the calls.
    engine.frame(0.2f);
    // Ten physics steps fit in 0.2 s; then the frame's update, then the routines.
    std::vector<std::string> expected(10, "fixed");
    expected.insert(expected.end(), {"update", "early", "middle", "late"});
    EXPECT_EQ(events, expected);
}

TEST_F(RoutineTest, NextPhysicsStepResumesRightAfterTheStep)
{
    object->addComponent<Stepper>();
    frames(1); // starts Stepper; 1/60 s is less than one 0.02 s step
    events.clear();
    walker->physics();
    engine.frame(1.0f / 60); // the accumulator now holds a step
    EXPECT_EQ(events, (std::vector<std::string>{"fixed", "afterStep", "update"}));
}

TEST_F(RoutineTest, UntilWaitsForThePredicateAndSkipsWhenAlreadyTrue)
{
    bool flag = false;
    walker->waitFor(flag);
    frames(5);
    EXPECT_TRUE(events.empty());
    flag = true;
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"until@6"}));
    events.clear();
    // With the flag true the await does not suspend: the event is added inside the call, and the
    // frame number is still 6.
    walker->waitFor(flag);
    EXPECT_EQ(events, (std::vector<std::string>{"until@6"}));
}

TEST_F(RoutineTest, AwaitingARoutineContinuesWhenItEnds)
{
    walker->parent();
    // 0.05 s is short of the child's 0.1 s; the next frame brings the total to 0.11 s.
    engine.frame(0.05f);
    EXPECT_TRUE(events.empty());
    engine.frame(0.06f);
    EXPECT_EQ(events, (std::vector<std::string>{"child", "parent"})); // same pass, right after
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineContinuesToo)
{
    // parentOf receives a copy of this handle. Both refer to one routine, so stopping it here
    // releases the parent on the next frame, the third.
    Routine other = walker->labelled("never", 10);
    walker->parentOf(other);
    frames(2);
    EXPECT_TRUE(events.empty());
    other.stop();
    EXPECT_TRUE(other.done());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"parent@3"}));
}

TEST_F(RoutineTest, StopThroughTheHandle)
{
    Routine r = walker->waitGame(0.1);
    EXPECT_FALSE(r.done());
    r.stop();
    EXPECT_TRUE(r.done());
    // 20 frames are 0.33 s, well past the 0.1 s wait, so a routine still alive would have added
    // "game".
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0"}));
    EXPECT_TRUE(Routine().done());
}

// The ways a routine's owner goes away while the routine waits; none of them may resume it.
// (A destroyed component goes at the end of the frame, so it checks waits that outlast that frame; the
// others end the routine at once, so even a next-frame wait must not resume.)
struct OwnerLoss {
    const char* name;
    bool atOnce;
    void (*act)(core::Object& parent, core::Object& child, Walker& w);
};

TEST_F(RoutineTest, NeverResumedOnceItsComponentOrObjectIsGone)
{
    const OwnerLoss cases[] = {
        {"component destroyed", false, [](core::Object&, core::Object&, Walker& w) { core::destroy(w); }},
        {"object destroyed", true, [](core::Object&, core::Object& c, Walker&) { core::destroy(c); }},
        {"parent destroyed", true, [](core::Object& p, core::Object&, Walker&) { core::destroy(p); }},
        {"object deactivated", true, [](core::Object&, core::Object& c, Walker&) { c.setActive(false); }},
        {"parent deactivated", true, [](core::Object& p, core::Object&, Walker&) { p.setActive(false); }},
        {"deactivated and reactivated", true,
         [](core::Object&, core::Object& c, Walker&) {
             c.setActive(false);
             c.setActive(true);
         }},
        {"all routines stopped", true, [](core::Object&, core::Object&, Walker& w) { routine::stopAll(w); }},
    };
    for (const OwnerLoss& loss : cases) {
        SCOPED_TRACE(loss.name);
        events.clear();
        core::Object& parent = engine.world().createObject("Garage");
        core::Object& child = engine.world().createObject("Lift", &parent);
        Walker* w = child.addComponent<Walker>();
        Routine game = w->waitGame(0.1);
        Routine real = w->waitReal(0.1);
        Routine frame = loss.atOnce ? w->frames() : Routine();
        // This frame moves frames() on to its second wait. The events so far are then dropped, so
        // anything found later came from a resume after the loss.
        frames(1);
        events.clear();
        // Tells afterwards whether the case destroyed the parent itself; only a parent still there
        // is destroyed below.
        core::Ref<core::Object> parentRef(&parent);
        loss.act(parent, child, *w);
        frames(30);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(game.done());
        EXPECT_TRUE(real.done());
        EXPECT_TRUE(frame.done());
        if (parentRef)
            core::destroy(*parentRef);
        frames(1);
    }
}

TEST_F(RoutineTest, AnInactiveObjectDoesNotStartARoutine)
{
    object->setActive(false);
    Routine r = walker->waitGame(0.1);
    // Not even "begin" is recorded: the body never starts, and the caller gets a handle that is
    // already done.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(r.done());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Truck"), std::string::npos);
    EXPECT_NE(logLines[0].find("Walker.waitGame"), std::string::npos);
    EXPECT_NE(logLines[0].find("inactive"), std::string::npos);
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait)
{
    // The body runs on after stopAll until its co_await, hence "ran on" but no "resumed", and the
    // handle is done when the call returns.
    Routine r = walker->stopsItself();
    EXPECT_TRUE(r.done());
    walker->deactivatesItself();
    // Active again before any frame runs, so a missing "resumed" shows that the routine ended and
    // was not merely paused.
    object->setActive(true);
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"ran on"}));
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedWithItsPlace)
{
    core::Object& holder = engine.world().createObject("Wheel", object);
    Walker* w = holder.addComponent<Walker>();
    Routine r = w->thrower();
    // The throw comes on the first of these frames, when the routine is resumed and not from the
    // call above, and it must not leave engine.frame.
    frames(2);
    EXPECT_TRUE(r.done());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Truck/Wheel"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("Walker.thrower"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[0].find("wheel fell off"), std::string::npos) << logLines[0];
    walker->frames(); // the scheduler goes on
    frames(2);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(RoutineTest, SceneUnloadEndsTheSceneRoutinesButNotThoseOfKeptObjects)
{
    core::Object& kept = engine.world().createObject("AdMobManager");
    kept.keepAcrossScenes();
    Walker* survivor = kept.addComponent<Walker>();
    survivor->labelled("kept", 0.1);
    walker->labelled("scene", 0.1);
    // This loader accepts every scene name and builds nothing, so only what was kept can add
    // events after the load.
    engine.setSceneLoader({[](const std::string&) { return true; }, [](core::World&, const std::string&) {}});
    engine.loadSceneNow("Selection");
    frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"kept"}));
}

} // namespace
