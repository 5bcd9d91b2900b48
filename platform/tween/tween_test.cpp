/*
 * Runs tweens inside a real engine at a fixed step of 1/60 s and checks the positions, scales,
 * rotations, alpha values and callbacks that result. The fixture supplies one object to animate, a
 * second whose component records callbacks reached by name, and a captured log, so a test can
 * demand either silence or a reported refusal. Each test starts tweens, advances a counted number
 * of frames and compares with values worked out from duration and curve. Builder settings are
 * chained before the first frame runs, so they hold from the tween's start.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/reflect/registry.h"

using core::Vec3;
using tween::Ease;
using tween::Loop;

namespace {

// Receives tween callbacks by name.
struct Receiver : core::Component {
    // Calls in order of arrival, with the argument in the text, so one comparison checks names,
    // order, count and arguments.
    std::vector<std::string> calls;
    std::vector<float> fills;
    void Started() { calls.push_back("Started"); }
    void HideMe(int n) { calls.push_back("HideMe " + std::to_string(n)); }
    void FillUpdate(float v) { fills.push_back(v); }
    static void describe(reflect::Type<Receiver>& t)
    {
        t.op("Started", &Receiver::Started).op("HideMe", &Receiver::HideMe).op("FillUpdate", &Receiver::FillUpdate);
    }
};

struct Faded : core::Component {
    float a = 1;
};

struct TweenTest : ::testing::Test {
    core::Engine engine;
    core::Object* obj = nullptr;
    core::Object* receiverObj = nullptr;
    Receiver* receiver = nullptr;
    std::vector<std::string> logLines;
    core::LogSink previous;

    void SetUp() override
    {
        reflect::registerType<Receiver>("Receiver");
        tween::registerTypes();
        tween::install(engine);
        // Only alpha is stored: the getter reports white with this alpha and the setter drops r, g
        // and b.
        tween::addColorTarget<Faded>(
            [](const Faded& f) {
                return core::Color{1, 1, 1, f.a};
            },
            [](Faded& f, core::Color c) { f.a = c.a; });
        // The sink captures this fixture and writes to its logLines, so it must not outlive the
        // test.
        previous = core::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        obj = &engine.world().createObject("Hand");
        receiverObj = &engine.world().createObject("Manager");
        receiver = receiverObj->addComponent<Receiver>();
    }
    // Puts the earlier sink back while the fixture still exists; otherwise a later log line would
    // be written into a destroyed vector.
    void TearDown() override { core::setLogSink(previous); }
    // Steps of 1/60 s, so 30 frames are 0.5 s and a tween of 0.2 s takes 12.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }
    float x() const { return obj->transform().position().x; }
};

TEST_F(TweenTest, MovesOverItsDurationAndEndsExactlyOnTheTarget)
{
    tween::moveTo(*obj, {2, 4, 0}, 1).ease(Ease::linear);
    frames(30);
    EXPECT_NEAR(x(), 1, 1e-3);
    EXPECT_NEAR(obj->transform().position().y, 2, 1e-3);
    EXPECT_TRUE(tween::isTweening(*obj));
    frames(30);
    // Compared exactly, unlike the halfway values: the last frame must land on the target itself,
    // with no rounding left from summed steps.
    EXPECT_EQ(obj->transform().position(), (Vec3{2, 4, 0}));
    EXPECT_FALSE(tween::isTweening(*obj));
}

TEST_F(TweenTest, TheDefaultCurveIsEaseOutExpo)
{
    tween::moveTo(*obj, {1, 0, 0}, 1);
    frames(30);
    // The distance is 1 unit, so x is the curve's own value: about 0.97 halfway, where a linear
    // move would show 0.5.
    EXPECT_NEAR(x(), tween::evaluate(Ease::easeOutExpo, 0.5f), 1e-3);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot)
{
    core::Object& real = engine.world().createObject("Fader");
    tween::moveTo(*obj, {1, 0, 0}, 0.5f).ease(Ease::linear);
    tween::moveTo(real, {1, 0, 0}, 0.5f).ease(Ease::linear).ignoreTimeScale();
    core::time().timeScale = 0;
    // One frame more than the 0.5 s needs, so the real-time tween has surely ended while the other
    // has not moved.
    frames(31);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(real.transform().position().x, 1);
    core::time().timeScale = 1;
    // 0.25 s of the 0.5 s duration gives x = 0.5, so the frozen time neither advanced the tween
    // nor ended it.
    frames(15);
    EXPECT_NEAR(x(), 0.5f, 1e-3);
}

TEST_F(TweenTest, ADelayComesFirstAndTheStartIsReadAfterIt)
{
    tween::moveTo(*obj, {1, 0, 0}, 0.5f).ease(Ease::linear).delay(0.5f).onStart("Started", *receiverObj);
    frames(15);
    obj->transform().setPosition({-1, 0, 0}); // moved during the delay: the tween starts from here
    // 29 frames so far, one short of the 30 in the delay: no start callback yet, and the position
    // set by hand is left alone.
    frames(14);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(x(), -1);
    // Frame 45 is 0.25 s into the move, halfway from -1 to 1, hence x = 0. A start read when the
    // tween was created would give 0.5.
    frames(16);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Started"}));
    EXPECT_NEAR(x(), 0, 1e-3);
    frames(15);
    EXPECT_EQ(x(), 1);
}

struct LoopCase {
    const char* name;
    Loop loop;
    // Cycles to run, where each leg of a ping-pong counts as one; -1 never ends, and Loop::None
    // ignores the number.
    int count;
    int cyclesRun;    // frames run, in whole cycles of 0.5 s
    float valueAtEnd; // x after those cycles
    bool completed;
};

TEST_F(TweenTest, LoopsAndPingPongCountCycles)
{
    // Even ping-pong counts end at the start and odd ones at the target: two legs finish at 0,
    // three at 1. The first case asks for 5 cycles without looping and still ends after one.
    const LoopCase cases[] = {
        {"no loop", Loop::None, 5, 1, 1, true},
        {"loop twice", Loop::Loop, 2, 2, 1, true},
        {"loop forever", Loop::Loop, -1, 7, 0, false}, // back at the start of a new cycle
        {"ping-pong there and back", Loop::PingPong, 2, 2, 0, true},
        {"ping-pong three legs", Loop::PingPong, 3, 3, 1, true},
        {"ping-pong forever", Loop::PingPong, -1, 8, 0, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        core::Object& o = engine.world().createObject(c.name);
        int completions = 0;
        tween::moveTo(o, {1, 0, 0}, 0.5f).ease(Ease::linear).loop(c.loop, c.count).onComplete([&] { ++completions; });
        frames(c.cyclesRun * 30);
        EXPECT_NEAR(o.transform().position().x, c.valueAtEnd, 1e-3);
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        EXPECT_EQ(tween::isTweening(o), !c.completed);
        // Shows that a finished tween does not complete a second time and that an endless one is
        // halfway, at 0.5, through its next cycle.
        frames(15); // half a cycle more
        EXPECT_EQ(completions, c.completed ? 1 : 0);
        if (!c.completed) {
            EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-3);
        }
        // The endless cases still run here, and their callback refers to this round's completions,
        // so they are ended before it goes out of scope.
        tween::stopAll(o);
    }
}

TEST_F(TweenTest, PingPongRetracesTheCurveOnTheWayBack)
{
    tween::moveTo(*obj, {1, 0, 0}, 0.5f).ease(Ease::easeInCubic).loop(Loop::PingPong, 2);
    frames(15);
    float out = x();
    // Ease-in-cubic is 0.125 halfway out. The return leg runs the same curve backwards and so
    // passes 0.125 again; easing afresh from 1 to 0 would give 0.875.
    frames(30); // the same point of the return leg
    EXPECT_NEAR(x(), out, 1e-3);
}

TEST_F(TweenTest, CallbacksByNameReachTheReceiversComponents)
{
    // A second component of the same type on the receiver: a callback by name has to reach both,
    // not just the first found.
    Receiver* second = receiverObj->addComponent<Receiver>();
    tween::value(*obj, 1, 0, 0.5f)
        .ease(Ease::linear)
        .onStart("Started", *receiverObj)
        .onUpdate("FillUpdate", *receiverObj)
        .onComplete("HideMe", *receiverObj, 7);
    // Ten frames longer than the tween, so exactly 30 recorded updates also prove that none follow
    // the end.
    frames(40);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Started", "HideMe 7"}));
    EXPECT_EQ(second->calls, receiver->calls);
    ASSERT_EQ(receiver->fills.size(), 30u);
    // Index 14 is the 15th frame, 0.25 s into the fall from 1 to 0.
    EXPECT_NEAR(receiver->fills[14], 0.5f, 1e-3);
    EXPECT_EQ(receiver->fills.back(), 0.0f);
    // Strictly falling, so no frame reported the same value twice.
    for (std::size_t i = 1; i < receiver->fills.size(); ++i)
        EXPECT_LT(receiver->fills[i], receiver->fills[i - 1]);
}

TEST_F(TweenTest, AGoneReceiverIsSkippedAndTheTweenGoesOn)
{
    tween::moveTo(*obj, {1, 0, 0}, 0.2f).onComplete("HideMe", *receiverObj, 1);
    // Destroyed before the tween ends, so its completion has nobody to call; the move must still
    // finish, and without a log line.
    core::destroy(*receiverObj);
    frames(20);
    EXPECT_EQ(x(), 1);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TweenTest, PauseHoldsResumeContinuesStopEndsWithoutCallbacks)
{
    bool completed = false;
    tween::moveTo(*obj, {1, 0, 0}, 1).ease(Ease::linear).onComplete([&] { completed = true; });
    tween::scaleTo(*obj, {2, 2, 2}, 1).ease(Ease::linear);
    frames(30);
    tween::pauseAll(*obj);
    float held = x();
    frames(30);
    EXPECT_EQ(x(), held);
    EXPECT_TRUE(tween::isTweening(*obj)); // paused is not ended
    tween::resumeAll(*obj);
    // 30 frames before the pause and 15 after make 0.75 s: x is 0.75 and the scale, going from 1
    // to 2, is 1.75. The 30 paused frames do not count.
    frames(15);
    EXPECT_NEAR(x(), 0.75f, 1e-3);
    EXPECT_NEAR(obj->transform().localScale().x, 1.75f, 1e-3);
    tween::stopAll(*obj);
    EXPECT_FALSE(tween::isTweening(*obj));
    // Long enough for both tweens to have ended had they still been running, so the missing
    // completion is due to the stop.
    frames(30);
    EXPECT_NEAR(x(), 0.75f, 1e-3);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, StopOneById)
{
    // The builder converts to the tween's id, which is how a single tween is addressed later.
    tween::TweenId move = tween::moveTo(*obj, {1, 0, 0}, 1).ease(Ease::linear);
    tween::scaleTo(*obj, {2, 2, 2}, 1).ease(Ease::linear);
    frames(30);
    tween::stop(move);
    EXPECT_FALSE(tween::isRunning(move));
    frames(30);
    EXPECT_NEAR(x(), 0.5f, 1e-3);
    // The scale tween on the same object was not stopped and reaches its target, while x keeps the
    // 0.5 it had at the stop.
    EXPECT_EQ(obj->transform().localScale().x, 2);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently)
{
    bool completed = false;
    tween::TweenId id = tween::moveTo(*obj, {1, 0, 0}, 0.5f).onComplete([&] { completed = true; });
    frames(10);
    core::destroy(*obj);
    // The tween would have ended 20 frames into this stretch, so a completion wrongly kept alive
    // would show.
    frames(40);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween::isRunning(id));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOnePropertyWritesLast)
{
    tween::moveTo(*obj, {1, 0, 0}, 1).ease(Ease::linear);
    frames(1);
    tween::moveTo(*obj, {-1, 0, 0}, 1).ease(Ease::linear);
    frames(30);
    // The second move is halfway from near 0 to -1, about -0.5, while the first alone would be
    // just past 0.5; the sign tells which one wrote last.
    EXPECT_LT(x(), 0);
    frames(40); // the first ends earlier; the second ends last and stays
    EXPECT_EQ(x(), -1);
}

TEST_F(TweenTest, LocalPositionScaleAndRotation)
{
    core::Object& parent = engine.world().createObject("Lift");
    parent.transform().setPosition({10, 0, 0});
    core::Object& child = engine.world().createObject("Base", &parent);
    tween::moveLocal(child, {0, -2, 0}, 0.5f);
    tween::scaleTo(child, {0.5f, 0.5f, 1}, 0.5f);
    obj->transform().setEulerAngles({0, 0, 350});
    tween::rotateToZ(*obj, 10, 0.5f).ease(Ease::linear);
    frames(15);
    float z = obj->transform().eulerAngles().z; // the short way: through 0, not back through 180
    // Halfway from 350 to 10 is a full turn, which may read back as just under 360 or just over 0,
    // so both are accepted.
    EXPECT_TRUE(z > 359 || z < 1) << z;
    frames(15);
    EXPECT_EQ(child.transform().localPosition(), (Vec3{0, -2, 0}));
    // Local x is 0 under a parent at 10, so the target was taken in the parent's space.
    EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
    EXPECT_EQ(child.transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_NEAR(obj->transform().eulerAngles().z, 10, 1e-3);
    tween::rotateTo(*obj, {0, 0, 90}, 0.2f).from(Vec3{0, 0, 45});
    frames(12);
    EXPECT_NEAR(obj->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(TweenTest, FadeDrivesTheAlphaTarget)
{
    Faded* image = obj->addComponent<Faded>();
    // Runs in real time, so it goes on although the time scale is set to 0 on the next line.
    tween::fadeTo(*obj, 0, 0.5f).from(1.0f).ease(Ease::linear).realTime();
    core::time().timeScale = 0;
    frames(15);
    EXPECT_NEAR(image->a, 0.5f, 1e-3);
    frames(15);
    EXPECT_EQ(image->a, 0);
    core::Object& bare = engine.world().createObject("Bare");
    // This object has no component with a registered colour, so the fade is refused: the id is not
    // running and one log line names the object.
    EXPECT_FALSE(tween::isRunning(tween::fadeTo(bare, 0, 1)));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Bare"), std::string::npos);
}

TEST_F(TweenTest, CallbacksMayStartAndStopTweens)
{
    // A completion that starts the next tween and stops everything else on the object (a chain).
    tween::moveTo(*obj, {1, 0, 0}, 1).ease(Ease::linear);
    tween::scaleTo(*obj, {3, 3, 3}, 0.25f).onComplete([this] {
        // Has to come before the new scaleTo, which it would otherwise stop as well.
        tween::stopAll(*obj);
        for (int i = 0; i < 100; ++i) // grows the pool while it is being walked
            tween::value(0, 1, 1);
        tween::scaleTo(*obj, {1, 1, 1}, 0.25f).ease(Ease::linear);
    });
    frames(15);
    float stoppedAt = x();
    // The chained scale takes 0.25 s, these 15 frames, to come back from 3 to 1, while x stays
    // where the callback stopped it.
    frames(15);
    EXPECT_EQ(x(), stoppedAt);
    EXPECT_EQ(obj->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, SceneUnloadEndsTheSceneTweensButNotThoseOfKeptObjects)
{
    core::Object& kept = engine.world().createObject("ExitPanel");
    kept.keepAcrossScenes();
    tween::moveTo(kept, {1, 0, 0}, 0.2f);
    // Starts true and is cleared only by a completion, so true at the end means the tween without
    // an object was ended silently by the unload.
    bool freeEnded = true;
    tween::value(0, 1, 0.2f).onComplete([&] { freeEnded = false; });
    // The first function answers true for every name and the second builds nothing, so what is
    // tested is the unload.
    engine.setSceneLoader({[](const std::string&) { return true; }, [](core::World&, const std::string&) {}});
    engine.loadSceneNow("menu");
    frames(20);
    EXPECT_EQ(kept.transform().position().x, 1);
    EXPECT_TRUE(freeEnded);
}

} // namespace

namespace {

TEST_F(TweenTest, APathRunsThroughEveryPointAtItsSpeed)
{
    // From (0, 0) through (3, 0), (3, 4), (0, 4): 3 + 4 + 3 = 10 units at 5 units a second.
    const Vec3 points[] = {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}};
    EXPECT_FLOAT_EQ(tween::pathSeconds({0, 0, 0}, points, 5), 2);
    bool completed = false;
    // No curve is set, yet the stops below expect constant speed: a path runs linearly by default,
    // unlike moveTo.
    tween::Builder path = tween::movePath(*obj, points, 5).onComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(path.seconds(), 2);
    struct Stop {
        // Counted from the previous stop, not from the start: 30, 18 and 42 add up to frame 90,
        // which is 1.5 s.
        int frames;
        Vec3 at;
    };
    const Stop stops[] = {{30, {2.5f, 0, 0}},  // 0.5 s: 2.5 units along the first leg
                          {18, {3, 1, 0}},     // 0.8 s: 4 units, round the corner
                          {42, {2.5f, 4, 0}}}; // 1.5 s: 7.5 units, on the last leg
    for (const Stop& s : stops) {
        frames(s.frames);
        EXPECT_NEAR(obj->transform().position().x, s.at.x, 1e-3f);
        EXPECT_NEAR(obj->transform().position().y, s.at.y, 1e-3f);
    }
    frames(30);
    EXPECT_TRUE(completed);
    EXPECT_EQ(obj->transform().position(), (Vec3{0, 4, 0}));
}

TEST_F(TweenTest, APathStartsWhereTheObjectIsAfterItsDelayAndPingPongsBack)
{
    const Vec3 points[] = {{4, 0, 0}};
    tween::TweenId id = tween::movePath(*obj, points, 8).delay(0.5f).loop(Loop::PingPong, 2);
    frames(15);
    obj->transform().setPosition({2, 0, 0}); // moved during the delay: the path is 2 units, 0.25 s
    // The first 15 frames finish the delay and the next 15 run the 0.25 s leg. A length measured
    // at creation would be 4 units and take 0.5 s, so x would not be at 4 yet.
    frames(15 + 15);
    EXPECT_NEAR(x(), 4, 1e-3f);
    frames(15);
    EXPECT_NEAR(x(), 2, 1e-3f) << "back the same way";
    EXPECT_FALSE(tween::isRunning(id));

    // A speed of zero and an empty list of points are both refused, with one log line each.
    EXPECT_FALSE(tween::isRunning(tween::movePath(*obj, points, 0)));
    EXPECT_FALSE(tween::isRunning(tween::movePath(*obj, {}, 1)));
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(TweenTest, ReplaceStopsTheRunningTweenOfTheSamePropertyOnly)
{
    Faded* image = obj->addComponent<Faded>();
    bool firstCompleted = false;
    tween::moveTo(*obj, {1, 0, 0}, 1).ease(Ease::linear).onComplete([&] { firstCompleted = true; });
    tween::scaleTo(*obj, {3, 3, 3}, 1).ease(Ease::linear);
    tween::fadeTo(*obj, 0, 1).ease(Ease::linear);
    tween::value(*obj, 0, 1, 1);
    frames(30);
    const Vec3 points[] = {{0.5f, 2, 0}};
    // Speed 1 over 2 units takes 2 s, so 30 frames later y is 0.5.
    tween::movePath(*obj, points, 1).replace(); // a path is a position too: straight up from (0.5, 0)
    tween::fadeTo(*obj, 1, 0.5f).ease(Ease::linear).replace();
    frames(30);
    EXPECT_NEAR(x(), 0.5f, 1e-3f) << "the first move stopped where it was";
    EXPECT_NEAR(obj->transform().position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(obj->transform().localScale().x, 3, 1e-3f) << "scale is another property: it runs on";
    EXPECT_NEAR(image->a, 1, 1e-3f);
    // Carries time well past the first move's one second, so its completion would have been seen.
    frames(60);
    EXPECT_FALSE(firstCompleted) << "a replaced tween ends without its callbacks";

    // Without replace, a second tween stacks: it wins while it runs, the first takes over when it ends.
    obj->transform().setPosition({0, 0, 0});
    // The path above still has 0.5 s to run, but both new moves start after it and write over it.
    tween::moveTo(*obj, {0, 0, 0}, 1).from(Vec3{10, 0, 0}).ease(Ease::linear);
    tween::moveTo(*obj, {-1, 0, 0}, 0.25f).ease(Ease::linear);
    frames(15);
    EXPECT_NEAR(x(), -1, 1e-3f);
    // The short move has ended, so the first shows again, halfway from 10 to 0.
    frames(15);
    EXPECT_NEAR(x(), 5, 1e-3f);
}

} // namespace
