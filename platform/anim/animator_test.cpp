/*
 * Checks that clips and animator controllers read from JSON text move objects, colours, sprites
 * and active flags as their keys and transitions say. The tests build a small scene, set
 * parameters or start play, advance the engine, and compare the scene with values worked out from
 * the keys. A newly entered state or clip spends its first frame showing time 0, so several tests
 * call engine.frame once before they count time with run. The last test feeds broken controllers
 * to the reader and checks the error text.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/sprite_target.h"
#include "platform/anim/test_support.h"
#include "platform/core/time.h"
#include "platform/reflect/call.h"
#include "platform/tween/color_target.h"

using namespace anim;
using anim::testing::AnimFixture;
using anim::testing::read;

namespace {

// The truck's "ready" animator: idle until bool "1", a jump on trigger "Hop" from any state.
const char* kTruck = R"({
  "parameters": [ {"name": "1", "type": "bool"}, {"name": "Hop", "type": "trigger"} ],
  "defaultState": "Idle",
  "states": [
    { "name": "Idle", "loop": true, "duration": 1,
      "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [1, [0, 0]]] } ] },
    { "name": "Ready", "loop": true, "duration": 1,
      "tracks": [ { "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 1]], [1, [0, 0]]] },
                  { "path": "Wheel", "property": "rotation", "keys": [[0, 0], [1, -360]] } ] },
    { "name": "Jump", "duration": 0.5,
      "tracks": [ { "property": "scale", "keys": [[0, 1], [0.5, 2]] } ] }
  ],
  "transitions": [
    { "from": "Idle", "to": "Ready", "conditions": [ {"param": "1", "is": true} ] },
    { "from": "Ready", "to": "Idle", "conditions": [ {"param": "1", "is": false} ] },
    { "from": "*", "to": "Jump", "conditions": [ {"param": "Hop"} ] },
    { "from": "Jump", "to": "Idle", "exitTime": 1 }
  ]
})";

// The child must be named Wheel, because the rotation track in kTruck finds it by that path.
struct AnimatorTest : AnimFixture {
    core::Object* truck = nullptr;
    core::Object* wheel = nullptr;
    Animator* animator = nullptr;
    AnimatorTest()
    {
        truck = &engine.world().createObject("Truck");
        wheel = &engine.world().createObject("Wheel", truck);
        animator = truck->addComponent<Animator>();
        animator->controller = read<AnimatorController>(kTruck);
    }
    float y() const { return truck->transform().localPosition().y; }
};

// A stand-in colour/sprite receiver, as a renderer would register itself.
struct Tint : core::Component {
    core::Color color = core::Color::white();
    std::string sprite;
};

} // namespace

// Two transitions with opposite conditions on the same bool drive the change in both directions,
// and one frame is enough for each change.
TEST_F(AnimatorTest, BoolParameterSwitchesStatesBothWays)
{
    run(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setBool("1", true);
    EXPECT_TRUE(animator->getBool("1"));
    engine.frame(1.0f / 60);
    EXPECT_EQ(animator->currentState(), "Ready");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "a new state shows its start first";
    // 0.25 s lies halfway between the keys at 0 s and 0.5 s, so y = 0 + (1 - 0) x 0.5 = 0.5.
    run(0.25f);
    EXPECT_NEAR(y(), 0.5f, 1e-3f) << "a quarter of the way up the 0 -> 1 -> 0 bob";
    animator->setBool("1", false);
    engine.frame(1.0f / 60);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresOnceFromAnyStateAndExitTimeReturns)
{
    run(0.1f);
    animator->setTrigger("Hop");
    engine.frame(1.0f / 60);
    EXPECT_EQ(animator->currentState(), "Jump");
    // Scale goes from 1 to 2 over 0.5 s, so 0.25 s gives 1 + 1 x 0.5 = 1.5.
    run(0.25f);
    EXPECT_EQ(animator->currentState(), "Jump") << "the used trigger does not restart the jump";
    EXPECT_NEAR(truck->transform().localScale().x, 1.5f, 1e-3f);
    // 0.25 + 0.3 = 0.55 s is past the end of the jump. The way back to Idle has no conditions, so
    // time alone triggers it.
    run(0.3f);
    EXPECT_EQ(animator->currentState(), "Idle") << "exit time 1 ends the 0.5 s jump";

    // No frame runs between the set and the reset, so the animator has no chance to use the
    // trigger.
    animator->setTrigger("Hop");
    animator->resetTrigger("Hop");
    run(0.1f);
    EXPECT_EQ(animator->currentState(), "Idle") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, KeyframesInterpolateAtGivenTimes)
{
    animator->setBool("1", true); // otherwise Ready -> Idle fires at once
    animator->play("Ready");
    engine.frame(1.0f / 60); // shows time 0
    struct Case {
        float at;     // seconds into the state
        float y;      // 0 -> 1 over 0.5 s, back to 0 at 1 s
        float wheelZ; // 0 -> -360 over 1 s, as Euler z in (-180, 180]
    };
    // The cases give times from the start of the state but run takes a step, so this holds how far
    // play has gone. The cases must stay in rising order.
    float now = 0;
    // At 0.75 s the wheel has turned -270 degrees, which equals 90. The last case is one loop on:
    // 1.25 s wraps to 0.25 s and must match the first.
    for (Case c : {Case{0.25f, 0.5f, -90}, Case{0.5f, 1, 180}, Case{0.75f, 0.5f, 90}, Case{1.25f, 0.5f, -90}}) {
        run(c.at - now);
        now = c.at;
        EXPECT_NEAR(y(), c.y, 1e-3f) << "at " << c.at;
        const float z = wheel->transform().localEulerAngles().z;
        // remainder brings the difference into -180 to 180, so both spellings of a half turn
        // match: -180 - 180 = -360 gives 0.
        EXPECT_NEAR(std::remainder(z - c.wheelZ, 360.0f), 0, 0.05f) << "at " << c.at << " z " << z;
    }
}

TEST_F(AnimatorTest, PlayByNameAndByOperation)
{
    EXPECT_TRUE(reflect::call(*animator, "Play", std::string("Jump")));
    engine.frame(1.0f / 60);
    EXPECT_TRUE(animator->isInState("Jump"));
    animator->play("NoSuchState"); // logged, nothing changes
    EXPECT_TRUE(animator->isInState("Jump"));
    EXPECT_TRUE(reflect::call(*animator, "SetTrigger", std::string("Hop")));
    // Jump is only about two 1/60 s frames old here, far from its 0.5 s end, so its exit
    // transition cannot affect the result.
    engine.frame(1.0f / 60);
    EXPECT_TRUE(animator->isInState("Jump")) << "any-state transitions do not re-enter the current state";
}

TEST_F(AnimatorTest, DisabledAnimatorWritesNothingAndKeepsItsParameters)
{
    animator->setEnabled(false);
    // This must survive until the animator is enabled: with the bool false, Ready would go back to
    // Idle.
    animator->setBool("1", true);
    animator->play("Ready");
    // No position key of the truck gives these values, so a write by the disabled animator would
    // show.
    truck->transform().setLocalPosition({3, 3, 0});
    run(0.5f);
    EXPECT_EQ(truck->transform().localPosition(), core::Vec3(3, 3, 0));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "no time passes while disabled";

    animator->setEnabled(true); // as the garage does when the tank is full
    // The pose at 0.25 s has y = 0.5; the looser bound below leaves room for a first frame spent
    // at time 0. x returns to 0 because two-number position keys write x as well as y.
    run(0.25f);
    EXPECT_TRUE(animator->isInState("Ready"));
    EXPECT_EQ(truck->transform().localPosition().x, 0);
    EXPECT_GT(y(), 0.3f);
}

TEST_F(AnimatorTest, RealTimeAnimatorRunsWhileTheGameIsPaused)
{
    animator->unscaledTime = true;
    animator->play("Jump");
    // Game time now stands still, so any movement has to come from unscaled time.
    core::time().timeScale = 0;
    run(0.25f);
    // The scale grows by 2 per second, so one 1/60 s frame spent at time 0 costs about 0.033,
    // which the tolerance of 0.05 covers.
    EXPECT_NEAR(truck->transform().localScale().x, 1.5f, 0.05f);
    animator->unscaledTime = false;
    const float before = truck->transform().localScale().x;
    // On game time the steps have length zero, so the scale can be compared exactly.
    run(0.2f);
    EXPECT_EQ(truck->transform().localScale().x, before);
}

struct ClipTest : AnimFixture {};

// The Animation sits on the parent, so switching Hand off does not stop the component that has to
// switch it on again.
TEST_F(ClipTest, ActiveTracksStepChildrenOnAndOff)
{
    core::Object& sign = engine.world().createObject("Sign");
    core::Object& hand = engine.world().createObject("Hand", &sign);
    auto* a = sign.addComponent<Animation>();
    a->clip = read<AnimClip>(R"({"loop": true, "duration": 1, "tracks": [
        {"path": "Hand", "property": "active", "keys": [[0, false], [0.5, true]]}]})");
    struct Case {
        float at;
        bool active;
    };
    float now = 0;
    engine.frame(1.0f / 60);
    // Active keys do not blend: 0.2 s still holds the key at 0, and 0.95 s holds the key at 0.5.
    // After the wrap, 1.2 s lands on 0.2 s and 1.7 s on 0.7 s.
    for (Case c : {Case{0.2f, false}, Case{0.6f, true}, Case{0.95f, true}, Case{1.2f, false}, Case{1.7f, true}}) {
        run(c.at - now);
        now = c.at;
        EXPECT_EQ(hand.activeSelf(), c.active) << "at " << c.at;
    }
}

TEST_F(ClipTest, AnimationPlaysOnceStopsAndReportsPlaying)
{
    engine.world().beginBatch(); // fields set before it wakes, as a scene file does
    core::Object& sponge = engine.world().createObject("sponge");
    auto* a = sponge.addComponent<Animation>();
    a->playAutomatically = false;
    // No duration is given, so the clip lasts until its last key at 0.5 s.
    a->clip = read<AnimClip>(R"({"tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [0.5, [2, 4, 6]]]}]})");
    engine.world().endBatch();
    run(0.2f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(sponge.transform().localPosition(), core::Vec3());
    EXPECT_TRUE(reflect::call(*a, "Play"));
    EXPECT_TRUE(a->isPlaying());
    engine.frame(1.0f / 60);
    // Halfway to the last key the position is (2, 4, 6) x 0.5 = (1, 2, 3).
    run(0.25f);
    EXPECT_NEAR(sponge.transform().localPosition().y, 2, 1e-3f);
    EXPECT_NEAR(sponge.transform().localPosition().z, 3, 1e-3f);
    run(0.5f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(sponge.transform().localPosition(), core::Vec3(2, 4, 6)) << "a one-time clip ends on its last key";

    a->play();
    run(0.1f);
    a->stop();
    const core::Vec3 held = sponge.transform().localPosition();
    run(0.2f);
    EXPECT_EQ(sponge.transform().localPosition(), held);
}

TEST_F(ClipTest, ColorAlphaAndSpriteTracksGoThroughRegisteredTargets)
{
    // The target registrations live outside the fixture, so they are cleared before the test and
    // again at its end to keep tests independent.
    tween::clearColorTargets();
    clearSpriteTargets();
    tween::addColorTarget<Tint>([](const Tint& t) { return t.color; }, [](Tint& t, core::Color c) { t.color = c; });
    addSpriteTarget<Tint>([](Tint& t, const std::string& s) { t.sprite = s; });
    core::Object& arrow = engine.world().createObject("Arrow");
    auto* tint = arrow.addComponent<Tint>();
    auto* a = arrow.addComponent<Animation>();
    // Tracks are written in list order, so alpha has to follow color; the other way round, the
    // colour keys would overwrite the alpha. Reading the clip also checks that both sprite names
    // exist as files.
    a->clip = read<AnimClip>(R"({"duration": 1, "tracks": [
        {"property": "color", "keys": [[0, "#ff0000"], [1, [0, 0, 1, 1]]]},
        {"property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"property": "sprite", "keys": [[0, "arrow_1"], [0.5, "arrow_2"]]}]})");
    engine.frame(1.0f / 60);
    run(0.25f);
    // A quarter of the way from red to blue, r = 1 + (0 - 1) x 0.25 = 0.75 and b = 0.25.
    EXPECT_NEAR(tint->color.r, 0.75f, 1e-3f);
    EXPECT_NEAR(tint->color.b, 0.25f, 1e-3f);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-3f) << "the alpha track overrides the colour track's alpha";
    EXPECT_EQ(tint->sprite, "arrow_1");
    run(0.5f);
    EXPECT_EQ(tint->sprite, "arrow_2");
    tween::clearColorTargets();
    clearSpriteTargets();
}

TEST(AnimCodec, SceneErrorsNameTheProblem)
{
    struct Case {
        const char* json;
        const char* mentions;
    };
    // The second string is a fragment that the error message must contain, so the wording around
    // it may change freely.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"param": "go"}]}]})",
         "no parameter 'go'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A"}]})", "every frame"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "twice"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState 'B'"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "t", "is": false}]}]})",
         "bool"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})", "property"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [[1, [0, 0]], [0, [1, 1]]]}]}]})",
         "time order"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[0, 1], [1, [1, 2]]]}]}]})",
         "same number"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "sprite", "keys": [[0, "nope"]]}]}]})",
         "no sprite 'nope'"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "sprite", "keys": [[0, "../x"]]}]}]})", "not a sprite"},
        {R"({"states": [{"name": "A", "lop": true}]})", "unknown key 'lop'"},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means the reader took the broken text. The catch also fixes the
        // error type: it has to derive from std::runtime_error.
        try {
            read<AnimatorController>(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}
