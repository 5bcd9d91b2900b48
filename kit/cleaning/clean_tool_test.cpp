// One tool per job: wiping ends once with every item cleared, plus mode keeps its alphas, pieces fall
// after their dwell, the release puts the tool back, the zoom finds each spot once, the shampoo bottle
// springs back when dropped far, the finger stage acts only in its stage; vibration stops with the tool.
#include <gtest/gtest.h>

#include "kit/cleaning/clean_control.h"
#include "kit/cleaning/clean_tool.h"
#include "kit/cleaning/test_support.h"
#include "platform/device/vibration.h"
#include "platform/physics/rigidbody.h"

namespace kit::cleaning {
namespace {

using kit::scenes::testing::Recorder;
using testing::CleaningTest;

// Builds a tool whose fields a test can still change, because start runs later, in the first
// frames call. OnComplete goes to a Recorder, so the length of rec->calls tells how often the tool
// has finished.
struct ToolTest : CleaningTest {
    Recorder* rec = nullptr;
    core::Object* tray = nullptr;

    template <class T>
    T& tool(core::Vec2 home = {-4, 0})
    {
        core::Object& r = make("Receiver");
        rec = r.addComponent<Recorder>();
        tray = &make("Tray");
        core::Object& o = make("Sponge", {home.x, home.y, 0}, tray);
        T* t = o.addComponent<T>();
        // isFirstMove stays false, so start calls StartCleanTool directly and the tool is open for
        // dragging after one frame.
        t->defaultStart = true;
        t->loader = &make("Loader");
        t->bar = &make("Bar");
        t->OnComplete = calls(r, "Done");
        return *t;
    }
    // One whole gesture: press, a number of drag events at one point, release. The press is made
    // at the tool's present position, so the helper can be repeated after a release has sent the
    // tool home.
    void rubOver(CleanTool& t, core::Vec2 over, int events)
    {
        at(t.object().transform().position().xy(), [&] { t.BeginDrag(); });
        for (int i = 0; i < events; ++i)
            at(over, [&] { t.onDragTool(); });
        at(over, [&] { t.EndDrag(); });
    }
};

TEST_F(ToolTest, WipingEndsOnceAndClearsEveryItem)
{
    auto& t = tool<CleanToolSetup>();
    t.fadeValue = 0.05f;
    t.hitValue = 1;
    t.dust = dirt("Mud", {{0, 0}, {0.2f, 0}, {0, 0.2f}, {0.2f, 0.2f}}, 1);
    frames(1);
    // 19 events at 0.05 leave an alpha of 0.05, just short of the end. The rubbing point is about
    // 0.14 from each item, well inside the reach of 1.
    rubOver(t, {0.1f, 0.1f}, 19);
    EXPECT_TRUE(rec->calls.empty());
    // The first of these is the twentieth event in all and takes the alpha to about zero; the
    // others must not raise Done again.
    rubOver(t, {0.1f, 0.1f}, 5);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
    for (auto& d : t.dust)
        EXPECT_FLOAT_EQ(alphaOf(*d), 0);
    rubOver(t, {0.1f, 0.1f}, 5); // done: nothing more
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(ToolTest, PlusModeKeepsItsAlphasAndTheReleasePutsTheToolBack)
{
    auto& t = tool<CleanToolSetup>();
    t.isPlusMode = true;
    t.fadeValue = 0.3f;
    t.rotZ = 30;
    t.dust = dirt("Paint", {{0, 0}}, 0);
    t.dragParent = &make("DragLayer");
    t.object().transform().setEulerAngles({0, 0, 10});
    t.awake(); // the start angle as the scene left it
    frames(1);
    at({-4, 0}, [&] { t.BeginDrag(); });
    EXPECT_EQ(t.object().parent(), t.dragParent.get());
    EXPECT_NEAR(t.object().transform().eulerAngles().z, 30, 0.01f);
    // One event lifts the alpha from 0 to 0.3, which is the value the bar must still show after
    // the release.
    at({0, 0}, [&] { t.onDragTool(); });
    at({0, 0}, [&] { t.EndDrag(); });
    EXPECT_EQ(t.object().parent(), tray);
    EXPECT_NEAR(t.object().transform().position().x, -4, 1e-4);
    EXPECT_NEAR(t.object().transform().eulerAngles().z, 10, 0.01f);
    EXPECT_NEAR(t.bar->transform().localScale().x, 0.3f, 1e-4); // the progress is kept
    // Steps of 0.3 from 0.3 give 0.6, 0.9 and then full alpha, so four events are enough.
    rubOver(t, {0, 0}, 4);
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FLOAT_EQ(alphaOf(*t.dust[0]), 1); // plus mode: not cleared
}

TEST_F(ToolTest, PiecesFallAfterTheirDwellAndAreHiddenASecondLater)
{
    auto& t = tool<CleanToolSetup>();
    t.isRigBodyMode = true;
    t.fadeValue = 0.1f;
    t.hitValue = 1;
    for (int i = 0; i < 10; ++i) {
        core::Object& p = make("Chunk" + std::to_string(i), {0, 0, 0});
        p.addComponent<physics::Rigidbody2D>();
        t.dust.emplace_back(&p);
    }
    frames(1);
    // The dwell adds up to 10 x 0.1 = 1.0, but a piece falls on the event after that. As that
    // event belongs to a new drag, the test also shows that dwell survives a release.
    rubOver(t, {0, 0}, 10); // ten steps reach the dwell; none has fallen
    EXPECT_EQ(t.dustRigCount, 0);
    EXPECT_FALSE(t.dust[0]->getComponent<physics::Rigidbody2D>()->enabled());
    rubOver(t, {0, 0}, 1); // one more: all ten fall in this event
    EXPECT_EQ(t.dustRigCount, 10);
    EXPECT_TRUE(t.dust[9]->getComponent<physics::Rigidbody2D>()->enabled());
    EXPECT_EQ(rec->calls.size(), 1u);
    // Completion has already hidden the pieces; the wait outlasts the one-second delay of
    // DestroyRigObj too, so neither path may leave a piece visible.
    seconds(1.1f);
    EXPECT_FALSE(t.dust[3]->activeSelf());
}

TEST_F(ToolTest, TheZoomCountsEachSpotOnce)
{
    auto& t = tool<CleanToolSetup>();
    t.cleanId = 5;
    t.hitValue = 0.5f;
    t.dust = dirt("Bug", {{0, 0}, {2, 0}, {4, 0}}, 1);
    frames(1);
    // The second drop repeats the first point, where the spot is already inactive, so three drops
    // find two spots. The spots stand 2 apart and the reach is 0.5, so one drop cannot find two.
    for (core::Vec2 p : {core::Vec2{0, 0}, core::Vec2{0, 0}, core::Vec2{2, 0}}) {
        at({-4, 0}, [&] { t.BeginDrag(); });
        at(p, [&] { t.onDragTool(); });
        at(p, [&] { t.EndDragZoom(); });
    }
    EXPECT_NEAR(t.scaleVal, 2.0f / 3, 1e-4);
    EXPECT_TRUE(rec->calls.empty());
    // The last spot takes scaleVal from 2/3 to 1 and completes the tool inside EndDragZoom.
    at({-4, 0}, [&] { t.BeginDrag(); });
    at({4, 0}, [&] { t.onDragTool(); });
    at({4, 0}, [&] { t.EndDragZoom(); });
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(ToolTest, TheBottleSpringsBackWhenFarAndTheFingerActsOnlyInItsStage)
{
    auto& t = tool<CleanToolSetup>();
    t.cleanId = 1;
    t.hitValue = 1;
    t.fadeValue = 0.5f;
    core::Object& pastes = make("Pastes", {2, 0, 0});
    for (int i = 0; i < 2; ++i) {
        core::Object& p = make("Paste" + std::to_string(i), {2 + i * 0.2f, 0, 0}, &pastes);
        // The pastes start at scale zero, so the later check for scale 1 proves that the squirt
        // has made them grow.
        p.transform().setLocalScale({0, 0, 0});
    }
    t.shamppastParent = &pastes;
    t.bloodParent = &make("Under");
    t.animShamp = &make("Squirt");
    t.runObj = &make("Finger");
    t.arrow = &make("Arrow");
    frames(1);
    at({0, 0}, [&] { t.onDragFinger(); }); // before its stage: nothing
    EXPECT_FLOAT_EQ(alphaOf(*t.shampPastes[0]), 1);
    core::Object& bottle = t.object();
    at({-4, 0}, [&] { t.BeginDragShamp(&bottle); });
    // With dust empty the target is the first paste at (2, 0). A drop at (0, 3) is about 3.6 away,
    // beyond the hitValue of 1, so the bottle goes home and no squirt begins.
    at({0, 3}, [&] { t.onDragShamp(); });
    at({0, 3}, [&] { t.EndDragShamp(); });
    EXPECT_NEAR(bottle.transform().position().x, -4, 1e-4);
    EXPECT_FALSE(t.fingerStage());
    at({-4, 0}, [&] { t.BeginDragShamp(&bottle); });
    at({2, 0}, [&] { t.onDragShamp(); });
    at({2, 0}, [&] { t.EndDragShamp(); });
    // Two pastes and one gap take 3 x 0.7 = 2.1 seconds, so 2.2 is just past the end.
    seconds(2.2f); // 0.7 s a paste, 0.7 s between them
    EXPECT_TRUE(t.fingerStage());
    EXPECT_NEAR(t.shampPastes[1]->transform().localScale().x, 1, 1e-3);
    // At 2.1 the finger is 0.1 from both pastes, inside kFingerReach. With 0.5 per event the
    // second event finishes the job, and the remaining two meet a closed stage.
    at({2.1f, 0}, [&] { t.BeginDragfinger(); });
    for (int i = 0; i < 4; ++i)
        at({2.1f, 0}, [&] { t.onDragFinger(); });
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(t.fingerStage());
    at({2.1f, 0}, [&] { t.onDragFinger(); }); // after the end: no second OnComplete
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(ToolTest, VibrationStopsWithTheToolAndHonoursTheSetting)
{
    // Each setting gets a new tool. The first round has to end with the motor off, or the second
    // would begin with a vibration it did not start.
    for (int allowed : {1, 0}) {
        store().setInt("Vibrate", allowed);
        logLines.clear();
        auto& t = tool<CleanToolControl>();
        t.isVibrate = true;
        t.dust = dirt("Mud", {{0, 0}}, 1);
        frames(1);
        at({-4, 0}, [&] { t.BeginDrag(); });
        EXPECT_EQ(device::vibrating(), allowed == 1) << "Vibrate " << allowed;
        // No EndDrag is sent, so it is onDisable that has to stop the motor.
        t.object().setActive(false); // disabled mid-rub: the motor stops
        EXPECT_FALSE(device::vibrating());
    }
}

TEST_F(ToolTest, CleanControlTakesOnlyTheStepsToolAndEndsOnce)
{
    core::Object& r = make("Receiver");
    rec = r.addComponent<Recorder>();
    core::Object& o = make("Screen");
    auto* c = o.addComponent<CleanControl>();
    for (int i = 0; i < 4; ++i)
        c->cleanObjs.emplace_back(&make(std::to_string(i), {-4, static_cast<float>(i), 0}));
    // Tool 2 is left out of the order, so the run has to pass from tool 1 straight to tool 3.
    c->cleaningOrder = "013";
    c->hitValues = {1, 1, 1, 1};
    c->fadeValues = {0.5f, 0.5f, 0.5f, 0.1f};
    c->dustMinus = dirt("A", {{0, 0}}, 1);
    c->dustMinus1 = dirt("B", {{0, 0}}, 1);
    c->dustPlus = dirt("C", {{0, 0}}, 0);
    c->shampMinus = dirt("D", {{0, 0}}, 1);
    c->panel = &make("Panel");
    c->OnComplete = calls(r, "Done");
    c->isDefaultStart = true;
    frames(1);
    auto rubWith = [&](int id, int events) {
        core::Object& tl = *c->cleanObjs[static_cast<std::size_t>(id)];
        at(tl.transform().position().xy(), [&] { c->BeginDrag(&tl); });
        for (int i = 0; i < events; ++i)
            at({0, 0}, [&] { c->onDragTool(); });
        at({0, 0}, [&] { c->EndDrag(); });
    };
    rubWith(1, 2); // not the step's tool: refused, nothing cleaned
    EXPECT_FLOAT_EQ(alphaOf(*c->dustMinus1[0]), 1);
    // Two events at 0.5 clear the single item of a step, so each of these two gestures moves the
    // screen on to the next tool.
    rubWith(0, 2);
    rubWith(1, 2);
    // Nine events at 0.1 leave an alpha of 0.1; the tenth, made in a new drag, ends the screen.
    rubWith(3, 9);
    EXPECT_FALSE(c->finished());
    EXPECT_NEAR(alphaOf(*c->shampMinus[0]), 0.1f, 1e-4);
    rubWith(3, 1);
    EXPECT_TRUE(c->finished());
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
    // curStep is back at 0 after the end, so it is finished() that tells a completed screen from a
    // fresh one.
    EXPECT_EQ(c->curStep, 0);
}

} // namespace
} // namespace kit::cleaning
