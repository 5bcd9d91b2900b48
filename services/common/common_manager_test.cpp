// CommonManager: level strings, the coin purse, money split, sprite sizing and the button column.
#include "services/common/common_manager.h"

#include "platform/ui/image.h"
#include "services/common/keys.h"
#include "services/common/test_support.h"

namespace services::common {
namespace {

using core::Object;

// The column's panel, buttons and resize object are class-wide references in CommonManager. Each
// test drops them before the base class tears down, so the next one does not start with the last
// one's objects.
struct CommonTest : testing::ServicesTest {
    void TearDown() override
    {
        CommonManager::Btns.clear();
        CommonManager::panel3.reset();
        CommonManager::resize.reset();
        ServicesTest::TearDown();
    }
};

TEST_F(CommonTest, LevelStrings)
{
    struct Case {
        const char* str;
        int n;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{"1000", 2, "1010"},
                                           {"1010", 2, "1010"},
                                           {"10", 4, "10001"}, // short: padded with "0" first
                                           {"", 0, "1"},
                                           {"0101", -1, "0101"}}) {
        EXPECT_EQ(CommonManager::UpdateLevels(c.str, c.n), c.expected) << c.str << " " << c.n;
    }
    store().setString("levelFin", "10");
    // Three more levels join the two already recorded, whose flags must survive: "10" becomes
    // "10000".
    CommonManager::AddLevels("levelFin", 3);
    EXPECT_EQ(store().getString("levelFin"), "10000");
    EXPECT_EQ(logged("Add Level str 10000"), 1);
    CommonManager::AddLevels("fresh", 2);
    EXPECT_EQ(store().getString("fresh"), "00");
}

TEST_F(CommonTest, CoinPurseHasNoFloorButDoesNotWrap)
{
    // 5 - 8 ends at -3, since the purse may go below zero. The second half adds 100 with only 7
    // left below the int maximum, so the result must stop there.
    CommonManager::AddCoins(5);
    CommonManager::RemoveCoins(8);
    EXPECT_EQ(store().getInt(keys::kCoinCount), -3);
    store().setInt(keys::kCoinCount, 2147483640);
    CommonManager::AddCoins(100);
    EXPECT_EQ(store().getInt(keys::kCoinCount), 2147483647);
}

TEST_F(CommonTest, MoneySplitsLargestFirst)
{
    Object& canvas = make("Canvas");
    Object& bank = make("Bank", {2, 1, 0}, &canvas);
    Object& coin = make("Coin", {}, &canvas);
    coin.addComponent<ui::Rect>();
    coin.addComponent<ui::Image>();
    // An inactive template gives the activeSelf check below its meaning: CreateObject must have
    // switched the copies on.
    coin.setActive(false);
    const std::vector<render::SpriteRef> pictures{sprite(50, 50), sprite(60, 60), sprite(80, 80)};
    struct Case {
        int total;
        std::vector<int> denominations;
        std::vector<std::string> names;
    };
    // Coins are named after their values, so the names show both the split and its order: 37 is
    // three 10s, then 5, then two 1s.
    for (const Case& c : std::vector<Case>{{37, {1, 5, 10}, {"10", "10", "10", "5", "1", "1"}},
                                           {7, {0, 5}, {"5"}},   // a denomination of 0 is skipped
                                           {3, {-2, 5, 10}, {}}, // remainder below every coin is dropped
                                           {0, {1, 5, 10}, {}}}) {
        const Objects made = CommonManager::GenerateMoney(c.total, coin, pictures, c.denominations, bank);
        std::vector<std::string> names;
        for (const auto& m : made) {
            names.push_back(m->name());
            EXPECT_TRUE(m->activeSelf());
            EXPECT_EQ(m->parent(), &bank);
            ASSERT_NE(m->getComponent<ui::Rect>(), nullptr);
            m->getComponent<ui::Rect>()->layout(); // where the layout rectangle keeps it
            const core::Vec3 off = m->transform().position() - bank.transform().position();
            // The random offset is a whole number and range(-1, 1) is expected to leave out its
            // upper bound, so each axis moves by -1 or 0.
            EXPECT_TRUE(off.x == 0 || off.x == -1) << off.x;
            EXPECT_TRUE(off.y == 0 || off.y == -1) << off.y;
        }
        EXPECT_EQ(names, c.names) << c.total;
    }
}

// A prop record as the dress-up scene has one.
struct Prop : core::Component, ItemIds {
    // -5 differs from the ids 7 and 2 used below, so it shows whether setItemIds was called.
    int myID = -5, myGroup = -5;
    void setItemIds(int id, int group) override
    {
        myID = id;
        myGroup = group;
    }
    static void describe(reflect::Type<Prop>&) {}
};

TEST_F(CommonTest, CopiesOfATemplate)
{
    Object& parent = make("Panel", {1, 1, 0});
    // The parent's scale of 2 and the template's 30 degrees must not show in the copy: its local
    // scale stays 0.5 and it stands unrotated.
    parent.transform().setLocalScale({2, 2, 2});
    reflect::registerType<Prop>("TestProp"); // copies carry registered components only
    Object& templ = make("Prop");
    templ.addComponent<ui::Rect>(); // as a scene template has it
    templ.addComponent<ui::Image>();
    templ.addComponent<Prop>();
    templ.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    templ.transform().setEulerAngles({0, 0, 30});
    templ.setActive(false);
    Object& copy = CommonManager::CreateObject(templ, sprite(100, 50), {3, 4, 0}, parent, 7, 100, 2);
    EXPECT_EQ(copy.name(), "7");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().position(), core::Vec3(3, 4, 0));
    EXPECT_EQ(copy.transform().localScale(), core::Vec3(0.5f, 0.5f, 0.5f)); // the template's, not re-scaled
    EXPECT_NEAR(copy.transform().eulerAngles().z, 0, 1e-4);
    ASSERT_NE(copy.getComponent<Prop>(), nullptr);
    EXPECT_EQ(copy.getComponent<Prop>()->myID, 7);
    EXPECT_EQ(copy.getComponent<Prop>()->myGroup, 2);
    EXPECT_EQ(copy.getComponent<ui::Image>()->rect().size(), core::Vec2(100, 50));
    // The overload without ids keeps the template's name and does not call setItemIds.
    Object& plain = CommonManager::CreateObject(templ, {0, 0, 0}, parent);
    EXPECT_EQ(plain.name(), "Prop");
    EXPECT_EQ(plain.getComponent<Prop>()->myID, -5);
}

TEST_F(CommonTest, SpriteSizes)
{
    Object& o = make("Item");
    auto* image = o.addComponent<ui::Image>();
    CommonManager::SetSpriteG(o, sprite(200, 100));
    EXPECT_EQ(image->rect().size(), core::Vec2(130, 65));
    CommonManager::SetSpriteG(o, sprite(300, 200));
    EXPECT_EQ(image->rect().size(), core::Vec2(130, 86)); // floor(86.67)
    o.setActive(false);
    // The ratio works as a percentage: 50 turns 40 x 20 into 20 x 10.
    CommonManager::SetSprite(o, sprite(40, 20), 50);
    EXPECT_EQ(image->rect().size(), core::Vec2(20, 10));
    EXPECT_FALSE(o.activeSelf()); // the active flag is left alone
    Object& r = make("Resized");
    r.addComponent<ui::Rect>();
    // The new size comes from the box passed in, not from the object's own rectangle: 100 / (101 /
    // 50) = 49.5, floored to 49.
    CommonManager::resizeButtons(r, ui::Box{0, 0, 101, 50});
    EXPECT_EQ(r.getComponent<ui::Rect>()->size(), core::Vec2(100, 49));
}

struct Column {
    Object* panel;
    Object* resize;
    std::vector<ui::Rect*> buttons;
};

// Builds a panel with its buttons and points CommonManager's shared references at it; nothing is
// laid out until checkHeight runs. Btns is cleared first because one test builds several columns
// in a row. parentStartY is 0 so that the resize position is the bare offset.
Column column(testing::ServicesTest& t, float panelHeight, std::vector<core::Vec2> sizes)
{
    Column c;
    c.panel = &t.make("Panel3");
    c.panel->addComponent<ui::Rect>()->setSize({300, panelHeight});
    c.resize = &t.make("Resize", {}, c.panel);
    c.resize->addComponent<ui::Rect>();
    CommonManager::panel3 = c.panel;
    CommonManager::resize = c.resize;
    CommonManager::Btns.clear();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Object& b = t.make("Btn" + std::to_string(i), {}, c.resize);
        auto* rect = b.addComponent<ui::Rect>();
        rect->setSize(sizes[i]);
        c.buttons.push_back(rect);
        CommonManager::Btns.emplace_back(&b);
    }
    CommonManager::parentStartY = 0;
    return c;
}

TEST_F(CommonTest, ButtonColumnFitsInOnePassOrShrinksUnitByUnit)
{
    // 3 buttons of 100 in 477: free 400, 300 <= 400 - 12: placed as they are.
    Column fits = column(*this, 477, {{100, 100}, {100, 100}, {100, 100}});
    CommonManager::checkHeight();
    EXPECT_FLOAT_EQ(CommonManager::btnHeight, 300);
    // (400 - 300) / 4 = 25 for the four gaps around three buttons. The centres then step down by
    // 125, and the column of 350 leaves 50 units, half of which is the resize offset.
    EXPECT_FLOAT_EQ(CommonManager::btnSpace, 25);
    EXPECT_EQ(fits.buttons[0]->size(), core::Vec2(100, 100));
    EXPECT_FLOAT_EQ(fits.buttons[0]->object().transform().localPosition().y, -50);
    EXPECT_FLOAT_EQ(fits.buttons[1]->object().transform().localPosition().y, -175);
    EXPECT_FLOAT_EQ(fits.buttons[2]->object().transform().localPosition().y, -300);
    EXPECT_FLOAT_EQ(fits.resize->transform().localPosition().y, -(400 - (300 + 50)) * 0.5f);

    // Too tall by a little: every button loses one unit of width per pass, keeping its shape.
    Column tight = column(*this, 377 + 12, {{100, 100}, {100, 100}, {100, 100}}); // free 312, needs <= 300
    CommonManager::checkHeight();
    EXPECT_EQ(tight.buttons[0]->size(), core::Vec2(100, 100));                     // 300 <= 300 already
    // With one unit less, free is 311 and 300 misses the limit once. A single pass gives 99 x 99,
    // and 297 fits.
    Column shrink = column(*this, 376 + 12, {{100, 100}, {100, 100}, {100, 100}}); // needs <= 299
    CommonManager::checkHeight();
    EXPECT_EQ(shrink.buttons[0]->size(), core::Vec2(99, 99));
}

TEST_F(CommonTest, AColumnThatCanNeverFitStillEnds)
{
    // Free is 80 - 77 = 3 and the limit 3 - 18 = -15, which no height can meet. Widths fall from
    // 20 by one a pass, and the loop must end with one log line when they reach 1.
    Column hopeless = column(*this, 80, {{20, 100}, {20, 100}, {20, 100}, {20, 100}, {20, 100}});
    CommonManager::checkHeight(); // five buttons (one more than usual), panel too small for any
    EXPECT_EQ(logged("cannot fit"), 1);
    EXPECT_GE(CommonManager::pos.size(), 5u);
    EXPECT_LE(hopeless.buttons[0]->size().x, 1);
}

TEST_F(CommonTest, RandArray1DoesNothingForZero)
{
    std::vector<int> ary{7, 7, 7};
    CommonManager::GenerateRandArray1(ary, 0);
    EXPECT_EQ(ary, (std::vector<int>{7, 7, 7}));
    // A maximum of 2 fills the first two places with 0 and 1 in some order, so their sum is 1 and
    // the third 7 stays.
    CommonManager::GenerateRandArray1(ary, 2);
    EXPECT_EQ(ary[2], 7);
    EXPECT_EQ(ary[0] + ary[1], 1);
}

} // namespace
} // namespace services::common
