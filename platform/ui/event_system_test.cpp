/*
 * Drives the event system with scripted pointer samples and checks which components get which
 * events, in what order. The fixture adds a Probe whose operations log their calls, and buttons
 * and triggers are wired to it; Recorder logs raw pointer events instead. Points are given in
 * canvas units from the centre with y up, and px turns them into screen pixels with y down, so (0,
 * -200) becomes (640, 560). The collider tests replace the physics query with a stub, which
 * TearDown removes.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/raycast.h"
#include "platform/ui/test_support.h"

namespace ui::testing {
namespace {

// Records every pointer event it gets, and optionally follows the pointer while dragged.
struct Recorder : core::Component {
    std::vector<std::string> events;
    // When set, each drag event moves the object under the pointer, which changes what the next
    // raycast hits.
    bool follow = false;
    void onPointerDown(const core::PointerEvent&) override { events.push_back("down"); }
    void onPointerUp(const core::PointerEvent&) override { events.push_back("up"); }
    void onPointerClick(const core::PointerEvent&) override { events.push_back("click"); }
    void onPointerEnter(const core::PointerEvent&) override { events.push_back("enter"); }
    void onPointerExit(const core::PointerEvent&) override { events.push_back("exit"); }
    void onBeginDrag(const core::PointerEvent&) override { events.push_back("begin"); }
    void onDrag(const core::PointerEvent& e) override
    {
        events.push_back("drag");
        // The event's world z is 0, so the object's own z is kept to leave its depth order alone.
        if (follow)
            transform().setPosition({e.worldPosition.x, e.worldPosition.y, transform().position().z});
    }
    void onEndDrag(const core::PointerEvent&) override { events.push_back("end"); }
};

// Handles the click but not the down, which exercises the rule that a click handler takes the
// press when nothing handles down.
struct ClickOnly : core::Component {
    int clicks = 0;
    void onPointerClick(const core::PointerEvent&) override { ++clicks; }
};

using Events = std::vector<std::string>;

struct EventSystemTest : UiTest {
    core::Object* probeObject = nullptr;
    Probe* probe = nullptr;

    void SetUp() override
    {
        UiTest::SetUp();
        probeObject = &engine.world().createObject("Controller");
        probe = probeObject->addComponent<Probe>();
    }
    void TearDown() override
    {
        // The stub installed by ColliderTest captures the fixture, so it has to go before the
        // fixture does.
        setColliderQuery(nullptr);
        UiTest::TearDown();
    }
    Button& button(const std::string& name, core::Vec2 at)
    {
        core::Object& o = box(name, at, {200, 100});
        Button* b = o.addComponent<Button>();
        b->onClick = actionsOn(*probeObject, "Hit");
        return *b;
    }
};

TEST_F(EventSystemTest, TappedButtonRunsItsActionsOnceAsTheSelectedObject)
{
    Button& play = button("Play", {0, -200});
    tap(px({0, -200}));
    ASSERT_EQ(probe->calls, Events{"Hit"});
    // The selection was made at the press, so it is already in place when the click runs the
    // action on release.
    EXPECT_EQ(probe->selectedDuringHit[0], &play.object());
    EXPECT_EQ(EventSystem::currentSelected(), &play.object());

    step();
    step(); // nothing more happens on later frames
    EXPECT_EQ(probe->calls.size(), 1u);

    // A press elsewhere clears the selection.
    tap(px({400, 250}));
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
}

TEST_F(EventSystemTest, NothingTakesTapsWhileTheScreenIsCovered)
{
    button("Play", {0, -200});
    bool covered = true; // a full-screen advert is up
    // The callback holds a reference to a local variable, which is why it is removed before the
    // test returns.
    setScreenCover([&covered] { return covered; });
    tap(px({0, -200}));
    EXPECT_TRUE(probe->calls.empty());
    covered = false;
    tap(px({0, -200}));
    EXPECT_EQ(probe->calls, Events{"Hit"});
    setScreenCover(nullptr);
}

TEST_F(EventSystemTest, PressOnALabelReachesTheButtonAbove)
{
    Button& play = button("Play", {0, 0});
    // The label takes the raycast but handles nothing, so press, click and selection all have to
    // be found on its parent.
    box("Label", {0, 0}, {120, 40}, &play.object()); // a child graphic on top of the button
    tap(px({10, 5}));
    EXPECT_EQ(probe->calls, Events{"Hit"});
    EXPECT_EQ(EventSystem::currentSelected(), &play.object());
}

TEST_F(EventSystemTest, NonInteractableButtonsDoNothing)
{
    Button& own = button("Own", {-300, 0});
    // Two separate ways to switch a button off: its own flag here, a visibility group on the other
    // one.
    own.interactable = false;
    Button& grouped = button("Grouped", {300, 0});
    grouped.object().addComponent<CanvasGroup>()->interactable = false;
    tap(px({-300, 0}));
    tap(px({300, 0}));
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
    own.click(); // the operation obeys the flag too
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(EventSystemTest, ReleasingOffTheButtonIsNoClick)
{
    button("Play", {0, 0});
    step({{0, px({0, 0}), true, false}});
    step({{0, px({0, 5}), false, false}}); // small move: not yet a drag (the button does not drag anyway)
    // The button reaches 100 units sideways and 50 up from its centre, so this point is well
    // outside it and no click handler is found there on release.
    step({{0, px({500, 300}), false, false}});
    step({{0, px({500, 300}), false, true}});
    EXPECT_TRUE(probe->calls.empty());
}

struct ColliderTest : EventSystemTest {
    core::Object* crate = nullptr;
    Recorder* crateEvents = nullptr;
    void SetUp() override
    {
        EventSystemTest::SetUp();
        crate = &engine.world().createObject("Crate");
        crateEvents = crate->addComponent<Recorder>();
        // The hit area is fixed around the world origin and does not follow the crate's transform;
        // tests that move the crate must keep the tapped point inside it.
        setColliderQuery([this](core::Vec2 world) {
            std::vector<core::Object*> hits;
            if (std::abs(world.x) < 1 && std::abs(world.y) < 1) // a 2 x 2 box at the origin
                hits.push_back(crate);
            return hits;
        });
    }
};

TEST_F(ColliderTest, ColliderTakesThePointerWhereNoUserInterfaceIs)
{
    // At 100 pixels per world unit this is 50 pixels right of and 50 below the screen centre: 640
    // + 50 and 360 + 50.
    crate->transform().setPosition({0.5f, -0.5f, 0});
    core::Vec2 at = screenPointOf(*crate); // where a playtest taps it
    EXPECT_NEAR(at.x, 690, 1e-3f);
    EXPECT_NEAR(at.y, 410, 1e-3f);
    tap(at);
    // Enter precedes down because the hover is updated first, and exit comes last because a lifted
    // pointer is over nothing.
    EXPECT_EQ(crateEvents->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(ColliderTest, ImageOnTopBlocksTheColliderUnderIt)
{
    // The cover has no handler, yet it is the hit. The search for one climbs the cover's parents
    // and never turns to the collider behind.
    box("Cover", {0, 0}, {300, 300});
    tap(px({0, 0}));
    EXPECT_TRUE(crateEvents->events.empty());
}

TEST_F(ColliderTest, GroupThatDoesNotBlockLetsThePointerThrough)
{
    core::Object& cover = box("Cover", {0, 0}, {300, 300});
    auto* group = cover.addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    tap(px({0, 0}));
    EXPECT_EQ(crateEvents->events, (Events{"enter", "down", "up", "click", "exit"}));

    // Not interactable but blocking: the cover swallows the press and nobody gets it.
    crateEvents->events.clear();
    group->blocksRaycasts = true;
    // The two flags act at different points: blocksRaycasts decides whether the cover is hit,
    // interactable whether events are delivered.
    group->interactable = false;
    tap(px({0, 0}));
    EXPECT_TRUE(crateEvents->events.empty());
    EXPECT_FALSE(touchEnabled(cover));
}

TEST_F(ColliderTest, TopmostColliderWinsAndDisabledGroupsOnCollidersPassThrough)
{
    core::Object& lid = engine.world().createObject("Lid");
    lid.transform().setPosition({0, 0, -1}); // nearer the camera
    auto* lidEvents = lid.addComponent<Recorder>();
    // The crate is listed first, so taking the query's first hit would fail here; depth has to
    // decide.
    setColliderQuery([&](core::Vec2) { return std::vector<core::Object*>{crate, &lid}; });
    tap(px({0, 0}));
    EXPECT_TRUE(crateEvents->events.empty());
    // Index 0 is the enter event.
    EXPECT_EQ(lidEvents->events[1], "down");

    lidEvents->events.clear();
    lid.addComponent<CanvasGroup>()->blocksRaycasts = false; // the kit's EnableDrag(lid, false)
    tap(px({0, 0}));
    EXPECT_TRUE(lidEvents->events.empty());
    EXPECT_EQ(crateEvents->events[1], "down");
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndTheObjectFollowsThePointer)
{
    core::Object& part = box("Part", {-300, 0}, {100, 100});
    auto* rec = part.addComponent<Recorder>();
    rec->follow = true;
    step({{0, px({-300, 0}), true, false}});
    step({{0, px({-296, 3}), false, false}}); // 5 pixels: below the threshold
    EXPECT_EQ(rec->events, (Events{"enter", "down"}));
    // About 54 pixels from the press point, past the threshold of 10, so begin and drag both come
    // from this step and the part moves to the finger.
    step({{0, px({-250, 20}), false, false}});
    // The hover is checked before the drag is delivered. The part is still around (-250, 20) at
    // that moment, so it gets its exit and only then follows the finger.
    step({{0, px({100, 150}), false, false}});
    step({{0, px({100, 150}), false, false}}); // no move, no drag event
    // The part now lies under the finger, so the release finds the same click handler. It was
    // never entered again, so no second exit follows.
    step({{0, px({100, 150}), false, true}});
    // It left the pointer's hover before the drag brought it back under the finger; release over it clicks.
    EXPECT_EQ(rec->events, (Events{"enter", "down", "begin", "drag", "exit", "drag", "up", "click", "end"}));
    EXPECT_NEAR(part.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(part.transform().position().y, 1.5f, 1e-3f);
    // Layout must turn the moved transform into a new anchored position, 1.0 world unit being 100
    // canvas units, and not pull the part back to -300.
    part.getComponent<Rect>()->layout();
    EXPECT_NEAR(part.getComponent<Rect>()->anchoredPosition.x, 100, 0.1f); // the layout took over the move
}

TEST_F(EventSystemTest, EventTriggerRunsTheDragProtocolWithTheObjectAsArgument)
{
    core::Object& part = box("Wheel", {0, 0}, {100, 100});
    auto* trigger = part.addComponent<EventTrigger>();
    trigger->beginDrag = actionsOn(*probeObject, "Grab", core::Ref<core::Object>(&part));
    trigger->drag = actionsOn(*probeObject, "Value", 1.0f);
    trigger->endDrag = actionsOn(*probeObject, "Hit");
    step({{0, px({0, 0}), true, false}});
    // 40 pixels cross the threshold at once, so this step runs Grab and the first Value; the next
    // step gives the second Value.
    step({{0, px({40, 0}), false, false}});
    step({{0, px({80, 0}), false, false}});
    step({{0, px({80, 0}), false, true}});
    EXPECT_EQ(probe->calls, (Events{"Grab Wheel", "Hit"}));
    EXPECT_EQ(probe->values.size(), 2u);
}

TEST_F(EventSystemTest, EventTriggerLeavesUnboundEventsToItsParents)
{
    Button& play = button("Play", {0, 0});
    core::Object& icon = box("Icon", {0, 0}, {50, 50}, &play.object());
    // Just the down event is bound. If the trigger claimed the other kinds too, the click would
    // stop at the icon and the button would never run.
    icon.addComponent<EventTrigger>()->pointerDown = actionsOn(*probeObject, "Flag", true);
    tap(px({0, 0}));
    EXPECT_EQ(probe->calls, (Events{"on", "Hit"})); // the trigger's press, then the button's click
    EXPECT_TRUE(handles(*icon.getComponent<EventTrigger>(), PointerEventKind::Down));
    EXPECT_FALSE(handles(*icon.getComponent<EventTrigger>(), PointerEventKind::Click));
}

TEST_F(EventSystemTest, ClickBubblesToTheNearestParentThatHandlesIt)
{
    core::Object& card = box("Card", {0, 0}, {300, 300});
    auto* clicks = card.addComponent<ClickOnly>();
    box("Picture", {0, 0}, {100, 100}, &card);
    // The tap lands on the picture, which handles nothing, so the click climbs to the card.
    tap(px({0, 0}));
    EXPECT_EQ(clicks->clicks, 1);
    EXPECT_FALSE(handles(*clicks, PointerEventKind::Down));
    EXPECT_TRUE(handles(*clicks, PointerEventKind::Click));

    clicks->setEnabled(false); // a disabled component handles nothing
    tap(px({0, 0}));
    EXPECT_EQ(clicks->clicks, 1);
}

TEST_F(EventSystemTest, EachFingerHasItsOwnPress)
{
    core::Object& forward = box("Forward", {-400, -200}, {150, 150});
    auto* hold = forward.addComponent<EventTrigger>();
    hold->pointerDown = actionsOn(*probeObject, "Flag", true);
    hold->pointerUp = actionsOn(*probeObject, "Flag", false);
    button("Jump", {400, -200});

    PointerSample finger1{1, px({-400, -200}), true, false};
    step({finger1});
    // Left set, began would count as a new press in the next step: the old one would be released
    // and the log would gain an extra off and on.
    finger1.began = false;
    // The held finger is repeated in every step, because a pointer missing from the list counts as
    // released.
    step({finger1, {2, px({400, -200}), true, false}});
    step({finger1, {2, px({400, -200}), false, true}});
    step({finger1});
    EXPECT_EQ(probe->calls, (Events{"on", "Hit"})); // forward still held while jump was tapped
    EXPECT_EQ(EventSystem::pressedObject(1), &forward);
    // Position and id are unchanged, so this step adds no drag, just the release.
    finger1.ended = true;
    step({finger1});
    EXPECT_EQ(probe->calls, (Events{"on", "Hit", "off"}));
}

TEST_F(EventSystemTest, VanishedPointerCountsAsReleased)
{
    core::Object& forward = box("Forward", {0, 0}, {150, 150});
    auto* rec = forward.addComponent<Recorder>();
    // Calls process directly to control the exact list of pointers it sees in each frame.
    EventSystem::process({{1, px({0, 0}), true, false}});
    EventSystem::process({}); // the finger is gone from the list without an end
    // The click counts as well: the finger was last seen over the object it had pressed.
    EXPECT_EQ(rec->events, (Events{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, SlidingFingerExitsOneObjectAndEntersTheNext)
{
    auto* a = box("A", {-200, 0}, {100, 100}).addComponent<Recorder>();
    auto* b = box("B", {200, 0}, {100, 100}).addComponent<Recorder>();
    step({{0, px({-200, 0}), true, false}});
    // 200 pixels from the press and over neither box: A is exited first and then starts its drag,
    // which it keeps wherever the finger goes.
    step({{0, px({0, 0}), false, false}});
    step({{0, px({200, 0}), false, false}});
    step({{0, px({200, 0}), false, true}});
    // There is no click, because the release finds B as the click handler while the press had
    // found A. The up and the end still go to A.
    EXPECT_EQ(a->events, (Events{"enter", "down", "exit", "begin", "drag", "drag", "up", "end"}));
    // B is only passed over: it gets neither a down nor the drag, and its exit comes from the
    // lift.
    EXPECT_EQ(b->events, (Events{"enter", "exit"}));
}

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreOnTop)
{
    core::Object& under = box("Under", {0, 0}, {200, 200});
    core::Object& over = box("Over", {0, 0}, {200, 200});
    EXPECT_EQ(raycastUi(px({0, 0})), &over);
    // Index 0 puts it behind its siblings, so the other box comes out on top.
    over.setSiblingIndex(0);
    EXPECT_EQ(raycastUi(px({0, 0})), &under);

    core::Object& popupCanvas = engine.world().createObject("Popup");
    popupCanvas.addComponent<Canvas>()->sortingOrder = 5;
    core::Object& popup = box("Panel", {0, 0}, {50, 50}, &popupCanvas);
    EXPECT_EQ(raycastUi(px({0, 0})), &popup);
    // A negative order puts the whole popup canvas beneath the fixture's canvas, although it was
    // created later.
    popupCanvas.getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(raycastUi(px({0, 0})), &under);
    // Both boxes drop out of the raycast in different ways, one as no target and the other by
    // being inactive, which leaves the panel on the lower canvas.
    over.getComponent<Panel>()->raycastTarget = false;
    under.setActive(false);
    EXPECT_EQ(raycastUi(px({0, 0})), &popup);
}

} // namespace
} // namespace ui::testing
