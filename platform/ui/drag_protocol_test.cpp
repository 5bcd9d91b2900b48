#include <gtest/gtest.h>

#include "platform/reflect/registry.h"
#include "platform/ui/drag_protocol.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/pointer.h"
#include "platform/ui/test_support.h"

namespace ui::testing {
namespace {

// A kit-style controller: its three drag operations are what an EventTrigger's wired actions call (no
// event argument), and a drop closer than hitDistance to the slot is a hit.
struct DragController : core::Component {
    DragProtocol drag;
    core::Ref<core::Object> dragParent, slot;
    float hitDistance = 1; // world units
    int hits = 0, misses = 0, refused = 0;
    std::vector<core::PointerEvent> seen; // what currentPointer() gave each operation

    static void describe(reflect::Type<DragController>& t)
    {
        t.op("BeginDrag", &DragController::BeginDrag)
            .op("onDrag", &DragController::OnDrag)
            .op("EndDrag", &DragController::EndDrag);
    }
    void BeginDrag(core::Object* obj)
    {
        record();
        if (!drag.begin(obj, currentPointer(), dragParent.get()))
            ++refused;
    }
    void OnDrag()
    {
        record();
        drag.drag(currentPointer());
    }
    void EndDrag()
    {
        record();
        if (!drag.end(currentPointer()))
            return;
        core::Vec2 d = drag.item()->transform().position().xy() - slot->transform().position().xy();
        if (d.length() < hitDistance)
            ++hits;
        else {
            ++misses;
            drag.restore();
        }
    }
    void record()
    {
        if (const core::PointerEvent* p = currentPointer())
            seen.push_back(*p);
    }
};

struct DragTest : UiTest {
    core::Object* tray = nullptr;
    core::Object* layer = nullptr;
    core::Object* slot = nullptr;
    core::Object* first = nullptr;
    core::Object* second = nullptr;
    DragController* ctl = nullptr;

    void SetUp() override
    {
        UiTest::SetUp();
        reflect::registerType<DragController>("TestDragController");
        core::Object& c = engine.world().createObject("Controller");
        ctl = c.addComponent<DragController>();
        tray = &box("Tray", {-400, 0}, {300, 500});
        box("Filler", {0, 300}, {10, 10}, tray); // so the parts are not the tray's first child
        first = &part("First", {0, 100});
        second = &part("Second", {0, -100});
        slot = &box("Slot", {400, 0}, {200, 200});
        layer = &engine.world().createObject("DragLayer", canvas);
        ctl->dragParent = layer;
        ctl->slot = slot;
    }

    core::Object& part(const std::string& name, core::Vec2 at)
    {
        core::Object& p = box(name, at, {120, 120}, tray);
        auto* t = p.addComponent<EventTrigger>();
        t->beginDrag = actionsOn(ctl->object(), "BeginDrag", core::Ref<core::Object>(&p));
        t->drag = actionsOn(ctl->object(), "onDrag");
        t->endDrag = actionsOn(ctl->object(), "EndDrag");
        return p;
    }

    void press(int id, core::Vec2 canvasPoint) { step({{id, px(canvasPoint), true, false}}); }
    void moveTo(int id, core::Vec2 canvasPoint) { step({{id, px(canvasPoint), false, false}}); }
    void lift(int id, core::Vec2 canvasPoint) { step({{id, px(canvasPoint), false, true}}); }
    // A finger's drag in steps from one canvas point to another, released there.
    void dragAlong(int id, core::Vec2 from, core::Vec2 to, int steps = 6)
    {
        press(id, from);
        for (int i = 1; i <= steps; ++i)
            moveTo(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        lift(id, to);
    }
};

TEST_F(DragTest, OperationsCalledFromPointerEventsSeeThePointer)
{
    const core::Vec2 start = tray->transform().position().xy() * 100.0f + core::Vec2{0, 100};
    press(3, start);
    moveTo(3, start + core::Vec2{60, 0});
    ASSERT_EQ(ctl->seen.size(), 2u); // begin and the first drag, both from wired actions
    const core::PointerEvent& e = ctl->seen[1];
    EXPECT_EQ(e.pointerId, 3);
    EXPECT_EQ(e.screenPosition, px(start + core::Vec2{60, 0}));
    EXPECT_NEAR(e.worldPosition.x, (start.x + 60) / 100, 1e-4);
    EXPECT_NEAR(e.worldPosition.y, start.y / 100, 1e-4);
    lift(3, start);

    EXPECT_EQ(currentPointer(), nullptr); // outside delivery there is none
    ctl->seen.clear();
    reflect::sendMessage(ctl->object(), "onDrag");
    EXPECT_TRUE(ctl->seen.empty());
}

TEST_F(DragTest, ScreenPointsConvertAtADepthInFrontOfTheCamera)
{
    setScreen(1280, 720, {3, 1, -10});
    const core::Vec3 p = screenToWorldAtDepth({640 + 50, 360 - 100}, kCanvasDepth);
    EXPECT_NEAR(p.x, 3.5f, 1e-5);
    EXPECT_NEAR(p.y, 2.0f, 1e-5);
    EXPECT_NEAR(p.z, 90.0f, 1e-5); // the canvas plane, not z = 0
    EXPECT_NEAR(screenToWorldAtDepth({640, 360}, 10).z, 0.0f, 1e-5);
}

TEST_F(DragTest, AMissedDropGoesBackAndAHitStays)
{
    const core::Vec3 home = first->transform().position();
    const int sibling = first->siblingIndex();
    const core::Vec2 from{-400, 100};

    // Miss: released half way; during the drag the part is under the drag layer at the canvas plane.
    press(1, from);
    moveTo(1, {-200, 100});
    moveTo(1, {0, 100});
    EXPECT_EQ(first->parent(), layer);
    EXPECT_TRUE(ctl->drag.dragging());
    EXPECT_NEAR(first->transform().position().x, 0.0f, 1e-4);
    EXPECT_NEAR(first->transform().position().z, canvas->transform().position().z, 1e-3);
    lift(1, {0, 100});
    EXPECT_EQ(ctl->misses, 1);
    EXPECT_EQ(first->parent(), tray);
    EXPECT_EQ(first->siblingIndex(), sibling);
    EXPECT_NEAR(core::distance(first->transform().position(), home), 0.0f, 1e-4);

    // Hit: released on the slot.
    dragAlong(1, from, {400, 0});
    EXPECT_EQ(ctl->hits, 1);
    EXPECT_FALSE(ctl->drag.dragging());
    EXPECT_EQ(first->parent(), layer); // where the finger left it; placing it is the caller's
    EXPECT_NEAR(first->transform().position().x, 4.0f, 1e-4);
}

TEST_F(DragTest, ASecondFingerNeitherStealsNorBreaksTheDrag)
{
    struct Case {
        const char* name;
        core::Vec2 secondFingerOn; // the same part, or the other one
    } cases[] = {{"same part, where the first finger holds it", {-300, 100}}, {"other part", {-400, -100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::Vec3 otherHome = second->transform().position();
        ctl->hits = ctl->misses = ctl->refused = 0;
        press(1, {-400, 100});
        moveTo(1, {-300, 100});
        // The second finger comes down and drags while the first holds the part.
        press(2, c.secondFingerOn);
        moveTo(2, c.secondFingerOn + core::Vec2{0, -150});
        moveTo(2, c.secondFingerOn + core::Vec2{0, -250});
        EXPECT_EQ(ctl->refused, 1);
        EXPECT_EQ(ctl->drag.pointerId(), 1);
        EXPECT_NEAR(first->transform().position().x, -3.0f, 1e-4); // the second finger did not move it
        EXPECT_NEAR(core::distance(second->transform().position(), otherHome), 0.0f, 1e-4);
        lift(2, c.secondFingerOn + core::Vec2{0, -250}); // its end is ignored
        EXPECT_TRUE(ctl->drag.dragging());
        EXPECT_EQ(ctl->hits + ctl->misses, 0);
        // The first finger finishes on the slot.
        moveTo(1, {100, 0});
        moveTo(1, {400, 0});
        lift(1, {400, 0});
        EXPECT_EQ(ctl->hits, 1);
        ctl->drag.restore(); // put it back for the next case
        EXPECT_EQ(first->parent(), tray);
    }
}

TEST_F(DragTest, DragAndEndWithoutAnAcceptedBeginAreIgnored)
{
    DragProtocol p;
    core::PointerEvent e;
    e.pointerId = 1;
    e.screenPosition = px({0, 0});
    EXPECT_FALSE(p.drag(&e));
    EXPECT_FALSE(p.end(&e));
    EXPECT_FALSE(p.begin(first, nullptr)); // no pointer: a call from outside pointer delivery
    EXPECT_FALSE(p.begin(nullptr, &e));
    p.restore(); // nothing to restore: nothing happens
    EXPECT_FALSE(p.dragging());
    EXPECT_EQ(p.item(), nullptr);
}

TEST_F(DragTest, ADragWhoseEndNeverCameIsRestoredByTheNextBegin)
{
    const core::Vec3 home = first->transform().position();
    press(1, {-400, 100});
    moveTo(1, {-200, 100});
    moveTo(1, {0, 100});
    first->setActive(false); // hidden mid-drag: its end-drag is not delivered
    lift(1, {0, 100});
    EXPECT_TRUE(ctl->drag.dragging());
    first->setActive(true);
    dragAlong(2, {-400, -100}, {-300, -100}); // another part's drag is taken
    EXPECT_EQ(ctl->refused, 0);
    EXPECT_EQ(first->parent(), tray);
    EXPECT_NEAR(core::distance(first->transform().position(), home), 0.0f, 1e-4);
    EXPECT_EQ(ctl->drag.item(), second);
}

} // namespace
} // namespace ui::testing
