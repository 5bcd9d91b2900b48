// Animation events: a key time of a clip calls an operation by name on the animated object.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/test_support.h"
#include "platform/core/log.h"
#include "platform/reflect/registry.h"

using namespace anim;
using anim::testing::read;

namespace {

// Takes the events, as a kit component would (ObjAnimControl: PlaySound(n), GotoNextStep).
struct Listener : core::Component {
    // Grows in call order across frames until take() empties it, so a test can check both which
    // events fired and their order.
    std::vector<std::string> calls;
    // Stays null unless a test sets it, and JumpNow dereferences it, so a clip with that event
    // needs it set before the first step.
    Animator* animator = nullptr;
    void PlaySound(int n) { calls.push_back("PlaySound " + std::to_string(n)); }
    void GotoNextStep() { calls.push_back("GotoNextStep"); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void JumpNow()
    {
        // Recorded before the switch, so the log shows this call ahead of the events of the state
        // it starts.
        calls.push_back("JumpNow");
        animator->play("Jump");
    }
    static void describe(reflect::Type<Listener>& t)
    {
        t.op("PlaySound", &Listener::PlaySound)
            .op("GotoNextStep", &Listener::GotoNextStep)
            .op("Say", &Listener::Say)
            .op("JumpNow", &Listener::JumpNow);
    }
};

// Members initialise in declaration order: the type is registered, then the object is made, then
// the component is added to it.
struct EventTest : anim::testing::AnimFixture {
    bool registered = (reflect::registerType<Listener>("Listener"), true); // before the component is added
    core::Object& obj = engine.world().createObject("Character");
    Listener* listener = obj.addComponent<Listener>();
    // Hands over the log and leaves it empty, so each expectation covers only the calls since the
    // previous take().
    std::vector<std::string> take() { return std::exchange(listener->calls, {}); }
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(EventTest, ALoopingClipCallsItsEventsEveryCycleInTimeOrder)
{
    auto* a = obj.addComponent<Animation>();
    // The events are listed out of time order on purpose; the expectations below want them by
    // time.
    a->clip = read<AnimClip>(R"({"duration": 1, "loop": true, "events": [
        {"time": 0.5, "op": "Say", "arg": "hello"}, {"time": 0, "op": "PlaySound", "arg": 2},
        {"time": 0.9, "op": "GotoNextStep"}]})");
    // The first step does not advance the clock, so the clip stands at 0 here and only the event
    // at 0 is due.
    engine.frame(1.0f / 60);
    EXPECT_EQ(take(), (Calls{"PlaySound 2"})) << "shown from its start";
    run(0.45f);
    EXPECT_EQ(take(), Calls{});
    // Moves the clip from about 0.45 to about 0.95, passing the events at 0.5 and 0.9 in one run.
    run(0.5f);
    EXPECT_EQ(take(), (Calls{"Say hello", "GotoNextStep"}));
    run(0.6f); // through 1.0 into the second cycle
    EXPECT_EQ(take(), (Calls{"PlaySound 2", "Say hello"}));
}

TEST_F(EventTest, AOneTimeClipCallsEachEventOnceAndNoneBeyondItsLength)
{
    auto* a = obj.addComponent<Animation>();
    // One event sits exactly on the clip's end and must fire; the other lies at 2, past the length
    // of 0.5, and must not.
    a->clip = read<AnimClip>(R"({"duration": 0.5, "events": [
        {"time": 0.5, "op": "GotoNextStep"}, {"time": 2, "op": "Say", "arg": "never"}]})");
    engine.frame(1.0f / 60);
    // Runs past 2 seconds, so the late event would show up if the clock went on after the clip
    // ended.
    run(2.5f);
    EXPECT_EQ(take(), (Calls{"GotoNextStep"}));
    a->play();
    run(1);
    EXPECT_EQ(take(), (Calls{"GotoNextStep"})) << "played again, once again";
}

TEST_F(EventTest, AnAnimatorCallsWhatItsStatePassedThenTheNewStatesStart)
{
    auto* animator = obj.addComponent<Animator>();
    // JumpNow calls play() through this pointer while the animator is still inside its own step.
    listener->animator = animator;
    animator->controller = read<AnimatorController>(R"({
      "parameters": [ {"name": "go", "type": "bool"} ],
      "states": [
        { "name": "Idle", "loop": true, "duration": 1, "events": [ {"time": 0.25, "op": "PlaySound", "arg": 1} ] },
        { "name": "Walk", "loop": true, "duration": 1,
          "events": [ {"time": 0, "op": "PlaySound", "arg": 7}, {"time": 0.5, "op": "JumpNow"} ] },
        { "name": "Jump", "duration": 0.5, "events": [ {"time": 0, "op": "Say", "arg": "up"} ] } ],
      "transitions": [ { "from": "Idle", "to": "Walk", "conditions": [ {"param": "go"} ] } ] })");
    run(0.3f);
    EXPECT_EQ(take(), (Calls{"PlaySound 1"}));
    animator->setBool("go", true);
    // A single step takes the transition and also fires Walk's event at 0, with no wait for a
    // further frame.
    engine.frame(1.0f / 60);
    EXPECT_EQ(take(), (Calls{"PlaySound 7"}));
    run(0.55f); // Walk's event at 0.5 plays Jump by name; Jump starts from 0 on the next step
    EXPECT_EQ(take(), (Calls{"JumpNow", "Say up"}));
    EXPECT_EQ(animator->currentState(), "Jump");
}

TEST_F(EventTest, UnknownReceiversAreLoggedAndBadEventsFailTheLoad)
{
    std::vector<std::string> lines;
    // Captures log lines in a local vector. The previous sink is put back before the assertions,
    // because a failed ASSERT leaves the test at once and would keep a sink that refers to a dead
    // local.
    core::LogSink previous = core::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    auto* a = obj.addComponent<Animation>();
    a->clip = read<AnimClip>(R"({"duration": 1, "events": [{"time": 0, "op": "Dance"}]})");
    // Just one frame, so the event at 0 is tried once and exactly one line is expected.
    engine.frame(1.0f / 60);
    core::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Dance"), std::string::npos) << lines[0];

    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each case breaks one rule of the event format and names a piece of text the error must
    // contain.
    const Case cases[] = {
        {R"({"events": [{"time": -1, "op": "A"}]})", "\"time\""},
        {R"({"events": [{"time": 0}]})", "\"op\""},
        {R"({"events": [{"time": 0, "op": "A", "arg": {"object": "X"}}]})", "a number, a string"},
        {R"({"events": [{"time": 0, "op": "A", "when": 1}]})", "unknown key 'when'"},
        {R"({"events": {"time": 0}})", "is a list"},
    };
    for (const Case& c : cases) {
        try {
            // Must throw; reaching the next statement means bad input was accepted. Both checks
            // are non-fatal, so the remaining cases still run.
            read<AnimClip>(c.json);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}
