// The cleaning manager: the drag phase (groups, the real counter, misses spring back) and the cleaning
// phase (the order, each step once, a bad order logged, a second start refused, the shower mode), the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "kit/cleaning/cleaning_manager.h"
#include "kit/cleaning/keys.h"
#include "kit/cleaning/test_support.h"
#include "platform/device/clock.h"

namespace kit::cleaning {
namespace {

using kit::scenes::testing::Recorder;
using testing::CleaningTest;

struct ManagerTest : CleaningTest {
    CleaningManager* m = nullptr;
    Recorder* rec = nullptr;
    core::Object* text = nullptr;

    void build(bool dragFirst, const std::string& order = "", int shower = 0)
    {
        core::Object& r = make("Receiver");
        rec = r.addComponent<Recorder>();
        core::Object& o = make("Manager");
        m = o.addComponent<CleaningManager>();
        m->isDragObjAtStart = dragFirst;
        m->cleaningOrder = order;
        m->showerMode = shower;
        m->popup = &make("Popup");
        m->loader = &make("Loader");
        m->bar = &make("Bar");
        text = &make("Count");
        m->dragCountText = text->addComponent<ui::Text>();
        for (int i = 0; i < 5; ++i) {
            m->DragObjects.emplace_back(&make("Item", {-4, static_cast<float>(i) - 2, 0}));
            m->DragEndObjs.emplace_back(&make("End" + std::to_string(i)));
        }
        m->DragHit = {&make("Box", {0, 2, 0}), &make("Shelf", {0, -2, 0})};
        m->dragItemsSeperator = {"2", "3"};
        for (int t = 0; t < 4; ++t)
            m->CleanObjects.emplace_back(&make("Tool" + std::to_string(t), {5, 0, 0}));
        m->dust1 = dirt("Dust", {{1, 1}}, 1);
        m->sprayWater = dirt("Water", {{2, 1}}, 0);
        m->dirtyMud = dirt("Mud", {{2, 1}}, 1);
        m->floorWater = dirt("Puddle", {{3, -2}}, 1);
        m->onCompleteDragItem = calls(r, "DoneWith");
        m->onCompleteDragItem.list[0].arg = 1;
        m->onCompleteCleaning = calls(r, "Done");
        frames(1);
    }
    void dragTo(core::Object& item, core::Vec2 to)
    {
        at(item.transform().position().xy(), [&] { m->beginDragItems(&item); });
        at(to, [&] { m->onDragItems(); });
        at(to, [&] { m->EndDragItems(); });
    }
    // Rubs the tool over a point until its step is done or n events have passed.
    void rubTool(int id, core::Vec2 over, int events)
    {
        core::Object& tool = *m->CleanObjects[static_cast<std::size_t>(id)];
        at(tool.transform().position().xy(), [&] { m->BeginClean(&tool); });
        for (int i = 0; i < events; ++i)
            at(over, [&] { m->onDragClean(); });
        at(over, [&] { m->EndClean(); });
    }
};

TEST_F(ManagerTest, ItemsGoOnlyToTheirGroupsTargetAndTheCounterShowsTheRealCount)
{
    build(true, "0");
    core::Object& item3 = *m->DragObjects[3];
    EXPECT_EQ(item3.name(), "DragObjects-1-3");
    const core::Vec3 home = item3.transform().position();
    dragTo(item3, {0, 2}); // target 0 is of group 0
    EXPECT_EQ(m->dragCount, 0);
    EXPECT_NEAR(core::distance(item3.transform().position(), home), 0, 1e-4);
    dragTo(item3, {0, 0}); // exactly 2.0 from target 1: a miss
    EXPECT_EQ(m->dragCount, 0);
    dragTo(item3, {0, -1.5f});
    EXPECT_EQ(m->dragCount, 1);
    EXPECT_FALSE(item3.activeSelf());
    EXPECT_TRUE(m->DragEndObjs[3]->activeSelf());
    EXPECT_EQ(text->getComponent<ui::Text>()->text(), "1/5");
    for (int i : {0, 1})
        dragTo(*m->DragObjects[static_cast<std::size_t>(i)], {0, 2});
    for (int i : {2, 4})
        dragTo(*m->DragObjects[static_cast<std::size_t>(i)], {0, -2});
    EXPECT_EQ(text->getComponent<ui::Text>()->text(), "5/5");
    EXPECT_TRUE(m->dragFinished());
    EXPECT_EQ(rec->calls, std::vector<std::string>{"DoneWith 1"});
    EXPECT_EQ(logged(keys::kCleaningStarted), 1);
    EXPECT_TRUE(m->CleanObjects[0]->activeSelf()); // the first tool of the order came out
}

// Angles as the transform reports them, compared on the circle.
float turn(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360 : d;
}

TEST_F(ManagerTest, ToolsComeOutInOrderEachStepOnceAndTheEndIsRaisedOnce)
{
    build(false, "021");
    m->startCleaningProcess(); // started by itself already: a second start takes out nothing
    EXPECT_EQ(logged("has started already"), 1);
    EXPECT_TRUE(m->CleanObjects[0]->activeSelf());
    EXPECT_FALSE(m->CleanObjects[2]->activeSelf());
    rubTool(0, {1, 1}, 400);
    EXPECT_FALSE(m->CleanObjects[0]->activeSelf());
    EXPECT_EQ(m->showerMode, 1);
    EXPECT_TRUE(m->CleanObjects[2]->activeSelf());
    // Tool 2 wipes the (dry) drops: already clean, its step completes at the first rub.
    rubTool(2, {2, 1}, 1);
    EXPECT_TRUE(m->CleanObjects[1]->activeSelf());
    // Tool 1: five rubs of 0.2 fill the drop.
    rubTool(1, {2, 1}, 4);
    EXPECT_TRUE(m->CleanObjects[1]->activeSelf());
    EXPECT_NEAR(m->bar->transform().localScale().x, 0.8f, 1e-4);
    rubTool(1, {2, 1}, 3); // the release kept the progress: one more rub finishes
    EXPECT_FALSE(m->CleanObjects[1]->activeSelf());
    EXPECT_TRUE(m->cleaningFinished());
    EXPECT_EQ(logged(keys::kCleaningFinished), 1);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
    m->EnableObj(1);
    EXPECT_FALSE(m->CleanObjects[1]->activeSelf());
}

TEST_F(ManagerTest, ABadOrderIsLoggedAndItsStepsLeftOut)
{
    build(false, "0x9");
    EXPECT_EQ(logged("names tool 'x'"), 1);
    EXPECT_EQ(logged("names tool '9'"), 1);
    EXPECT_EQ(m->tempArr2, std::vector<int>{0});
    m->EnableObj(7); // past the tools: logged, nothing read
    EXPECT_EQ(logged("EnableObj(7) names no tool"), 1);
}

TEST_F(ManagerTest, ToolZeroDoesNothingInShowerModeAndTheClockShowsTheTime)
{
    device::setWallClock({10, 9, 30});
    build(false, "0", 1);
    m->secondStick = &make("Sec");
    m->MinuteStick = &make("Min");
    m->HourStick = &make("Hour");
    m->GetDate();
    EXPECT_NEAR(turn(m->secondStick->transform().eulerAngles().z), turn(-180), 0.01f);
    EXPECT_NEAR(turn(m->MinuteStick->transform().eulerAngles().z), turn(-54), 0.01f);
    EXPECT_NEAR(turn(m->HourStick->transform().eulerAngles().z), turn(-300), 0.01f);
    rubTool(0, {1, 1}, 50);
    EXPECT_FLOAT_EQ(alphaOf(*m->dust1[0]), 1);
}

} // namespace
} // namespace kit::cleaning
