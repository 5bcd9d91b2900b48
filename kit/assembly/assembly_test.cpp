// Screwing, group drag and the drag manager: names, places, thresholds, the screw phase, feeding.
#include <gtest/gtest.h>

#include "kit/assembly/assembly.h"
#include "kit/assembly/screw_setup.h"
#include "kit/assembly/simple_drag_manager.h"
#include "kit/scenes/test_support.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::assembly {
namespace {

using kit::scenes::testing::KitTest;
using kit::scenes::testing::Recorder;
using services::common::ExtensionMethods;

// Base fixture for the tests that need objects. The types are registered after KitTest's own
// set-up and before a test adds a component.
struct AssemblyTest : KitTest {
    void SetUp() override
    {
        KitTest::SetUp();
        kit::assembly::registerTypes();
    }
    // Runs f as if delivered from finger `id` (the drag operations ask for the current pointer).
    template <class F>
    void finger(int id, F&& f)
    {
        // The scope makes this event the current pointer while f runs. A drag is ended by the
        // finger that began it, so begin and end have to be given the same id.
        core::PointerEvent e;
        e.pointerId = id;
        ui::detail::CurrentPointerScope scope(e);
        f();
    }
    // The Image matters on both sides of a copy drag: showPicture does nothing for an object
    // without one, and the part's sprite is what the copy receives.
    core::Object& imaged(const std::string& name, core::Vec3 at)
    {
        core::Object& o = make(name, at);
        o.addComponent<ui::Image>();
        o.addComponent<ui::CanvasGroup>();
        return o;
    }
    // A copy drag of part released with the copy at `drop`.
    template <class C>
    void dropCopy(C* c, void (C::*begin)(core::Object*), void (C::*end)(), core::Object& part, core::Object& run,
                  core::Vec3 drop)
    {
        // Begin moves the copy onto the part, so the drop position has to be set after it. No drag
        // step runs in between; the end measures from wherever the copy stands then.
        finger(0, [&] { (c->*begin)(&part); });
        run.transform().setPosition(drop);
        finger(0, [&] { (c->*end)(); });
    }
};

// Covers the boundaries of the strict name format: group 9 is the last one taken, so "3-10" fails,
// "3-1-2" fails because "1-2" is not a number, and 99999999999 does not fit an int.
TEST(IdNames, AreReadStrictly)
{
    struct Case {
        const char* name;
        bool ok;
        int id, group;
    };
    const Case cases[] = {{"3-1", true, 3, 1},           {"0-9", true, 0, 9},  {"12-0", true, 12, 0},
                          {"3-10", false, 0, 0},         {"3-", false, 0, 0},  {"-1", false, 0, 0},
                          {"3-1-2", false, 0, 0},        {"a-1", false, 0, 0}, {"3 -1", false, 0, 0},
                          {"+3-1", false, 0, 0},         {"3-x", false, 0, 0}, {"", false, 0, 0},
                          {"99999999999-1", false, 0, 0}};
    for (const Case& c : cases) {
        // The parser yields no negative number, so -7 still standing after a refusal proves that
        // the outputs were left alone.
        int id = -7, g = -7;
        EXPECT_EQ(parseIdGroup(c.name, id, g), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.name;
            EXPECT_EQ(g, c.group) << c.name;
        } else {
            EXPECT_EQ(id, -7) << c.name; // nothing written on a refusal
        }
    }
    // A plain id follows the same rules as either half of a pair: trailing letters and a sign are
    // refused.
    int id = 0;
    EXPECT_TRUE(parseId("42", id));
    EXPECT_EQ(id, 42);
    EXPECT_FALSE(parseId("4a", id));
    EXPECT_FALSE(parseId("-4", id));
}

// Pointers to the objects of one screwing scene, kept together so that the tests can name them.
// The struct owns none of them.
struct ScrewScene {
    core::Object* run;
    core::Object* parts[3];
    core::Object* slots0[2];
    core::Object* slot1;
    core::Object* driver;
    core::Object* anims[2];
    ScrewSetup* screw;
    Recorder* rec;
};

// Builds a scene with two groups: two parts and two slots in group 0, one part and one slot in
// group 1. The slots lie 2 units apart with a hit distance of 1, so no point is in reach of two
// slots at once.
class ScrewTest : public AssemblyTest {
protected:
    ScrewScene s{};
    void SetUp() override
    {
        AssemblyTest::SetUp();
        core::Object& r = make("Receiver");
        s.rec = r.addComponent<Recorder>();
        s.run = &imaged("Run", {});
        s.parts[0] = &imaged("0-0", {-5, 0, 0});
        s.parts[1] = &imaged("1-0", {-5, 1, 0});
        s.parts[2] = &imaged("0-1", {-5, 2, 0});
        s.slots0[0] = &imaged("SlotA", {2, 0, 0});
        s.slots0[1] = &imaged("SlotB", {4, 0, 0});
        s.slot1 = &imaged("SlotC", {6, 0, 0});
        s.driver = &imaged("Driver", {0, -3, 0});
        s.anims[0] = &make("Anim0");
        s.anims[1] = &make("Anim1");
        s.screw = make("Screw").addComponent<ScrewSetup>();
        s.screw->runObj = s.run;
        s.screw->hitValue = 1;
        for (core::Object* p : s.parts)
            s.screw->dragObjs.emplace_back(p);
        s.screw->group0EndObjs = {s.slots0[0], s.slots0[1]};
        s.screw->group1EndObjs = {s.slot1};
        s.screw->screwDriver = s.driver;
        s.screw->screwAnimObjs = {s.anims[0], s.anims[1]};
        // Both steps report to the same recorder, so a test tells them apart by when the call
        // arrives and how many there are.
        s.screw->Steps = {calls(r, "Done"), calls(r, "Done")};
        // One frame lets start() run, which hides the parts and slots and sizes the filled flags
        // that the searches depend on.
        frames(1);
    }
    // Group drags are declared on ScrewCore, so the template argument is named here to let the
    // ScrewSetup pointer convert to it.
    void drop(core::Object& part, core::Vec3 at)
    {
        dropCopy<ScrewCore>(s.screw, &ScrewCore::BeginDragGroup, &ScrewCore::EndDragGroup, part, *s.run, at);
    }
};

// Walks through a whole group phase: the initial hiding, the slot names, misses, wrong groups,
// taken slots and the single call at the end.
TEST_F(ScrewTest, StartsHiddenNamesSlotsAndFillsOnlyItsGroupsFreeSlotsInReach)
{
    EXPECT_FALSE(s.parts[0]->activeSelf());
    EXPECT_FALSE(s.slots0[0]->activeSelf());
    s.screw->StartDrag();
    EXPECT_TRUE(s.parts[0]->activeSelf());
    // Slot names are built from index and group: the second slot of group 0 becomes "1-0", the
    // first of group 1 becomes "0-1".
    EXPECT_EQ(s.slots0[1]->name(), "1-0");
    EXPECT_EQ(s.slot1->name(), "0-1");

    // The comparison is strict: x = 3 is 1 away from the slots at 2 and 4, and 1 < 1 is false.
    drop(*s.parts[0], {3, 0, 0}); // exactly hitValue from both slots of group 0: a miss
    EXPECT_TRUE(s.parts[0]->activeSelf());
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(*s.parts[0]), 1);
    EXPECT_FALSE(s.run->activeSelf());

    // The search covers the slots of the part's own group. For "0-1" that is SlotC at x = 6, which
    // is 4 away from this drop.
    drop(*s.parts[2], {2, 0, 0}); // group 1's part on a slot of group 0
    EXPECT_TRUE(s.parts[2]->activeSelf());
    EXPECT_FALSE(s.slots0[0]->activeSelf());

    drop(*s.parts[0], {3.1f, 0, 0}); // first free slot in reach, in list order: SlotB (A is 1.1 away)
    EXPECT_FALSE(s.parts[0]->activeSelf());
    EXPECT_TRUE(s.slots0[1]->activeSelf());
    // SlotB is 0.1 away but flagged, and SlotA is 1.9 away, so the part stays out.
    drop(*s.parts[1], {3.9f, 0, 0}); // SlotB taken: nothing else in reach
    EXPECT_TRUE(s.parts[1]->activeSelf());
    // SlotA is 0.2 away and still free. Part "1-0" fills slot 0 here, since the id does not have
    // to match within a group.
    drop(*s.parts[1], {2.2f, 0, 0});
    EXPECT_TRUE(s.slots0[0]->activeSelf());
    EXPECT_TRUE(s.rec->calls.empty());
    // The third success meets the slot total of 2 + 1, so this drop ends the group phase.
    drop(*s.parts[2], {6, 0.5f, 0});
    ASSERT_EQ(s.rec->calls.size(), 1u); // every slot filled: Steps[0], once
    EXPECT_EQ(logged("Finnn"), 1);
    // The counter starts again from zero because the screw phase counts its own hits with it.
    EXPECT_EQ(s.screw->count, 0);
    EXPECT_FALSE(s.screw->filled(0)[0]); // flags cleared for the screw phase
}

// A refused part must leave the scene playable, and the phase must end on the group slots alone.
TEST_F(ScrewTest, BadNamesAreRefusedAndEndObjsDoNotBlockTheEnd)
{
    core::Object& bad = imaged("wheel", {-5, 3, 0});
    s.screw->endObjs = {&imaged("Guide", {9, 9, 0})}; // nothing fills it: it must not be counted
    s.screw->StartDrag();
    // The begin is refused on the name, before the copy drag opens, so the end that follows finds
    // no drag to finish and places nothing.
    drop(bad, {2, 0, 0});
    EXPECT_EQ(logged("is not named id-group"), 1);
    EXPECT_FALSE(s.slots0[0]->activeSelf());
    drop(*s.parts[0], {2, 0, 0});
    drop(*s.parts[1], {4, 0, 0});
    drop(*s.parts[2], {6, 0, 0});
    // Three group slots are filled and the end is reached, although the guide in endObjs was never
    // touched.
    EXPECT_EQ(s.rec->calls.size(), 1u);
}

// With isOnebyone set, a part of group g is placed once group g - 1 is complete. Group 0 has no
// group before it and is free from the start.
TEST_F(ScrewTest, OneByOneWaitsForTheGroupBeforeAndAnEmptyGroupCountsAsDone)
{
    s.screw->isOnebyone = true;
    s.screw->StartDrag();
    // The drop is exactly on SlotC, so distance cannot be the cause of the miss: group 0 still has
    // two clear flags.
    drop(*s.parts[2], {6, 0, 0}); // group 1 before group 0 is complete
    EXPECT_TRUE(s.parts[2]->activeSelf());
    drop(*s.parts[0], {2, 0, 0});
    drop(*s.parts[1], {4, 0, 0});
    // The same drop as before now succeeds, because both flags of group 0 are set.
    drop(*s.parts[2], {6, 0, 0});
    EXPECT_FALSE(s.parts[2]->activeSelf());

    // Group 2 after an empty group 1... is taken: the empty group counts as complete.
    auto* t = make("Tool").addComponent<DragGroupTool>();
    core::Object& run = imaged("Run2", {});
    core::Object& p = imaged("0-2", {0, 5, 0});
    core::Object& slot = imaged("Slot2", {1, 5, 0});
    t->runObj = &run;
    t->isOnebyone = true;
    // Group 1 has no slots on this tool, so the check for group 2 looks at an empty flag list and
    // passes.
    t->group2EndObjs = {&slot};
    frames(1);
    EXPECT_TRUE(p.activeSelf()); // the twin hides nothing at start
    t->StartDrag();
    dropCopy<ScrewCore>(t, &ScrewCore::BeginDragGroup, &ScrewCore::EndDragGroup, p, run, {1, 5, 0});
    EXPECT_FALSE(p.activeSelf());
}

// Drives the screw phase without a group phase before it. That works because start() has already
// given the slots clear flags.
TEST_F(ScrewTest, ScrewPhaseScrewsEachSlotForTwoSecondsThenRaisesTheSecondStep)
{
    s.screw->EnableScewDriver();
    // Gives the pop-up of the driver time to finish before it is dragged.
    seconds(1.1f);
    EXPECT_TRUE(s.driver->activeSelf());
    // The driver itself is dragged, not a copy. With screwDriverHit unset, its own position is
    // what gets measured against the slots.
    auto screwAt = [&](core::Vec3 at) {
        finger(0, [&] { s.screw->BeginDragObj(s.driver); });
        s.driver->transform().setPosition(at);
        finger(0, [&] { s.screw->EndDragDriver(); });
    };
    screwAt({3, 0, 0}); // exactly the hit distance: a miss, back at its start
    EXPECT_TRUE(s.driver->activeSelf());
    EXPECT_FLOAT_EQ(s.driver->transform().position().y, -3);
    // This is 0.2 from slot A. The hit hides the driver and shows the animation whose index
    // matches the slot.
    screwAt({2, 0.2f, 0});
    EXPECT_FALSE(s.driver->activeSelf());
    EXPECT_TRUE(s.anims[0]->activeSelf());
    // The animation is hidden by a call delayed by 2 seconds, so 2.1 passes it. One of two slots
    // is done, and the driver comes back.
    seconds(2.1f);
    EXPECT_FALSE(s.anims[0]->activeSelf());
    EXPECT_TRUE(s.driver->activeSelf());
    screwAt({2, 0, 0}); // slot A is screwed already
    EXPECT_TRUE(s.driver->activeSelf());
    // The second hit brings the count to 2, the size of group 0, but the step waits for the
    // delayed call. The recorder is therefore still empty right after the drop.
    screwAt({4, 0, 0});
    EXPECT_TRUE(s.rec->calls.empty());
    seconds(2.1f);
    EXPECT_EQ(s.rec->calls.size(), 1u);
    EXPECT_FALSE(s.driver->activeSelf()); // hidden for good
}

// Sets up a manager with a copy object, a hit distance of 1 and a recorded OnComplete. The lists
// are left to each test, which has to fill them before its first frame.
class ManagerTest : public AssemblyTest {
protected:
    SimpleDragManager* m = nullptr;
    core::Object* run = nullptr;
    Recorder* rec = nullptr;
    void SetUp() override
    {
        AssemblyTest::SetUp();
        core::Object& r = make("Receiver");
        rec = r.addComponent<Recorder>();
        run = &imaged("Run", {});
        m = make("Manager").addComponent<SimpleDragManager>();
        m->runObj = run;
        m->hitValue = 1;
        m->OnComplete = calls(r, "Done");
    }
};

// The scene has two single places and two group slots, so four different targets must be filled
// before OnComplete is raised.
TEST_F(ManagerTest, PlacesAndSlotsEachCountOnceAndModelDropsDoNotCount)
{
    core::Object& tray = make("Tray");
    core::Object& a = imaged("0", {-5, 0, 0});
    core::Object& b = imaged("1", {-5, 1, 0});
    core::Object& can = imaged("0-0", {-5, 2, 0});
    can.getComponent<ui::Image>()->setSprite(sprite(4, 4));
    core::Object& model = make("Model", {0, 5, 0});
    a.setParent(&tray);
    b.setParent(&tray);
    can.setParent(&tray);
    core::Object& placeA = imaged("PlaceA", {2, 0, 0});
    core::Object& placeB = imaged("PlaceB", {4, 0, 0});
    core::Object& shelf1 = imaged("Shelf1", {6, 0, 0});
    core::Object& shelf2 = imaged("Shelf2", {8, 0, 0});
    m->dragObjs = {&make("Ignored")};
    m->dragObjsParent = &tray; // its children win
    m->endObjs = {&placeA, &placeB};
    m->group0EndObjs = {&shelf1, &shelf2};
    m->levelMode = "Can";
    m->model = &model;
    // The manager starts by itself in the first frame, which is why no StartDrag call follows.
    m->isDefaultStart = true;
    frames(1);
    // The count and the list come from the three children of the tray; the object put into
    // dragObjs by hand is gone.
    EXPECT_EQ(m->dragObjsCount, 3);
    ASSERT_EQ(m->dragObjs.size(), 3u);
    EXPECT_EQ(m->dragObjs[0].get(), &a);

    using M = SimpleDragManager;
    dropCopy<M>(m, &M::BeginDrag, &M::EndDrag, a, *run, {2, 0, 0});
    EXPECT_FALSE(a.activeSelf());
    // Part "1" belongs to the second entry of endObjs. Dropped at x = 2 it is 2 away from PlaceB,
    // outside the hit distance of 1.
    dropCopy<M>(m, &M::BeginDrag, &M::EndDrag, b, *run, {2, 0, 0}); // b's place is B, not A
    EXPECT_TRUE(b.activeSelf());
    // A model drop counts a success but no place.
    dropCopy<M>(m, &M::BeginDrag, &M::EndDragModel, b, *run, {0, 5, 0});
    EXPECT_EQ(m->placedCount, 1);
    // Shown again so that the same part can go on to its real place after the model drop.
    b.setActive(true);
    dropCopy<M>(m, &M::BeginDrag, &M::EndDrag, b, *run, {4, 0, 0});
    // "Can" mode: the can stays and paints each slot it fills.
    dropCopy<M>(m, &M::BeginDragGroup, &M::EndDragGroup, can, *run, {6, 0, 0});
    EXPECT_TRUE(can.activeSelf());
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(can), 1);
    // PlaceA, PlaceB and Shelf1 make three of four targets, so the end must not have come yet.
    EXPECT_TRUE(rec->calls.empty());
    dropCopy<M>(m, &M::BeginDragGroup, &M::EndDragGroup, can, *run, {6, 0, 0}); // Shelf1 full, Shelf2 far
    EXPECT_TRUE(rec->calls.empty());
    // Shelf1 is 1.5 away and full, Shelf2 is 0.5 away and free. This fills the fourth target.
    dropCopy<M>(m, &M::BeginDragGroup, &M::EndDragGroup, can, *run, {7.5f, 0, 0});
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(ExtensionMethods::GetSprite(shelf2), ExtensionMethods::GetSprite(can));
    EXPECT_FALSE(ExtensionMethods::GetSprite(placeB)); // own places keep their own look
    EXPECT_EQ(logged("Finnn"), 1);
}

// Runs with one tray set and the other missing, then checks that a refused name counts for
// nothing.
TEST_F(ManagerTest, TraysAreOptionalAndABadGroupNameIsRefused)
{
    core::Object& trayL = imaged("TrayL", {});
    core::Object& slot = imaged("Slot", {2, 0, 0});
    core::Object& bad = imaged("can", {-3, 0, 0});
    core::Object& good = imaged("0-0", {-3, 1, 0});
    m->trayL = &trayL; // trayR left unset
    m->group0EndObjs = {&slot};
    frames(1);
    m->StartDrag();
    EXPECT_TRUE(ui::touchEnabled(trayL));
    using M = SimpleDragManager;
    // The copy is dropped right on the slot, so the name "can" is the reason the part is not
    // placed.
    dropCopy<M>(m, &M::BeginDragGroup, &M::EndDragGroup, bad, *run, {2, 0, 0});
    EXPECT_EQ(logged("is not named id-group"), 1);
    EXPECT_TRUE(bad.activeSelf());
    EXPECT_TRUE(rec->calls.empty());
    dropCopy<M>(m, &M::BeginDragGroup, &M::EndDragGroup, good, *run, {2, 0, 0});
    // The single group slot is the whole task here, so one good drop completes it.
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(ui::touchEnabled(trayL)); // the end closes the trays, not the manager
    EXPECT_EQ(slot.name(), "0-0");
}

// Checks the three conditions of a feeding drop: the wanted id, the reach of the mouth, and no
// bite under way.
TEST_F(ManagerTest, FeedsOnlyTheWantedFoodOneBiteAtATime)
{
    core::Object& mouth = make("Mouth", {0, 0, 0});
    core::Object& bite = imaged("Bite", {});
    core::Object& wrong = imaged("1", {-4, 0, 0});
    core::Object& right = imaged("2", {-4, 1, 0});
    // It carries the same id as the first food, so its later refusal can come from the running
    // bite but not from the name.
    core::Object& right2 = imaged("2", {-4, 2, 0});
    m->mouth = &mouth;
    m->animFood = &bite;
    m->curFoodId = 2;
    frames(1);
    using M = SimpleDragManager;
    // The wrong food is dropped exactly on the mouth, which leaves its id as the cause of the
    // refusal. It must be fully visible again afterwards.
    dropCopy<M>(m, &M::BeginDrag, &M::EndDragFeed, wrong, *run, {0, 0, 0});
    EXPECT_TRUE(wrong.activeSelf());
    EXPECT_FLOAT_EQ(ExtensionMethods::getAlpha(wrong), 1);
    dropCopy<M>(m, &M::BeginDrag, &M::EndDragFeed, right, *run, {0.5f, 0, 0});
    EXPECT_FALSE(right.activeSelf());
    EXPECT_TRUE(m->isEating);
    dropCopy<M>(m, &M::BeginDrag, &M::EndDragFeed, right2, *run, {0, 0, 0}); // during the bite
    EXPECT_TRUE(right2.activeSelf());
    // The two waits bracket the end of the bite: nothing is reported after 4.8 seconds, and the
    // call has come by 5.2.
    seconds(4.8f);
    EXPECT_TRUE(rec->calls.empty());
    seconds(0.4f);
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(bite.activeSelf());
    EXPECT_EQ(m->count, 1);
}

// Covers a distance left over from an earlier drop, and then a drag that moves the part itself
// instead of a copy.
TEST_F(ManagerTest, DressDropMeasuresItselfAndDirectDropStaysOnTheModel)
{
    core::Object& model = make("Model", {0, 0, 0});
    core::Object& hat = imaged("0", {-8, 0, 0});
    m->model = &model;
    frames(1);
    using M = SimpleDragManager;
    // A far model drop sets dist; a dress drop close to the model must not reuse it.
    dropCopy<M>(m, &M::BeginDrag, &M::EndDragModel, hat, *run, {9, 0, 0});
    EXPECT_GE(m->dist, 4);
    dropCopy<M>(m, &M::BeginDragRunObj, &M::EndDragDress, hat, *run, {1, 0, 0});
    // The copy lies 1 unit from the model at the origin, so the value was measured anew for this
    // drop.
    EXPECT_FLOAT_EQ(m->dist, 1);

    core::Object& home = make("Home");
    core::Object& part = imaged("Part", {-3, 0, 0});
    part.setParent(&home);
    finger(0, [&] { m->BeginDragObj(&part); });
    // At 1.5 units the part is beyond the hit distance of 1 and returns to x = -3; the second try,
    // at 0.5, snaps it to the model's x = 0.
    part.transform().setPosition({1.5f, 0, 0});
    finger(0, [&] { m->EndDragModelObj(); });
    EXPECT_FLOAT_EQ(part.transform().position().x, -3); // a miss goes back
    finger(0, [&] { m->BeginDragObj(&part); });
    part.transform().setPosition({0.5f, 0, 0});
    finger(0, [&] { m->EndDragModelObj(); });
    EXPECT_FLOAT_EQ(part.transform().position().x, 0); // on the model
    EXPECT_EQ(rec->calls.size(), 1u);
}

} // namespace
} // namespace kit::assembly
