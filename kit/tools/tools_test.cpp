// Drag tools, scooping, the stove and the bounded rub: thresholds, one drag at a time, absolute preview
// alphas, the counter, the dead stove button, the rectangle and the phase end.
#include <gtest/gtest.h>

#include "kit/assembly/assembly.h"
#include "kit/scenes/test_support.h"
#include "kit/tools/drag_limit_control.h"
#include "kit/tools/drag_tool.h"
#include "kit/tools/drag_tool_manager.h"
#include "kit/tools/drag_tool_setup.h"
#include "kit/tools/mix_tool_control.h"
#include "kit/tools/stove_setup.h"
#include "kit/tools/tools.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "platform/ui/view.h"
#include "services/common/extension_methods.h"

namespace kit::tools {
namespace {

using kit::scenes::testing::KitTest;
using kit::scenes::testing::Recorder;
using services::common::ExtensionMethods;

// Shared fixture. Actions built with calls(*receiver, "Done") end up in rec->calls, so the size of
// that list tells how often a tool has finished.
struct ToolsTest : KitTest {
    Recorder* rec = nullptr;
    core::Object* receiver = nullptr;
    ui::detail::ScreenView view_;
    void SetUp() override
    {
        KitTest::SetUp();
        kit::assembly::registerTypes();
        kit::tools::registerTypes();
        receiver = &make("Receiver");
        rec = receiver->addComponent<Recorder>();
    }
    void TearDown() override
    {
        // The override holds a pointer to view_, a member of this fixture, so it is cleared before
        // the fixture is destroyed.
        ui::detail::overrideScreenView(nullptr);
        KitTest::TearDown();
    }
    // For callbacks where the finger's position does not matter: the event is placed over the
    // world origin.
    template <class F>
    void finger(int id, F&& f)
    {
        fingerAt(id, {0, 0}, f);
    }
    // As if delivered from finger `id` over the world point `at` (a 1280 x 720 screen, 100 px a unit).
    template <class F>
    void fingerAt(int id, core::Vec2 at, F&& f)
    {
        ui::detail::overrideScreenView(&view_);
        core::PointerEvent e;
        e.pointerId = id;
        // Screen y grows downwards, hence the minus sign. World (2, 0) becomes (840, 360), and (5,
        // 3) becomes (1140, 60).
        e.screenPosition = {640 + at.x * 100, 360 - at.y * 100};
        // The event is the current one just while the scope lives, so f has to do its work before
        // returning.
        ui::detail::CurrentPointerScope scope(e);
        f();
    }
    // Adds the image and the canvas group that the picture, fill and alpha checks in these tests
    // work on.
    core::Object& imaged(const std::string& name, core::Vec3 at, core::Object* parent = nullptr)
    {
        core::Object& o = make(name, at, parent);
        o.addComponent<ui::Image>();
        o.addComponent<ui::CanvasGroup>();
        return o;
    }
    // Sets the position directly between begin and end instead of sending drag events, so a test
    // can place the object at an exact distance. Both events come from finger 0, as one drag
    // needs.
    template <class Begin, class End>
    void dragTo(core::Object& obj, core::Vec3 at, Begin begin, End end)
    {
        finger(0, begin);
        obj.transform().setPosition(at);
        finger(0, end);
    }
};

TEST_F(ToolsTest, DragToolHitsBelowTheDistanceOnlyAndNotBeforeItIsShown)
{
    core::Object& target = imaged("Target", {3, 0, 0});
    target.setActive(false);
    core::Object& tool = imaged("Brush", {0, 0, 0});
    auto* t = tool.addComponent<DragToolControl>();
    t->endObj = &target;
    // The target is at x = 3, so the tool hits from beyond x = 2: at 2 the distance is exactly 1,
    // at 2.1 it is 0.9.
    t->hitValue = 1;
    t->OnComplete = calls(*receiver, "Done");
    frames(1);
    auto begin = [&] { t->BeginDrag(); };
    auto end = [&] { t->EndDrag(); };
    dragTo(tool, {2.5f, 0, 0}, begin, end); // not shown yet: nothing measured
    // dist keeping its initial 0 shows that the drop was ignored, not measured and found too far,
    // which would have left 2.5 or less than 3 here.
    EXPECT_FLOAT_EQ(t->dist, 0);
    EXPECT_TRUE(rec->calls.empty());
    t->StartTool();
    EXPECT_TRUE(ui::touchEnabled(tool));
    dragTo(tool, {2, 0, 0}, begin, end); // exactly hitValue: a miss, back at its place
    EXPECT_TRUE(rec->calls.empty());
    EXPECT_FLOAT_EQ(tool.transform().position().x, 0);
    dragTo(tool, {2.1f, 0, 0}, begin, end);
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(tool.activeSelf());
    EXPECT_TRUE(target.activeSelf());
}

// With both isLastHide and isLastMove set, a hit has a second stage: the tool travels to startPos,
// and OnComplete waits for its arrival.
TEST_F(ToolsTest, AHitWithFlyOutComesBackFliesToTheMarkAndThenFinishes)
{
    core::Object& target = make("Target", {3, 0, 0});
    core::Object& off = make("Off", {0, -8, 0});
    core::Object& holder = make("Holder", {0, 0, 0});
    core::Object& tool = imaged("Brush", {0, 0, 0}, &holder);
    auto* t = tool.addComponent<DragToolControl>();
    t->endObj = &target;
    t->startPos = &off;
    t->isLastHide = true;
    t->isLastMove = true;
    t->OnComplete = calls(*receiver, "Done");
    frames(1);
    t->ShowTool();
    dragTo(
        tool, {3, 0.2f, 0}, [&] { t->BeginDrag(); }, [&] { t->EndDrag(); });
    EXPECT_TRUE(tool.activeSelf()); // shown again for its fly-out
    EXPECT_FALSE(ui::touchEnabled(tool));
    // Checked right after the drop, so a completion fired by the hit itself would fail here.
    EXPECT_TRUE(rec->calls.empty());
    seconds(1.1f);
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(tool.activeSelf());
    // The hidden tool is left at the mark's height, which shows that it was hidden after the
    // flight and not before it.
    EXPECT_NEAR(tool.transform().position().y, -8, 1e-3);
}

TEST_F(ToolsTest, SingleSetupHidesWithoutFlyOutAndKeepsItsRestAngle)
{
    core::Object& target = make("Target", {3, 0, 0});
    core::Object& tool = imaged("Can", {0, 0, 0});
    // The rest angle 30 differs from both 0 and startRotateZ, so the check after the miss can tell
    // a restored angle from a reset one.
    ExtensionMethods::SetRotation(tool, 0, 0, 30);
    auto* t = tool.addComponent<DragToolSingleSetup>();
    t->endObj = &target;
    t->startRotateZ = -20;
    t->OnComplete = calls(*receiver, "Done");
    frames(1);
    t->ShowTool();
    // Dropped 2.5 units from the target, a miss that must undo the rotation of the drag.
    dragTo(
        tool, {0.5f, 0, 0}, [&] { t->BeginDrag(); }, [&] { t->EndDrag(); });
    EXPECT_NEAR(tool.transform().eulerAngles().z, 30, 1e-3);
    dragTo(
        tool, {3, 0, 0}, [&] { t->BeginDrag(); }, [&] { t->EndDrag(); });
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(tool.activeSelf()); // isLastHide is false, but no fly-out hides it
}

TEST_F(ToolsTest, SetupPreviewAlphasAreAbsoluteAndItEndsAfterTheLastPlace)
{
    core::Object& panel = make("Panel");
    std::vector<core::Object*> objs, places;
    auto* t = panel.addComponent<DragToolSetup>();
    for (int i = 0; i < 3; ++i) {
        objs.push_back(&imaged("Sticker", {-5, static_cast<float>(i), 0}, &panel));
        places.push_back(&imaged("Outline", {5, static_cast<float>(i), 0}));
        t->dragObjs.emplace_back(objs.back());
        t->endObjs.emplace_back(places.back());
    }
    t->OnComplete = calls(*receiver, "Done");
    t->defaultStart = true;
    frames(1);
    // After the first frame the object's name is its index, and that name is what later leads from
    // a dragged object to its place.
    EXPECT_EQ(objs[2]->name(), "2");
    EXPECT_FALSE(places[0]->activeSelf());
    // A begin without its end, then another begin of the same finger: the preview stays at 0.5.
    finger(0, [&] { t->BeginDrag(objs[0]); });
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*places[0]), 0.5f);
    finger(0, [&] { t->EndDrag(); });
    finger(0, [&] { t->BeginDrag(objs[0]); });
    // A preview that halved the current alpha would stand at 0.25 after the second begin.
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*places[0]), 0.5f);
    finger(0, [&] { t->EndDrag(); }); // a miss
    EXPECT_FALSE(places[0]->activeSelf());
    // The outline is hidden by the miss but gets its full alpha back, so a later hit does not show
    // it half transparent.
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*places[0]), 1);
    for (int i = 0; i < 3; ++i)
        dragTo(
            *objs[static_cast<std::size_t>(i)], {5, static_cast<float>(i), 0},
            [&] { t->BeginDrag(objs[static_cast<std::size_t>(i)]); }, [&] { t->EndDrag(); });
    // Three places filled and a single call: completion belongs to the whole set, not to each
    // drop.
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*places[2]), 1);
    // The name 7 parses as an index but lies past the three places, so the begin is refused with a
    // log entry.
    core::Object& stray = imaged("7", {}, &panel);
    finger(0, [&] { t->BeginDrag(&stray); });
    EXPECT_EQ(logged("names no target"), 1);
}

// Three rocks face two slots, so the tool has to finish while a rock is still lying there.
TEST_F(ToolsTest, ScoopCarriesOneItemAndCountsSlots)
{
    core::Object& tool = imaged("Bucket", {0, 0, 0});
    core::Object& tip = imaged("Tip", {0, 0, 0}, &tool);
    tip.setActive(false);
    core::Object& drop = make("Bed", {8, 0, 0});
    core::Object& counter = make("Counter");
    auto* txt = counter.addComponent<ui::Text>();
    auto* m = make("Scoop").addComponent<DragToolManager>();
    m->toolObj = &tool;
    m->toolHitObj = &tip;
    m->dropPos = &drop;
    m->countTxt = txt;
    m->pickHitValue = 1;
    m->dropHitHitValue = 1;
    std::vector<core::Object*> rocks;
    for (int i = 0; i < 3; ++i) {
        // The rocks lie at x = 2, 2.5 and 3, closer together than the pick distance of 1, so the
        // tip is in reach of more than one at a time.
        rocks.push_back(&imaged("Rock", {2 + 0.5f * static_cast<float>(i), 0, 0}));
        m->items.emplace_back(rocks.back());
    }
    for (int i = 0; i < 2; ++i) {
        m->endItems.emplace_back(&imaged("Load", {8, static_cast<float>(i), 0}));
        m->endItems.back()->setActive(false);
    }
    m->OnComplete = calls(*receiver, "Done");
    m->isDefaultStart = true;
    frames(1);
    EXPECT_EQ(txt->text(), "0/2"); // the total is the number of slots
    finger(0, [&] { m->ToolBeginDrag(); });
    // Over all three rocks: only the first rides the tip.
    for (float x : {2.0f, 2.5f, 3.0f})
        fingerAt(0, {x, 0}, [&] { m->ToolDrag(); });
    EXPECT_FALSE(rocks[0]->activeSelf());
    EXPECT_TRUE(rocks[1]->activeSelf());
    EXPECT_TRUE(rocks[2]->activeSelf());
    finger(0, [&] { m->ToolEndDrag(); }); // away from the bed: back where the rock lay, still carrying
    EXPECT_FLOAT_EQ(tool.transform().position().x, 2);
    // A missed drop keeps the load, so the next drag can go straight to the bed without picking
    // again.
    EXPECT_TRUE(m->isCatched);
    finger(0, [&] { m->ToolBeginDrag(); });
    // Half a unit off the bed, inside the drop distance of 1.
    tool.transform().setPosition({8, 0.5f, 0});
    finger(0, [&] { m->ToolEndDrag(); });
    EXPECT_EQ(txt->text(), "1/2");
    EXPECT_TRUE(m->endItems[0]->activeSelf());
    finger(0, [&] { m->ToolBeginDrag(); });
    // The second rock lies exactly here; the first is already inactive and must not be picked
    // again.
    fingerAt(0, {2.5f, 0}, [&] { m->ToolDrag(); });
    tool.transform().setPosition({8, 0, 0});
    finger(0, [&] { m->ToolEndDrag(); });
    EXPECT_EQ(txt->text(), "2/2");
    // The second filled slot finishes the tool, although one rock was not used.
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(tool.activeSelf());
}

// One item cannot fill two slots, so OnComplete could not be reached. The mismatch is reported in
// the first frame, before any drag.
TEST_F(ToolsTest, ScoopWithTooFewItemsIsLogged)
{
    auto* m = make("Scoop").addComponent<DragToolManager>();
    m->items = {&make("Rock")};
    m->endItems = {&make("A"), &make("B")};
    frames(1);
    EXPECT_EQ(logged("1 items for 2 slots"), 1);
}

// Walks through a full cycle: a miss, a hit that opens the button, a start, the wait and a stop.
// The test calls StoveControl directly, so the state of the button is checked apart from it.
TEST_F(ToolsTest, StoveDropAtFourUnitsMissesAndItsButtonIsDeadForFiveSeconds)
{
    core::Object& run = imaged("Run", {});
    core::Object& pan = imaged("Pan", {-5, 0, 0});
    core::Object& spot = imaged("Spot", {0, 0, 0});
    spot.setActive(false);
    core::Object& btn = imaged("Knob", {3, -2, 0});
    core::Object& bar = make("Bar");
    core::Object& shaker = make("Shaker", {0, 1, 0});
    auto* s = make("Stove").addComponent<StoveSetup>();
    s->runObj = &run;
    s->dragObj = &pan;
    s->targetObj = &spot;
    s->btn = &btn;
    s->bar = &bar;
    s->mixerP = &shaker;
    s->Steps = {calls(*receiver, "Done")};
    frames(1);
    // The moved object is run, the copy, while pan is handed to the begin. The spot is at the
    // origin, so x is the measured distance.
    dragTo(
        run, {4, 0, 0}, [&] { s->BeginDragRunObj(&pan); }, [&] { s->EndDrag(); });
    EXPECT_TRUE(pan.activeSelf());
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(pan), 1);
    EXPECT_FALSE(run.activeSelf());
    dragTo(
        run, {3.9f, 0, 0}, [&] { s->BeginDragRunObj(&pan); }, [&] { s->EndDrag(); });
    EXPECT_FALSE(pan.activeSelf());
    EXPECT_TRUE(spot.activeSelf());
    // EndDrag opens the button as part of the hit, with no separate EnableStove call.
    EXPECT_TRUE(ui::touchEnabled(btn));
    s->StoveControl();
    EXPECT_FALSE(ui::touchEnabled(btn));
    seconds(2.5f);
    EXPECT_NE(shaker.transform().position().y, 1.0f); // shaking
    EXPECT_GT(bar.transform().localScale().x, 0.3f);
    // The waits add up to 4.9 seconds here and 5.1 after the next one, which encloses the 5 second
    // limit from both sides.
    seconds(2.4f);
    EXPECT_FALSE(ui::touchEnabled(btn));
    seconds(0.2f);
    EXPECT_TRUE(ui::touchEnabled(btn));
    s->StoveControl();
    EXPECT_EQ(rec->calls.size(), 1u);
    // The stop puts the shaker back exactly at its rest height, wherever the shake had taken it.
    EXPECT_FLOAT_EQ(shaker.transform().position().y, 1);
    s->StoveControl(); // on again, off again: no second step wired, logged and not read
    seconds(5.1f);
    s->StoveControl();
    // count is 1 after the first stop and Steps has one entry, so the second stop asks for index
    // 1.
    EXPECT_EQ(logged("no step 1"), 1);
}

TEST_F(ToolsTest, DragControlDragsThePlateAsItIsAndRunsItsFirstStepAfterTheMixer)
{
    core::Object& run = imaged("Run", {});
    // The name matters: the fixed form compares it with "Plate" to decide that the dragged object
    // stays visible.
    core::Object& plate = imaged("Plate", {-5, 0, 0});
    core::Object& spot = imaged("Spot", {0, 0, 0});
    spot.setActive(false);
    core::Object& btn = imaged("Mixer", {3, -2, 0});
    std::vector<core::Object*> items;
    auto* d = make("Kitchen").addComponent<DragControl>();
    for (int i = 0; i < 4; ++i) {
        items.push_back(&imaged("Fruit", {}));
        d->mixerItems.emplace_back(items.back());
    }
    items[3]->setActive(false);
    d->runObj = &run;
    d->targetObj = &spot;
    d->btn = &btn;
    d->Steps = {calls(*receiver, "Done")};
    core::Object& g0 = make("Group0");
    core::Object& g1 = make("Group1");
    d->groups = {&g0, &g1};
    frames(1);
    finger(0, [&] { d->BeginDragRunObj(&plate); });
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(plate), 1); // the plate stays seen while its copy moves
    run.transform().setPosition({1, 0, 0});
    // One unit away is a hit, but this way of ending leaves the button shut, which is why
    // EnableStove follows by hand.
    finger(0, [&] { d->EndDragPlate(); });
    EXPECT_FALSE(plate.activeSelf());
    EXPECT_TRUE(spot.activeSelf());
    d->EnableStove();
    core::Object& extra = imaged("Extra", {});
    d->mixerItems.emplace_back(&extra); // the fixed form fades exactly items 0..2 out and 3 in
    d->MixerControl();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(tween::isTweening(*items[static_cast<std::size_t>(i)])) << i;
    // With five items the other form would take index 4 as the one to fade in; here the fifth must
    // be left alone.
    EXPECT_FALSE(tween::isTweening(extra));
    EXPECT_TRUE(items[3]->activeSelf());
    seconds(5.1f);
    // This call stops the mixer and the next starts it again, so the last call is the second stop.
    d->MixerControl();
    d->MixerControl();
    seconds(5.1f);
    d->MixerControl(); // the fixed form runs Steps[0] again, not a next step
    EXPECT_EQ(rec->calls.size(), 2u);
    EXPECT_EQ(logged("no step"), 0);
    d->ShowFinalGroup();
    EXPECT_FALSE(g0.activeSelf());
    // The half size is set at once, before a frame passes, and the growth to full size takes 2
    // seconds.
    EXPECT_NEAR(g1.transform().localScale().x, 0.5f, 1e-4);
    seconds(2.1f);
    EXPECT_NEAR(g1.transform().localScale().x, 1, 1e-3);
}

TEST_F(ToolsTest, ToolWithAnimationPlaysForItsTimeAndEndsOnItsFinalPicture)
{
    core::Object& spot = make("Spot", {3, 0, 0});
    core::Object& foam = make("Foam");
    core::Object& tool = imaged("Washer", {0, 0, 0});
    auto* w = tool.addComponent<DragToolControlWAnim>();
    w->endHit = &spot;
    w->animObjs = {&foam};
    // The foam plays for this time: at 1.9 seconds nothing may have finished, at 2.1 seconds the
    // tool must be done.
    w->fadeTime = 2;
    w->finalSpr = sprite(3, 3);
    w->OnComplete = calls(*receiver, "Done");
    frames(1); // it always starts: no defaultStart
    EXPECT_FALSE(foam.activeSelf());
    // The tool does not take touches from the first frame on, so the drag has to wait for its
    // entrance.
    seconds(1.1f);
    EXPECT_TRUE(ui::touchEnabled(tool));
    dragTo(
        tool, {2.9f, 0, 0}, [&] { w->BeginDrag(); }, [&] { w->EndDrag(); });
    EXPECT_TRUE(foam.activeSelf());
    EXPECT_FALSE(tool.activeSelf());
    EXPECT_FLOAT_EQ(tool.transform().position().x, 0); // back at its place while the foam plays
    seconds(1.9f);
    EXPECT_TRUE(rec->calls.empty());
    seconds(0.2f);
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(foam.activeSelf());
    EXPECT_TRUE(tool.activeSelf()); // not isLastHide: shown again with its final picture
    EXPECT_EQ(ExtensionMethods::GetSprite(tool), w->finalSpr);
    EXPECT_FALSE(ui::touchEnabled(tool));
}

// Two tools share one receiver here, so the second part counts on from the single call of the
// first.
TEST_F(ToolsTest, MixEmptiesOnlyFiveFillsAndAZeroFadeEndsInTheNextCall)
{
    core::Object& bowl = imaged("Bowl", {3, 0, 0});
    core::Object& whisk = imaged("Whisk", {0, 0, 0});
    auto* m = whisk.addComponent<MixToolControl>();
    m->fadeObjs = {&bowl};
    m->isFillFadeForAnimObj = true;
    m->fadeTime = 1;
    m->defaultStart = true;
    m->OnComplete = calls(*receiver, "Done");
    std::vector<core::Object*> ingredients;
    // Seven ingredients, two more than the five that get emptied, so that both sides of the limit
    // can be checked.
    for (int i = 0; i < 7; ++i) {
        ingredients.push_back(&imaged("Flour", {3, 0, 0}));
        m->animFadeObjs.emplace_back(ingredients.back());
    }
    frames(1);
    // endHit was not set, so the first entry of fadeObjs has become the target.
    EXPECT_EQ(m->endHit.get(), &bowl);
    EXPECT_FALSE(bowl.activeSelf());
    seconds(1.1f);
    dragTo(
        whisk, {3, 0.2f, 0}, [&] { m->BeginDrag(); }, [&] { m->EndDrag(); });
    EXPECT_TRUE(bowl.activeSelf());
    // Slightly longer than the fadeTime of 1, so the fills have reached their end.
    seconds(1.2f);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(ExtensionMethods::GetFill(*ingredients[static_cast<std::size_t>(i)]), 0, 1e-3) << i;
    EXPECT_FLOAT_EQ(ExtensionMethods::GetFill(*ingredients[5]), 1);
    EXPECT_TRUE(ingredients[6]->activeSelf());
    EXPECT_EQ(rec->calls.size(), 1u);

    core::Object& pot = imaged("Pot", {8, 0, 0});
    core::Object& spoon = imaged("Spoon", {6, 0, 0});
    core::Object& steam = make("Steam");
    auto* z = spoon.addComponent<MixToolControl>();
    z->fadeObjs = {&pot};
    z->animObjs = {&steam};
    z->fadeTime = 0;
    z->OnComplete = calls(*receiver, "Done");
    frames(1);
    z->ShowTool();
    dragTo(
        spoon, {8, 0, 0}, [&] { z->BeginDrag(); }, [&] { z->EndDrag(); });
    EXPECT_TRUE(steam.activeSelf());
    // Still the whisk's call alone: even with a fadeTime of 0 the spoon does not finish inside
    // EndDrag, and its steam is seen until the next frame.
    EXPECT_EQ(rec->calls.size(), 1u);
    frames(1);
    EXPECT_EQ(rec->calls.size(), 2u);
    EXPECT_FALSE(steam.activeSelf());
}

// A cloth in a rectangle from (-2, -1) to (2, 1), with three mud layers stacked at the origin. One
// rub there reaches the whole stack, and with a fadeValue of 0.5 a layer needs two rubs.
class RubTest : public ToolsTest {
protected:
    DragLimitControl* d = nullptr;
    core::Object* tool = nullptr;
    core::Object* bar = nullptr;
    std::vector<core::Object*> mud;
    void SetUp() override
    {
        ToolsTest::SetUp();
        tool = &imaged("Cloth", {0, 0, 0});
        bar = &make("Bar");
        d = tool->addComponent<DragLimitControl>();
        d->leftL = -2;
        d->rightL = 2;
        d->downL = -1;
        d->upL = 1;
        d->hitValue = 0.5f;
        d->fadeValue = 0.5f;
        d->bar = bar;
        for (int i = 0; i < 3; ++i) {
            mud.push_back(&imaged("Mud", {0, 0, 0}));
            d->dust.emplace_back(mud.back());
        }
        d->activities = {calls(*receiver, "Done")};
        frames(1);
    }
    // One begin, one drag event and one end, so a call fades a layer by at most one fadeValue.
    void rubAt(core::Vec3 at)
    {
        finger(0, [&] { d->BeginDragObj(tool); });
        fingerAt(0, at.xy(), [&] { d->DragObj(); });
        finger(0, [&] { d->EndDragObj(); });
    }
};

TEST_F(RubTest, TheToolStaysInsideItsRectangle)
{
    d->ShowTool();
    d->hitValue = 0.01f; // rub nothing here
    rubAt({5, 3, 0});
    // The tool is held 0.1 inside each border: x = 5 ends at 1.9 and y = 3 at 0.9. A point exactly
    // on a border is pulled in as well.
    EXPECT_NEAR(tool->transform().position().x, 1.9f, 1e-5);
    EXPECT_NEAR(tool->transform().position().y, 0.9f, 1e-5);
    rubAt({-2, -1, 0}); // exactly on two borders
    EXPECT_NEAR(tool->transform().position().x, -1.9f, 1e-5);
    EXPECT_NEAR(tool->transform().position().y, -0.9f, 1e-5);
}

TEST_F(RubTest, APhaseEndsOnceAt98PercentAndTheNextNeedsShowTool)
{
    rubAt({0, 0, 0}); // not shown: nothing changes
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*mud[0]), 1);
    d->ShowTool();
    rubAt({0, 0, 0}); // every layer to 0.5: progress 0.5
    EXPECT_NEAR(bar->transform().localScale().x, 0.5f, 1e-4);
    EXPECT_TRUE(rec->calls.empty());
    // The next event fills the bar at the second layer: the third is left alone, the phase ends once.
    rubAt({0, 0, 0});
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*mud[2]), 0); // the phase end settles every layer
    // The bar has already been set back for the next phase, so it does not show the full value
    // here.
    EXPECT_NEAR(bar->transform().localScale().x, 0.01f, 1e-4);
    EXPECT_FALSE(d->isCleanStart);
    EXPECT_EQ(d->activityCount, 1);
    // Rubbing without a new ShowTool must not count as a second end of the phase.
    rubAt({0, 0, 0});
    EXPECT_EQ(rec->calls.size(), 1u);
    // Phase 1 is plus mode on dustGroup; with nothing in it, that is logged.
    d->ShowTool();
    EXPECT_TRUE(d->isPlusMode);
    EXPECT_EQ(logged("has no layer left to rub"), 1);
}

// The first action calls ShowTool on the tool itself, so the next phase begins while the previous
// one is still ending. State reset after the action would wipe out the new phase.
TEST_F(RubTest, AShowToolWiredToThePhaseEndStartsTheNextPhase)
{
    core::Object& shine = imaged("Shine", {0, 0, 0});
    // Plus mode raises alpha, so the layer starts at 0 and two rubs of 0.5 bring it to 1.
    ExtensionMethods::setAlpha(shine, 0);
    d->dustGroup = {&shine};
    d->activities = {calls(*tool, "ShowTool"), calls(*receiver, "Done")};
    d->ShowTool();
    rubAt({0, 0, 0});
    rubAt({0, 0, 0}); // the mud is gone: phase 0 ends and its action shows the tool again
    EXPECT_TRUE(d->isCleanStart);
    EXPECT_TRUE(d->isPlusMode);
    ASSERT_EQ(d->dust.size(), 1u);
    // The new phase works on the contents of dustGroup, which have replaced the mud in dust.
    EXPECT_EQ(d->dust[0].get(), &shine);
    EXPECT_EQ(logged("has no layer left to rub"), 0);
    rubAt({0, 0, 0});
    rubAt({0, 0, 0});
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(shine), 1);
    // Two phases have ended but one call is recorded, because the first action went to the tool
    // and not to the receiver.
    EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(RubTest, LayersAtTheirGoalAreNotMeasured)
{
    // Two layers are at their goal before the phase begins, so the third is the one with work
    // left.
    ExtensionMethods::setAlpha(*mud[0], 0);
    ExtensionMethods::setAlpha(*mud[1], 0);
    d->ShowTool();
    d->fadeValue = 0.01f;
    rubAt({0, 0, 0});
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*mud[0]), 0);
    // A single step of 0.01 from full alpha. The finished layers above stay at exactly 0 and do
    // not use up the rub.
    EXPECT_NEAR(ExtensionMethods::getAlpha(*mud[2]), 0.99f, 1e-5);
}

} // namespace
} // namespace kit::tools
