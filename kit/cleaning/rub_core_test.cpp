// The shared cores: rubbing with progress (clamped alphas, strict reach, a step done once at 0.98, empty
// and already clean lists) and the sorting drag's names, group sizes and target search.
#include <gtest/gtest.h>

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/rub_core.h"
#include "kit/cleaning/test_support.h"

namespace kit::cleaning {
namespace {

using testing::CleaningTest;

TEST_F(CleaningTest, RubbingTakesTheStepsItShouldAndStaysInRange)
{
    struct Case {
        bool plus;
        float start, step;
        int eventsToDone; // drag events with every item under the tool
    } cases[] = {
        {false, 1, 0.05f, 20}, // four items: done once the sum falls to 0.08 (mean 0.02)
        {true, 0, 0.2f, 5},    // a drop at 0 counts fully after five events
        {true, 0.9f, 0.5f, 1}, // one big step: clamped at 1, not 1.4
    };
    for (const Case& c : cases) {
        Objects items = dirt("Dust", {{0, 0}, {0.1f, 0}, {0, 0.1f}, {0.1f, 0.1f}}, c.start);
        const RubRule rule{&items, c.plus, 1.5f, c.step};
        int events = 0;
        RubResult r;
        while (!r.done && events < 100) {
            r = rub(rule, {0, 0});
            ++events;
        }
        EXPECT_EQ(events, c.eventsToDone) << "plus " << c.plus << " step " << c.step;
        for (int i = 0; i < 10; ++i)
            r = rub(rule, {0, 0});
        for (auto& d : items) {
            EXPECT_GE(alphaOf(*d), 0.0f);
            EXPECT_LE(alphaOf(*d), 1.0f);
        }
        EXPECT_LE(r.progress, 1.0f);
    }
}

TEST_F(CleaningTest, ReachIsStrictAndTheRestIsLeftAloneOnceDone)
{
    Objects items = dirt("Dust", {{1.5f, 0}, {0, 0}, {0.2f, 0}}, 1);
    RubRule rule{&items, false, 1.5f, 1.0f};
    // Item 0 lies at exactly the reach: untouched; the two others are wiped, a third of the dirt is left.
    RubResult r = rub(rule, {0, 0});
    EXPECT_FLOAT_EQ(alphaOf(*items[0]), 1);
    EXPECT_FLOAT_EQ(alphaOf(*items[1]), 0);
    EXPECT_FLOAT_EQ(alphaOf(*items[2]), 0);
    EXPECT_FALSE(r.done);
    // Three items under the tool; the first completes the step, the second is left alone.
    Objects three = dirt("Spot", {{0, 0}, {0.1f, 0}, {0.2f, 0}}, 0.05f);
    setAlphaOf(*three[2], 0);
    r = rub({&three, false, 1, 0.05f}, {0, 0});
    EXPECT_TRUE(r.done);
    EXPECT_FLOAT_EQ(alphaOf(*three[0]), 0);
    EXPECT_FLOAT_EQ(alphaOf(*three[1]), 0.05f);
}

TEST_F(CleaningTest, EmptyOrCleanListsCompleteTheirStep)
{
    Objects none;
    RubResult r = rub({&none, false, 1, 0.1f}, {0, 0});
    EXPECT_TRUE(r.done);
    EXPECT_FALSE(r.changed);
    Objects clean = dirt("Dust", {{5, 5}}, 0);
    r = rub({&clean, false, 1, 0.1f}, {0, 0}); // nothing in reach, nothing left to clean
    EXPECT_TRUE(r.done);
}

TEST_F(CleaningTest, PartnersChangeWithTheirItemAndShortPartnerListsAreSafe)
{
    Objects water = dirt("Water", {{0, 0}, {0.1f, 0}}, 1);
    Objects mud = dirt("Mud", {{0, 0}}, 1); // one entry short
    rub({&water, false, 1, 0.25f, &mud, -0.25f}, {0, 0});
    EXPECT_FLOAT_EQ(alphaOf(*mud[0]), 0.75f);
    EXPECT_FLOAT_EQ(alphaOf(*water[1]), 0.75f);
}

TEST_F(CleaningTest, ItemsAreNamedByGroupAndTargetsByIndex)
{
    Objects items;
    for (int i = 0; i < 5; ++i)
        items.emplace_back(&make("Item"));
    Objects targets = {&make("A"), &make("B")};
    std::vector<int> sizes;
    EXPECT_TRUE(parseGroupSizes("test", {"2", "3"}, 2, 5, sizes));
    nameItems(items, sizes);
    nameTargets(targets);
    const char* names[] = {"DragObjects-0-0", "DragObjects-0-1", "DragObjects-1-2", "DragObjects-1-3",
                           "DragObjects-1-4"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(items[static_cast<std::size_t>(i)]->name(), names[i]);
    EXPECT_EQ(targets[1]->name(), "1");
    ItemName n;
    ASSERT_TRUE(readItemName(*items[3], n));
    EXPECT_EQ(n.group, 1);
    EXPECT_EQ(n.index, 3);
    EXPECT_FALSE(readItemName(make("Loose"), n));
}

TEST_F(CleaningTest, BadGroupSizesAreLoggedAndNameNoTarget)
{
    struct Case {
        std::vector<std::string> texts;
        std::size_t items;
        const char* logText;
    } cases[] = {
        {{"2", "x"}, 2, "is not a whole number"},
        {{"2"}, 2, "no group size for target 1"},
        {{"2", "1"}, 5, "add up to 3 but there are 5"},
        {{"-1", "3"}, 2, "is not a whole number"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        std::vector<int> sizes;
        EXPECT_FALSE(parseGroupSizes("test", c.texts, 2, c.items, sizes)) << c.logText;
        EXPECT_EQ(logged(c.logText), 1) << c.logText;
        EXPECT_EQ(sizes.size(), 2u);
    }
    Objects items = {&make("I0"), &make("I1"), &make("I2")};
    nameItems(items, {1});
    ItemName n;
    ASSERT_TRUE(readItemName(*items[2], n));
    EXPECT_EQ(n.group, -1);
    EXPECT_EQ(findTarget({&make("0", {0, 0, 0})}, {0, 0}, -1, 5), -1);
}

TEST_F(CleaningTest, ATargetTakesItsGroupStrictlyWithinReach)
{
    Objects targets = {&make("0", {0, 0, 0}), &make("1", {1, 0, 0})};
    EXPECT_EQ(findTarget(targets, {0.5f, 0}, 1, 3), 1); // target 0 is near too, of another group
    EXPECT_EQ(findTarget(targets, {4, 0}, 1, 3), -1);   // exactly at the hit distance: a miss
    EXPECT_EQ(findTarget(targets, {3.99f, 0}, 1, 3), 1);
}

} // namespace
} // namespace kit::cleaning
