// The sorting managers: a drop near the wrong group's target goes back, one-by-one order whatever
// EndObjectVisible says, freeze after one placement, no listener only logs, dustbin lids, the glide home
// and a re-grab during it, the tool manager's counter.
#include <gtest/gtest.h>

#include "kit/cleaning/drag_and_drop_manager.h"
#include "kit/cleaning/drag_tool_manager.h"
#include "kit/cleaning/dustbin_cleanup.h"
#include "kit/cleaning/keys.h"
#include "kit/cleaning/test_support.h"
#include "platform/ui/image.h"

namespace kit::cleaning {
namespace {

using kit::scenes::testing::Recorder;
using testing::CleaningTest;

// Gives the sorting tests a ready board and a whole drag as one call; `rec` and `home` point to
// the receiver and shelf of the latest board built.
struct SortTest : CleaningTest {
    Recorder* rec = nullptr;
    core::Object* home = nullptr;

    // Builds a new board: four parts at x -6 with y 0 to 3, and bins at x 0 and x 4. The sizes
    // "2", "2" put parts 0 and 1 in the first bin's group and parts 2 and 3 in the second's. Lists
    // and listener are filled in before the first frame, and drops must wait for the delayed
    // set-up.
    DragAndDropManager& manager(bool listener)
    {
        core::Object& r = make("Receiver");
        rec = r.addComponent<Recorder>();
        home = &make("Shelf");
        core::Object& o = make("Sorter");
        auto* m = o.addComponent<DragAndDropManager>();
        for (int i = 0; i < 4; ++i) {
            m->DragObjects.emplace_back(&make("Part", {-6, static_cast<float>(i), 0}, home));
            m->DragEndObjects.emplace_back(&make("Placed" + std::to_string(i)));
        }
        m->DragHit = {&make("BinA", {0, 0, 0}), &make("BinB", {4, 0, 0})};
        m->ItemSeparator = {"2", "2"};
        if (listener)
            m->onCompleteDrag = calls(r, "Done");
        frames(1);
        seconds(1.1f); // set-up runs after 1 second
        return *m;
    }
    // Plays one drag: taken at the item's own position, then moved and released at `to`. Each step
    // gets its own pointer event, which is current only during that call. It is a template so that
    // any component with these three operations can use it.
    template <class M>
    void drop(M& m, core::Object& item, core::Vec2 to)
    {
        at(item.transform().position().xy(), [&] { m.beginDragItems(&item); });
        at(to, [&] { m.onDragItems(); });
        at(to, [&] { m.EndDragItems(); });
    }
};

TEST_F(SortTest, ADropNearTheWrongGroupsTargetGoesBack)
{
    auto& m = manager(true);
    core::Object& item2 = *m.DragObjects[2]; // group 1
    drop(m, item2, {1.5f, 0});               // 1.5 from target 0, 2.5 from target 1: taken by target 1
    EXPECT_EQ(m.CompletedItems, 1);
    core::Object& item3 = *m.DragObjects[3];
    // The point is 1.5 from the first bin but 5.5 from the second, the only one that takes group
    // 1.
    drop(m, item3, {-1.5f, 0}); // near target 0 only
    EXPECT_EQ(m.CompletedItems, 1);
    EXPECT_EQ(item3.parent(), home);
    // No game time passes between the drop and this check, so the part must be back at once,
    // without a glide.
    EXPECT_NEAR(item3.transform().position().x, -6, 1e-4);
    EXPECT_EQ(m.RemainingItems, 3);
}

TEST_F(SortTest, OneByOneHoldsWhateverEndObjectVisibleSays)
{
    for (bool visible : {true, false}) {
        // Each pass builds its own board, so the counts start from zero again.
        auto& m = manager(true);
        m.Isonebyone = true;
        m.EndObjectVisible = visible;
        // The bin is the right one for this part, so only the order can refuse it.
        drop(m, *m.DragObjects[1], {0, 0}); // item 1 before item 0: refused
        EXPECT_EQ(m.CompletedItems, 0) << visible;
        drop(m, *m.DragObjects[0], {0, 0});
        drop(m, *m.DragObjects[1], {0, 0});
        EXPECT_EQ(m.CompletedItems, 2) << visible;
    }
}

TEST_F(SortTest, FreezeStopsAfterOnePlacementAndNoListenerOnlyLogs)
{
    auto& m = manager(false);
    m.isFreezeMode = true;
    drop(m, *m.DragObjects[0], {0, 0});
    // Right bin and right group: only the freeze set off by the first placement can keep the count
    // at 1.
    drop(m, *m.DragObjects[1], {0, 0});
    EXPECT_EQ(m.CompletedItems, 1);
    // Both flags are cleared: the first to allow dragging again, the second so that the next
    // placements do not freeze the board once more.
    m.isFreeze = false;
    m.isFreezeMode = false;
    drop(m, *m.DragObjects[1], {0, 0});
    drop(m, *m.DragObjects[2], {4, 0});
    drop(m, *m.DragObjects[3], {4, 0});
    EXPECT_EQ(logged(keys::kDragFinished), 1);
    EXPECT_FALSE(m.finished()); // without a listener: still touchable
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(SortTest, DustbinLidsOpenNearAndItemsGlideHomeEvenWhenReGrabbed)
{
    core::Object& r = make("Receiver");
    rec = r.addComponent<Recorder>();
    core::Object& litter = make("Litter");
    for (int i = 0; i < 2; ++i)
        make("Can" + std::to_string(i), {-6, static_cast<float>(i), 0}, &litter);
    core::Object& o = make("Yard");
    core::Object& bin = make(keys::kDustbin, {0, 0, 0}, &o);
    core::Object& lid = make(keys::kLid, {0, 1, 0}, &bin);
    auto* d = o.addComponent<DustbinCleanup>();
    d->DragObjectParent = &litter;
    d->OuterParent = &make("DragLayer");
    d->onCompleteDrag = calls(r, "Done");
    d->awake(); // the lists from the tree, as a loaded scene's awake takes them
    frames(1);
    ASSERT_EQ(d->DragHit.size(), 1u);
    ASSERT_EQ(d->DragObjects.size(), 2u);
    core::Object& can = *d->DragObjects[0];
    at({-6, 0}, [&] { d->beginDragItems(&can); });
    // The pointer is 1 unit from the dustbin, below the 3.0 limit, so the lid starts to open; the
    // wait covers its 1 second turn.
    at({-1, 0}, [&] { d->onDragItems(); });
    seconds(1.1f);
    EXPECT_NEAR(lid.transform().eulerAngles().z, 320, 0.5f); // -40 degrees
    at({-5, 0}, [&] { d->onDragItems(); });                  // away: it closes
    at({-5, 0}, [&] { d->EndDragItems(); });
    // The can is back under its old parent as soon as it is released, while the glide is still to
    // come.
    EXPECT_EQ(can.parent(), &litter);
    // A third of the 0.3 second glide, so the next grab finds the can between -5 and -6.
    seconds(0.1f);
    at(can.transform().position().xy(), [&] { d->beginDragItems(&can); }); // mid-glide
    at({-5.5f, 0}, [&] { d->onDragItems(); });
    // Released 5.5 units from the dustbin, so this is a second miss and starts a new glide.
    at({-5.5f, 0}, [&] { d->EndDragItems(); });
    seconds(0.5f);
    EXPECT_NEAR(can.transform().position().x, -6, 1e-3); // home, not where it was grabbed
    // Together with the waits above, this gives the lid more than the 1 second it needs to close.
    seconds(1);
    EXPECT_NEAR(lid.transform().eulerAngles().z, 0, 0.5f);
    drop(*d, can, {0.5f, 0});
    drop(*d, *d->DragObjects[1], {0.5f, 0});
    EXPECT_TRUE(d->finished());
    // Two deliveries but one call: the listener hears of the finished set, not of each item.
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
}

TEST_F(SortTest, TheToolCarriesOneItemAtATimeAndCountsDeliveries)
{
    core::Object& r = make("Receiver");
    rec = r.addComponent<Recorder>();
    core::Object& o = make("Leaves");
    auto* m = o.addComponent<DragAndDropWithToolManager>();
    m->DragTool = &make("Tongs", {-6, 0, 0});
    // A child of the tongs, so the hit point moves along with the tool.
    m->hitObjOnTool = &make("Held", {-6, 0, 0}, m->DragTool.get());
    m->hitObjOnTool->addComponent<ui::Image>();
    m->DragHit = {&make("Sack", {6, 0, 0})};
    m->ItemSeparator = {"3"};
    for (int i = 0; i < 3; ++i) {
        m->DragObjects.emplace_back(&make("Leaf", {static_cast<float>(i) - 1, 2, 0}));
        m->DragObjects.back()->addComponent<ui::Image>()->sprite = sprite(4, 4);
        m->DragEndObjects.emplace_back(&make("InSack" + std::to_string(i)));
        m->DragEndObjects.back()->addComponent<ui::Image>();
    }
    m->countTxt = make("Count").addComponent<ui::Text>();
    m->onCompleteDrag = calls(r, "Done");
    frames(1);
    for (int i = 0; i < 3; ++i) {
        // The same position the leaf was given when it was made: x -1, 0 and 1 in turn.
        const core::Vec2 leaf{static_cast<float>(i) - 1, 2};
        at({-6, 0}, [&] { m->beginDragTool(m->DragTool.get()); });
        at(leaf, [&] { m->onDragTool(); });
        // For the first two trips this is the next leaf's place; on the last one x is 2, where no
        // leaf lies.
        at({static_cast<float>(i), 2}, [&] { m->onDragTool(); }); // over the next leaf: one at a time
        at({6, 0}, [&] { m->onDragTool(); });
        at({6, 0}, [&] { m->EndDragTool(); });
    }
    EXPECT_EQ(m->CompletedItems, 3);
    EXPECT_EQ(m->countTxt->text(), "3/3");
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
}

} // namespace
} // namespace kit::cleaning
