// The dress-up: keys that cannot collide and that the Workshop's reset covers, prop pages, badges and the
// rewarded video, drops (hit, miss, once per part, once done), saved choices, and the one-part dress-up.
#include <gtest/gtest.h>

#include "kit/dressup/dressup.h"
#include "kit/dressup/dressup_manager.h"
#include "kit/dressup/obj_manager.h"
#include "kit/dressup/simple_dressup.h"
#include "kit/scenes/home_manager.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/test_support.h"
#include "platform/ads/ads.h"
#include "platform/ads/scripted_ads.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect.h"

namespace kit::dressup {
namespace {

namespace wk = kit::scenes::keys;
using scenes::testing::KitTest;
using scenes::testing::Recorder;

// The manager starts in the first frame, so a test sets its fields between decoration() and
// frames(1). What it needs from the store, such as a grade or an already unlocked reward, is
// written before that frame too.
struct DressupTest : KitTest {
    ads::ScriptedAds* sdk = nullptr;
    // Both pointers belong to the world: clearing it leaves them dangling until makeReceiver()
    // runs again.
    core::Object* receiver = nullptr;
    Recorder* rec = nullptr;

    void SetUp() override
    {
        // The base goes first, because the steps below need its engine and world.
        KitTest::SetUp();
        kit::dressup::registerTypes();
        ads::install(engine);
        // Scripted ads replace the installed ones, so a video is ready, and ends, only when a test
        // says so through setVideoReady and finishVideo.
        sdk = &ads::useScriptedAds();
        makeReceiver();
    }
    void makeReceiver()
    {
        receiver = &make("Receiver");
        rec = receiver->addComponent<Recorder>();
    }
    // An empty world for the next case of a table; the receiver of OnComplete is made again with it.
    void freshWorld()
    {
        // Only the world is emptied. The store and logLines keep the last case's contents, so a
        // table that depends on them clears them itself, and pointers taken from the old world
        // must not be used again.
        engine.world().clear();
        makeReceiver();
    }
    void TearDown() override
    {
        // The choice of ads outlives the fixture, so the house ads are put back before the base
        // tears down; otherwise the next test would start with this one's script.
        ads::useHouseAds();
        KitTest::TearDown();
    }

    core::Object& box(const std::string& name, core::Object* parent, core::Vec2 at = {}, core::Vec2 size = {100, 100})
    {
        core::Object& o = make(name, {}, parent);
        auto* r = o.addComponent<ui::Rect>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        o.addComponent<ui::Image>();
        return o;
    }

    // A decoration of `parts` parts and `props` props (sprites 0..props-1, each a different size so the
    // test can tell them apart), a fixed prop panel of `slots` slots and `badges` spare badges.
    DressupManagerWOVideoAd* decoration(int parts, int props, int slots, int badges = 0, bool scrolling = false)
    {
        // Parts are anchored 10 apart while hitValue below is 2, so a drop on one part cannot also
        // count for its neighbour.
        core::Object& model = make("Model");
        for (int i = 0; i < parts; ++i)
            box("Part" + std::to_string(i), &model, {static_cast<float>(i * 10), 0});
        core::Object& panel3 = box(scrolling ? "Panel3S" : "Panel3", nullptr);
        core::Object& slotsParent = box(scrolling ? "Content" : "Props", &panel3);
        // The slots all start at the same place and at 100 by 80; any other position or size a
        // test sees was set by the manager's layout.
        for (int i = 0; i < slots; ++i) {
            core::Object& s = box("Slot" + std::to_string(i), &slotsParent, {0, 0}, {100, 80});
            auto* m = s.addComponent<ObjManager>();
            m->btn = &s;
        }
        // Each badge's first child is its lock overlay; the badge test reads it as child(0), so
        // nothing may be added before it.
        core::Object& spare = make("Badges");
        for (int i = 0; i < badges; ++i) {
            core::Object& b = box("Badge" + std::to_string(i), &spare, {}, {40, 40});
            b.addComponent<ObjManager>();
            box("Lock", &b, {}, {10, 10});
        }
        core::Object& done = make("Done");
        // Hidden from the start, so that a visible done button proves the manager showed it.
        done.setActive(false);
        auto* d = make("Dressup").addComponent<DressupManagerWOVideoAd>();
        for (int i = 0; i < parts; ++i)
            d->modelParts.emplace_back(model.child(i));
        // Prop i gets a sprite of 10 + i by 10 + i, so prop 2 is 12 high. The stacking test relies
        // on these sizes.
        for (int i = 0; i < props; ++i)
            d->modelPropsSpr.push_back(sprite(10 + i, 10 + i));
        // Only one kind of prop panel is wired up; the other kind's fields stay null, as in a
        // scene that has just one.
        if (scrolling) {
            d->isScrollAvailable = true;
            d->panel3S = &panel3;
            d->panel3Content = slotsParent.getComponent<ui::Rect>();
        } else {
            d->panel3 = &panel3;
            d->Panel3PropsParent = &slotsParent;
        }
        d->rewardBtnsParent = &spare;
        d->doneBtn = &done;
        d->hitValue = 2;
        // "Truck" is a kind the reset knows, so choices are saved by default. A test of an unknown
        // kind overwrites it before the first frame.
        d->levelMode = "Truck";
        d->isSpriteSetMode = true;
        // Each run of OnComplete adds one entry to rec->calls, which is how tests count finishes.
        d->OnComplete = calls(*receiver, "Done");
        return d;
    }

    // Returns prop indexes into the whole sprite list, in slot order, not slot numbers: with ten
    // props per part, the first page of part 1 gives 10, 11, 12 and so on.
    std::vector<int> shownIds(DressupManagerWOVideoAd& d)
    {
        std::vector<int> ids;
        for (const auto& s : d.panel3PropsImg)
            if (s->activeSelf())
                ids.push_back(s->getComponent<ObjManager>()->myID);
        return ids;
    }

    // A drop of prop slot `slot` at `at` (world units), through the drag operations as a finger makes them.
    void dropAt(DressupManagerWOVideoAd& d, int slot, core::Vec3 at)
    {
        // The slot number is relative to the page shown: slot 0 on part 1 of a ten-per-part
        // decoration is prop 10.
        core::Object* s = d.panel3PropsImg[static_cast<std::size_t>(slot)].get();
        core::PointerEvent e;
        e.pointerId = 1;
        {
            // BeginDrag and EndDrag take no pointer argument, so the event is made current around
            // each call. Both scopes use the same event, so the drag ends with the pointer that
            // began it.
            ui::detail::CurrentPointerScope scope(e);
            d.BeginDrag(s);
        }
        // The slot is placed directly instead of through OnDragProp, so the drop happens at
        // exactly this point and a test can hit the limit distance precisely.
        s->transform().setPosition(at);
        ui::detail::CurrentPointerScope scope(e);
        d.EndDrag();
    }
    core::Vec3 partAt(DressupManagerWOVideoAd& d, int part)
    {
        return d.modelParts[static_cast<std::size_t>(part)]->transform().position();
    }
};

TEST(DressupKeys, PartsAreSeparatedSoNoTwoChoicesShareAKey)
{
    // Joined without a separator, both would read "Bag12", and a choice for one would show up in
    // the other; the pair below would both read "Horn10".
    EXPECT_NE(wk::decorKey("Bag1", 2), wk::decorKey("Bag", 12));
    EXPECT_NE(wk::rewardKey("Horn1", 0), wk::rewardKey("Horn", 10));
    // The one-part dress-up saves under the kind alone, so that key must differ from part 0 of a
    // decoration of the same kind.
    EXPECT_NE(wk::decorKey("Horn"), wk::decorKey("Horn", 0));
    // Pins the stored text itself: changing the format would make choices already saved on a
    // device unreadable.
    EXPECT_EQ(wk::decorKey("Truck", 2), "DecorParts:Truck:2");
}

// The keys are written by real drops and a real unlock rather than by hand, so the test fails if
// the manager ever saves under a key the reset does not cover.
TEST_F(DressupTest, ResetDeletesEveryDressupKeyAndLeavesTheTruckGameAlone)
{
    store().setInt("TotalCoins", 1234);
    store().setInt("Level2Locks", 1); // a level bought with coins
    store().setInt("Lock1Trucks", 1); // a video unlock of the truck game
    store().setInt("Truck", 7);       // a key that only looks like a kind
    DressupManagerWOVideoAd* d = decoration(3, 30, 4, 1);
    // Ten props per part: part p begins at prop 10 * p, so the loop below saves props 0, 10 and
    // 20.
    d->panel3PropsCount = 10;
    d->p3Groups = {"4", "4", "4"};
    d->isRewardAvailable = true;
    // Prop 21 is the second slot of part 2's page (20 to 23), which is why that page must be
    // showing when the badge is tapped.
    d->rewardIds = {21};
    frames(1);
    for (int p = 0; p < 3; ++p) {
        d->ShowPanel3Props(p);
        dropAt(*d, 0, partAt(*d, p));
    }
    d->ShowPanel3Props(2);
    sdk->setVideoReady(true);
    d->ShowRewardedVideo(d->rewardBtns[0].get());
    ASSERT_TRUE(sdk->finishVideo(ads::ShowResult::Finished));
    frames(1);
    store().setInt(wk::decorKey("Horn"), 2);
    // Without these two checks the test would also pass if nothing had been saved in the first
    // place. The reward key holds 0, the position in rewardIds, not the prop number 21.
    ASSERT_TRUE(store().hasKey(wk::decorKey("Truck", 2)));
    ASSERT_TRUE(store().hasKey(wk::rewardKey("Truck", 0)));
    auto* h = make("Home").addComponent<scenes::HomeManager>();
    // The home screen gets a frame to start before its reset is called.
    frames(1);
    h->ResetAndLoadMenu();
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(store().hasKey(wk::decorKey("Truck", p))) << p;
    EXPECT_FALSE(store().hasKey(wk::rewardKey("Truck", 0)));
    EXPECT_FALSE(store().hasKey(wk::decorKey("Horn")));
    EXPECT_EQ(store().getInt("TotalCoins"), 1234);
    EXPECT_EQ(store().getInt("Level2Locks"), 1);
    EXPECT_EQ(store().getInt("Lock1Trucks"), 1);
    EXPECT_EQ(store().getInt("Truck"), 0); // the kind's style key is the kind's own name: it goes too
}

TEST_F(DressupTest, AKindTheResetDoesNotKnowSavesNothing)
{
    DressupManagerWOVideoAd* d = decoration(1, 4, 4);
    d->levelMode = "Bag1";
    d->panel3PropsCount = 4;
    d->p3Groups = {"4"};
    frames(1);
    // The refusal is reported once, at start, and not again at each drop.
    EXPECT_EQ(logged("not one the Workshop's reset knows"), 1);
    d->ShowPanel3Props(0);
    dropAt(*d, 1, partAt(*d, 0));
    EXPECT_FALSE(store().hasKey(wk::decorKey("Bag1", 0)));
    EXPECT_TRUE(d->doneBtn->activeSelf()); // the dress-up itself still works
}

// Each digit of a group string is the number of props on one page. "225" gives pages of 2, 2 and
// 5: props 0-1, 2-3 and 4-8. The part's first prop is added on top, so "43" for part 1 begins at
// 10 and its second page at 14.
TEST_F(DressupTest, GroupDigitsPageTheFixedPanel)
{
    struct Case {
        const char* groups;
        int part;
        std::vector<std::vector<int>> pages; // ids shown on each page
    };
    const Case cases[] = {
        {"43", 0, {{0, 1, 2, 3}, {4, 5, 6}}},
        {"43", 1, {{10, 11, 12, 13}, {14, 15, 16}}},
        {"7", 1, {{10, 11, 12, 13, 14, 15, 16}}},
        {"225", 0, {{0, 1}, {2, 3}, {4, 5, 6, 7, 8}}},
    };
    for (const Case& c : cases) {
        freshWorld();
        // Seven slots are enough for the largest page in the table; smaller pages must hide the
        // slots they do not use.
        DressupManagerWOVideoAd* d = decoration(2, 20, 7);
        d->panel3PropsCount = 10;
        d->p3BtnUp = &make("Up");
        d->p3BtnDown = &make("Down");
        // One string per part. Both parts get the same one, so a row can pick either part without
        // changing anything else.
        d->p3Groups = {c.groups, c.groups};
        frames(1);
        d->ShowPanel3Props(c.part);
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE(std::string(c.groups) + " part " + std::to_string(c.part) + " page " + std::to_string(p));
            // Negative arguments are page steps, not parts: -1 goes to the next page of the
            // current part and -2 to the previous one.
            if (p > 0)
                d->ShowPanel3Props(-1);
            EXPECT_EQ(shownIds(*d), c.pages[p]);
            EXPECT_EQ(d->p3BtnUp->activeSelf(), p > 0);
            EXPECT_EQ(d->p3BtnDown->activeSelf(), p + 1 < c.pages.size());
        }
        d->ShowPanel3Props(-1); // past the last page: stays there
        EXPECT_EQ(shownIds(*d), c.pages.back());
        // Steps back more often than there are pages, so the extra steps must stop at the first
        // page instead of leaving the part.
        for (std::size_t p = 0; p < c.pages.size() + 1; ++p)
            d->ShowPanel3Props(-2);
        EXPECT_EQ(shownIds(*d), c.pages.front());
    }
}

TEST_F(DressupTest, FixedSlotsStackCentredWithTheGap)
{
    DressupManagerWOVideoAd* d = decoration(1, 4, 3);
    d->panel3PropsCount = 0;
    d->p3Groups = {"3"};
    // One gap value per part, used between neighbouring slots, so three slots have two gaps.
    d->propsGaps = {20};
    frames(1);
    d->ShowPanel3Props(0);
    // Slots sized to their props (10, 11 and 12 high) with gaps of 20: 73 high, centred on the panel.
    const float expected[] = {31.5f, 1.0f, -30.5f};
    // The stack's top edge is at 73 / 2 = 36.5. Slot 0 is centred half its height lower, at 36.5 -
    // 5 = 31.5; slot 1 at 31.5 - 5 - 20 - 5.5 = 1; slot 2 at 1 - 5.5 - 20 - 6 = -30.5.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(d->panel3PropsImg[static_cast<std::size_t>(i)]->getComponent<ui::Rect>()->anchoredPosition.y,
                    expected[i], 1e-3)
            << i;
}

// rewardIds holds prop numbers, while the stored unlock uses the position in that list. In the
// second row position 0 is unlocked, so prop 1 is free and only prop 3 gets a badge. In the last
// row prop 9 is locked but the page shows 0 to 3, so the badge stays hidden.
TEST_F(DressupTest, BadgesCoverLockedPropsOnlyAndNeverRunPastTheSpares)
{
    struct Case {
        const char* name;
        std::vector<int> rewardIds;
        int badges;
        int unlocked; // reward index stored as unlocked, or -1
        std::vector<int> covered;
        int overflowLogs;
    };
    const Case cases[] = {
        {"two locked, two badges", {1, 3}, 2, -1, {1, 3}, 0},
        {"one already unlocked", {1, 3}, 2, 0, {3}, 0},
        {"more locked than badges", {0, 1, 2}, 1, -1, {0}, 1},
        {"locked prop on another page", {9}, 1, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        logLines.clear();
        // Unlocks stored by one row would otherwise open props in the next.
        store().deleteAll();
        if (c.unlocked >= 0)
            store().setInt(wk::rewardKey("Truck", c.unlocked), 1);
        DressupManagerWOVideoAd* d = decoration(1, 10, 4, c.badges);
        d->panel3PropsCount = 4;
        d->p3Groups = {"4"};
        d->isRewardAvailable = true;
        d->rewardIds = c.rewardIds;
        frames(1);
        d->ShowPanel3Props(0);
        std::vector<int> covered;
        // A spare badge that covers nothing is inactive, so only active ones are expected to hold
        // a prop and a link.
        for (const auto& b : d->rewardBtns)
            if (b->activeSelf()) {
                ObjManager* bm = b->getComponent<ObjManager>();
                covered.push_back(bm->myID);
                // Badge and prop point at each other, and the covered prop ignores touches;
                // otherwise the child could drag a locked prop out from under its badge.
                core::Object* prop = bm->link();
                ASSERT_NE(prop, nullptr);
                EXPECT_EQ(prop->getComponent<ObjManager>()->link(), b.get());
                EXPECT_FALSE(prop->getComponent<ui::CanvasGroup>()->blocksRaycasts);
                EXPECT_EQ(b->name(), "Reward" + std::to_string(bm->myID));
                // The lock overlay lies exactly over the prop.
                EXPECT_NEAR(core::distance(b->child(0)->transform().position(), prop->transform().position()), 0, 1e-3);
            }
        EXPECT_EQ(covered, c.covered);
        // The shortage is logged once for the page, not once per prop: with one badge for props 0,
        // 1 and 2, two are left without a badge but a single line appears.
        EXPECT_EQ(logged("more locked props on this page"), c.overflowLogs);
    }
}

TEST_F(DressupTest, OnlyAFinishedVideoOpensOnlyTheTappedBadge)
{
    DressupManagerWOVideoAd* d = decoration(1, 10, 4, 2);
    d->panel3PropsCount = 4;
    d->p3Groups = {"4"};
    d->isRewardAvailable = true;
    // Reward 0 is prop 1 and reward 1 is prop 2, so a mix-up of the two numbers would show in the
    // keys checked below.
    d->rewardIds = {1, 2};
    frames(1);
    d->ShowPanel3Props(0);
    core::Object* first = d->rewardBtns[0].get();
    core::Object* second = d->rewardBtns[1].get();
    ASSERT_EQ(first->getComponent<ObjManager>()->myID, 1);

    // No video ready: nothing shows, nothing opens.
    sdk->setVideoReady(false);
    d->ShowRewardedVideo(first);
    EXPECT_FALSE(sdk->videoShowing());
    // Skipped and failed videos keep the badge.
    sdk->setVideoReady(true);
    for (ads::ShowResult r : {ads::ShowResult::Skipped, ads::ShowResult::Failed}) {
        // Set again before each attempt, so no attempt depends on what the previous video left
        // behind.
        sdk->setVideoReady(true);
        d->ShowRewardedVideo(first);
        ASSERT_TRUE(sdk->finishVideo(r));
        // The result is given a frame to reach the manager before anything is checked.
        frames(1);
        EXPECT_TRUE(first->activeSelf());
        EXPECT_FALSE(store().hasKey(wk::rewardKey("Truck", 0)));
    }
    // A finished one opens the tapped badge's prop, and no other.
    sdk->setVideoReady(true);
    d->ShowRewardedVideo(first);
    ASSERT_TRUE(sdk->finishVideo(ads::ShowResult::Finished));
    frames(1);
    EXPECT_FALSE(first->activeSelf());
    // The name is "Reward" followed by the id, and -1 means the badge holds no prop.
    EXPECT_EQ(first->name(), "Reward-1");
    EXPECT_EQ(first->getComponent<ObjManager>()->myID, -1);
    EXPECT_EQ(store().getInt(wk::rewardKey("Truck", 0)), 1);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(store().hasKey(wk::rewardKey("Truck", 1)));
    EXPECT_TRUE(d->panel3PropsImg[1]->getComponent<ui::CanvasGroup>()->blocksRaycasts);
    // The used badge writes nothing more.
    store().deleteKey(wk::rewardKey("Truck", 0));
    // Skips the video and calls the unlock directly with the used badge. The key was just deleted,
    // so even one stray write would be seen at the end.
    d->curRewardBtn = first;
    d->RewardUnlock();
    sdk->setVideoReady(true);
    d->ShowRewardedVideo(first);
    EXPECT_FALSE(sdk->videoShowing());
    EXPECT_FALSE(store().hasKey(wk::rewardKey("Truck", 0)));
    // Shown again, the opened prop has no badge.
    d->ShowPanel3Props(0);
    // The stored unlock is gone at this point, yet prop 1 must still be without a badge: the
    // running screen relies on what it remembers, not on reading the store again for each page.
    std::vector<int> covered;
    for (const auto& b : d->rewardBtns)
        if (b->activeSelf())
            covered.push_back(b->getComponent<ObjManager>()->myID);
    EXPECT_EQ(covered, std::vector<int>{2});
}

TEST_F(DressupTest, AVideoEndingAfterThePageChangedOpensTheTappedPropOnly)
{
    // There is a single badge for both parts, so changing the page reuses the very object that was
    // tapped, now with prop 11 instead of prop 1.
    DressupManagerWOVideoAd* d = decoration(2, 20, 4, 1);
    d->panel3PropsCount = 10;
    d->p3Groups = {"4", "4"};
    d->isRewardAvailable = true;
    d->rewardIds = {1, 11};
    frames(1);
    d->ShowPanel3Props(0);
    sdk->setVideoReady(true);
    d->ShowRewardedVideo(d->rewardBtns[0].get());
    d->ShowPanel3Props(1); // the one badge now locks prop 11
    ASSERT_TRUE(sdk->finishVideo(ads::ShowResult::Finished));
    frames(1);
    // The unlock must follow the prop that was covered at the moment of the tap. Reading the
    // badge's myID when the video ends would open prop 11, which the child never asked for.
    EXPECT_EQ(store().getInt(wk::rewardKey("Truck", 0)), 1);
    EXPECT_FALSE(store().hasKey(wk::rewardKey("Truck", 1)));
    EXPECT_TRUE(d->rewardBtns[0]->activeSelf());
    EXPECT_EQ(d->rewardBtns[0]->getComponent<ObjManager>()->myID, 11);
}

TEST_F(DressupTest, DropsHitBelowHitValueCountOncePerPartAndAlwaysGoBack)
{
    DressupManagerWOVideoAd* d = decoration(2, 20, 4);
    d->panel3PropsCount = 10;
    d->p3Groups = {"4", "4"};
    frames(1);
    d->ShowPanel3Props(0);
    core::Object* slot = d->panel3PropsImg[2].get();
    // Read after the page is laid out and before the first drop, since this is the position every
    // drop has to return to.
    const core::Vec3 home = slot->transform().position();
    // Exactly hitValue away is a miss.
    dropAt(*d, 2, partAt(*d, 0) + core::Vec3{d->hitValue, 0, 0});
    // The comparison is strict: a distance of 2 against a hitValue of 2 does not count.
    EXPECT_FALSE(store().hasKey(wk::decorKey("Truck", 0)));
    EXPECT_NEAR(core::distance(slot->transform().position(), home), 0, 1e-4);
    // A hit puts prop 2 on part 0; the same prop twice counts the part once.
    dropAt(*d, 2, partAt(*d, 0));
    dropAt(*d, 2, partAt(*d, 0));
    EXPECT_EQ(store().getInt(wk::decorKey("Truck", 0)), 2);
    // Parts are counted, not drops. If the repeated drop were counted as well, two drops on part 0
    // would show the done button while part 1 was still unchanged.
    EXPECT_EQ(d->noOfPartCompleted, 1);
    EXPECT_FALSE(d->doneBtn->activeSelf());
    EXPECT_EQ(d->modelParts[0]->getComponent<ui::Image>()->sprite, d->modelPropsSpr[2]);
    EXPECT_NEAR(core::distance(slot->transform().position(), home), 0, 1e-4);
    d->ShowPanel3Props(1);
    dropAt(*d, 0, partAt(*d, 1));
    // The stored value is the index in the whole prop list: slot 0 of part 1 is 10.
    EXPECT_EQ(store().getInt(wk::decorKey("Truck", 1)), 10);
    EXPECT_TRUE(d->doneBtn->activeSelf());
}

TEST_F(DressupTest, TheFinishRunsOnceAndLaterDropsChangeNothing)
{
    DressupManagerWOVideoAd* d = decoration(1, 4, 4);
    d->panel3PropsCount = 4;
    d->p3Groups = {"4"};
    frames(1);
    d->ShowPanel3Props(0);
    dropAt(*d, 1, partAt(*d, 0));
    ASSERT_TRUE(d->doneBtn->activeSelf());
    d->LevelFinished();
    d->LevelFinished();
    // No frame passes before this check, so OnComplete has to run inside the first LevelFinished
    // call, and the second call must add nothing.
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(d->doneBtn->activeSelf());
    // This drop is right on the part, so only the finished state can reject it; were it accepted,
    // the key would change from 1 to 3.
    dropAt(*d, 3, partAt(*d, 0));
    EXPECT_EQ(store().getInt(wk::decorKey("Truck", 0)), 1);
    EXPECT_FALSE(d->doneBtn->activeSelf());
    // A late LevelDone must not bring the button back either, or the child could finish a second
    // time.
    d->LevelDone();
    EXPECT_FALSE(d->doneBtn->activeSelf());
}

TEST_F(DressupTest, AdditionalDressupShowsDoneAtStartAndAfterEveryDrop)
{
    DressupManagerWOVideoAd* d = decoration(2, 8, 4);
    d->panel3PropsCount = 4;
    d->p3Groups = {"4", "4"};
    d->isAdditionlDressup = true;
    d->defaultStart = true;
    frames(1);
    EXPECT_TRUE(d->doneBtn->activeSelf());
    // Hidden by hand, so the next check can only pass if the drop shows it again. Just one of the
    // two parts has been changed, which would not be enough in an ordinary dress-up.
    d->doneBtn->setActive(false);
    d->ShowPanel3Props(0);
    dropAt(*d, 0, partAt(*d, 0));
    EXPECT_TRUE(d->doneBtn->activeSelf());
}

TEST_F(DressupTest, ANonDraggablePropStaysAndLogsItsIdWhenClicked)
{
    DressupManagerWOVideoAd* d = decoration(1, 4, 4);
    d->panel3PropsCount = 0;
    d->p3Groups = {"4"};
    // These are prop ids, not slots; they coincide here because the page starts at 0.
    d->nonDragableIds = {2};
    frames(1);
    d->ShowPanel3Props(0);
    core::Object* slot = d->panel3PropsImg[2].get();
    const core::Vec3 home = slot->transform().position();
    // The slot is put right on the part, so nothing but the prop's id can keep this from counting
    // as a hit.
    dropAt(*d, 2, partAt(*d, 0));
    EXPECT_FALSE(store().hasKey(wk::decorKey("Truck", 0)));
    // dropAt moved the slot itself even though the drag was not accepted, so the test puts it
    // back.
    slot->transform().setPosition(home);
    d->OnClick(slot);
    EXPECT_EQ(logged("On click 2"), 1);
    d->OnClick(d->panel3PropsImg[1].get());
    // The shorter text also matches the line from prop 2, so a count that stays at 1 means prop 1
    // added none.
    EXPECT_EQ(logged("On click "), 1); // a draggable prop's click says nothing
}

TEST_F(DressupTest, RunTimeCreationCopiesTheTemplateOntoThePart)
{
    DressupManagerWOVideoAd* d = decoration(1, 4, 4);
    d->panel3PropsCount = 0;
    d->p3Groups = {"4"};
    d->isRuntimeObjCreateMode = true;
    d->runtimeObjPartId = 0;
    // The copy's own limit is used in this mode: the drop 1 unit away makes a copy and the one 5
    // units away does not.
    d->runObjHitVal = 2;
    d->extra = &box("Template", nullptr);
    // The template stays hidden and serves only as the source of the copies.
    d->extra->setActive(false);
    frames(1);
    d->ShowPanel3Props(0);
    dropAt(*d, 1, partAt(*d, 0) + core::Vec3{1, 0, 0});
    dropAt(*d, 2, partAt(*d, 0) + core::Vec3{5, 0, 0}); // a miss makes nothing
    // Asserted rather than expected, since the next line reads child 0.
    ASSERT_EQ(d->modelParts[0]->childCount(), 1);
    EXPECT_EQ(d->modelParts[0]->child(0)->getComponent<ui::Image>()->sprite, d->modelPropsSpr[1]);
    EXPECT_TRUE(d->doneBtn->activeSelf());
    d->LevelFinished();
    // The finish passes on how many copies were placed: one, because the miss made nothing.
    EXPECT_EQ(services::common::CommonManager::objCount, 1);
}

TEST_F(DressupTest, TheBagRuleShrinksTheThirdPartsSlotsInGradeFour)
{
    // Grade 3 is the control: everything else is equal, so the smaller slot can only come from the
    // grade.
    for (int grade : {3, 4}) {
        freshWorld();
        store().setInt(wk::kGrade, grade);
        DressupManagerWOVideoAd* d = decoration(3, 30, 2);
        d->levelMode = "Bag";
        d->isSpriteSetMode = false;
        d->isruntimePropSprChangeMode = true;
        d->panel3PropsCount = 10;
        d->p3Groups = {"2", "2", "2"};
        d->IndividualPropSize = {100, 100, 100};
        frames(1);
        d->ShowPanel3Props(2);
        // The rule overwrites the entry in IndividualPropSize instead of using a temporary value,
        // which is why the test can read it: 50 is kBagSlot and 100 the size set above.
        EXPECT_EQ(d->IndividualPropSize[2], grade == 4 ? 50 : 100) << grade;
    }
}

TEST_F(DressupTest, AColourPartWithoutADummyIsColouredAsItIsSaved)
{
    DressupManagerWOVideoAd* d = decoration(1, 3, 3);
    d->panel3PropsCount = 0;
    d->p3Groups = {"3"};
    // Part 0 takes colours instead of sprites, and the prop number picks from modelPropsClrs: prop
    // 1 is green.
    d->colorPartIds = {0};
    d->modelPropsClrs = {core::Color{1, 0, 0, 1}, core::Color{0, 1, 0, 1}, core::Color{0, 0, 1, 1}};
    frames(1);
    d->ShowPanel3Props(0);
    dropAt(*d, 1, partAt(*d, 0));
    EXPECT_EQ(store().getInt(wk::decorKey("Truck", 0)), 1);
    // No dummy is set, so there is no old look to wipe over; the colour must still arrive on the
    // part, or the screen would disagree with the choice just saved.
    EXPECT_EQ(d->modelParts[0]->getComponent<ui::Image>()->color, (core::Color{0, 1, 0, 1}));
}

TEST_F(DressupTest, ADummyWipesTheNewLookOverTheOld)
{
    DressupManagerWOVideoAd* d = decoration(1, 4, 4);
    d->panel3PropsCount = 0;
    d->p3Groups = {"4"};
    core::Object& dummy = box("Dummy", nullptr);
    dummy.setActive(false);
    d->modelPartsDummy = {&dummy};
    frames(1);
    d->ShowPanel3Props(0);
    dropAt(*d, 3, partAt(*d, 0));
    EXPECT_TRUE(dummy.activeSelf());
    // Checked before any frame passes, when the wipe has only begun and the dummy behind it still
    // shows.
    EXPECT_LT(d->modelParts[0]->getComponent<ui::Image>()->fillAmount, 0.5f);
    // Longer than kWipeTime (0.3), so the wipe is over and the dummy hidden.
    seconds(0.5f);
    EXPECT_FALSE(dummy.activeSelf());
    EXPECT_FLOAT_EQ(d->modelParts[0]->getComponent<ui::Image>()->fillAmount, 1);
    // After the wipe the dummy takes the new sprite, so the next wipe starts from what the part
    // shows now.
    EXPECT_EQ(dummy.getComponent<ui::Image>()->sprite, d->modelPropsSpr[3]);
}

// A part with no valid choice falls back to its first prop: 1 * 10 = 10 in the fixed panel, 1 * 4
// = 4 in the scrolling one, where the slot count is the step. With 20 props, 99 and -1 are both
// out of range; they fall back the same way and are logged once.
TEST_F(DressupTest, ADummyLevelShowsTheSavedChoicesCheckedAgainstTheLists)
{
    struct Case {
        const char* name;
        bool scrolling;
        int stored1; // stored prop of part 1, or -100 for none
        int shown0, shown1;
        int badIndexLogs;
    };
    // Part 0 is never saved: the first prop of its page (0). Four slots in the scrolling panel, ten props
    // per part in the fixed one.
    const Case cases[] = {
        {"fixed, saved", false, 12, 0, 12, 0},           {"fixed, never saved", false, -100, 0, 10, 0},
        {"scrolling, never saved", true, -100, 0, 4, 0}, {"stored index past the list", false, 99, 0, 10, 1},
        {"negative stored index", false, -1, 0, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        logLines.clear();
        store().deleteAll();
        // The marker for "none" is -100 because -1 is itself one of the stored values under test.
        if (c.stored1 != -100)
            store().setInt(wk::decorKey("Truck", 1), c.stored1);
        DressupManagerWOVideoAd* d = decoration(2, 20, 4, 0, c.scrolling);
        d->panel3PropsCount = 10;
        d->isDummyLevel = true;
        d->isSpriteGetMode = true;
        frames(1);
        EXPECT_EQ(d->modelParts[0]->getComponent<ui::Image>()->sprite,
                  d->modelPropsSpr[static_cast<std::size_t>(c.shown0)]);
        EXPECT_EQ(d->modelParts[1]->getComponent<ui::Image>()->sprite,
                  d->modelPropsSpr[static_cast<std::size_t>(c.shown1)]);
        EXPECT_EQ(logged("is not one of the"), c.badIndexLogs);
    }
}

// extras is indexed by part like modelParts, so the back layer of part 0 must get the same saved
// prop as the part in front.
TEST_F(DressupTest, ASavedPartShowsOnItsBackLayerToo)
{
    store().setInt(wk::decorKey("Truck", 0), 3);
    DressupManagerWOVideoAd* d = decoration(1, 4, 4);
    core::Object& back = box("Back", nullptr);
    d->extras = {&back};
    d->isDummyLevel = true;
    d->isSpriteGetMode = true;
    frames(1);
    EXPECT_EQ(back.getComponent<ui::Image>()->sprite, d->modelPropsSpr[3]);
}

TEST_F(DressupTest, APropDraggedOutOfTheScrollingPanelIsDrawnAboveItAndComesBack)
{
    DressupManagerWOVideoAd* d = decoration(1, 8, 4, 0, true);
    core::Object& layer = make("DragLayer");
    d->dragParent = &layer;
    frames(1);
    d->ShowPanel3Props(0);
    EXPECT_EQ(shownIds(*d), (std::vector<int>{0, 1, 2, 3}));
    core::Object* slot = d->panel3PropsImg[1].get();
    core::Object* content = &d->panel3Content->object();
    // Remembered because returning to the right parent is not enough: a prop put back as the last
    // child would change its place in the list.
    const int index = slot->siblingIndex();
    const core::Vec3 home = slot->transform().position();
    // Drives the drag by hand instead of through dropAt, since the parent has to be checked while
    // the prop is still held.
    core::PointerEvent e;
    {
        ui::detail::CurrentPointerScope scope(e);
        d->BeginDrag(slot);
    }
    // The move to the drag layer happens as the drag begins; inside the panel its mask would cut
    // the prop off on the way to the model.
    EXPECT_EQ(slot->parent(), &layer);
    slot->transform().setPosition(partAt(*d, 0));
    {
        ui::detail::CurrentPointerScope scope(e);
        d->EndDrag();
    }
    EXPECT_EQ(slot->parent(), content);
    EXPECT_EQ(slot->siblingIndex(), index);
    EXPECT_NEAR(core::distance(slot->transform().position(), home), 0, 1e-4);
    EXPECT_EQ(store().getInt(wk::decorKey("Truck", 0)), 1);
}

TEST_F(DressupTest, ScrollPageButtonsFollowTheBarExceptJustAfterAPageButton)
{
    DressupManagerWOVideoAd* d = decoration(1, 8, 4, 0, true);
    d->p3BtnUpS = &make("Up");
    d->p3BtnDownS = &make("Down");
    frames(1);
    struct Case {
        float value;
        bool up, down;
    };
    // Near one end of the bar only the up button shows, near the other only the down button, and
    // both in between.
    for (const Case c : {Case{0.1f, true, false}, Case{0.5f, true, true}, Case{0.9f, false, true}}) {
        d->Scroll3(c.value);
        EXPECT_EQ(d->p3BtnUpS->activeSelf(), c.up) << c.value;
        EXPECT_EQ(d->p3BtnDownS->activeSelf(), c.down) << c.value;
    }
    d->ShowPanel3Content(1);
    // Page 1 is the second page, one full kPanel3Page (470) along.
    EXPECT_FLOAT_EQ(d->panel3Content->anchoredPosition.y, DressupManagerWOVideoAd::kPanel3Page);
    EXPECT_TRUE(d->p3BtnUpS->activeSelf());
    EXPECT_FALSE(d->p3BtnDownS->activeSelf());
    d->Scroll3(0.9f); // the bar's own movement right after the page button changes nothing
    EXPECT_TRUE(d->p3BtnUpS->activeSelf());
    // Longer than kScrollPause (0.2), so the same bar value that was ignored above now takes
    // effect.
    seconds(0.3f);
    d->Scroll3(0.9f);
    EXPECT_FALSE(d->p3BtnUpS->activeSelf());
}

// The one-part dress-up.
struct SimpleTest : DressupTest {
    // The part stands at x = 5 with a hitValue of 1, so along x a drop counts only strictly
    // between 4 and 6.
    SimpleDressup* simple(int props)
    {
        core::Object& part = box("Part", nullptr);
        part.transform().setPosition({5, 0, 0});
        core::Object& panel = box("Panel", nullptr);
        auto* s = panel.addComponent<SimpleDressup>();
        for (int i = 0; i < props; ++i) {
            core::Object& b = box(std::to_string(i), &panel);
            b.addComponent<ui::CanvasGroup>();
            b.transform().setPosition({0, static_cast<float>(i), 0});
            s->panelProps.emplace_back(&b);
            s->partSprs.push_back(sprite(20 + i, 20));
        }
        // The finger moves this object, not the panel button, so its position decides whether a
        // drop hits.
        core::Object& run = box("Run", nullptr);
        run.setActive(false);
        core::Object& done = make("Done");
        done.setActive(false);
        s->runObj = &run;
        s->part = &part;
        s->doneBtn = &done;
        s->hitValue = 1;
        s->levelMode = "Horn";
        s->isSpriteSetMode = true;
        s->OnComplete = calls(*receiver, "Done");
        return s;
    }
    // Within SimpleTest this hides the base fixture's dropAt, so a test here that needs the
    // manager's version has to name DressupTest explicitly.
    void dropAt(SimpleDressup& s, int prop, core::Vec3 at)
    {
        core::PointerEvent e;
        {
            ui::detail::CurrentPointerScope scope(e);
            s.BeginDrag(s.panelProps[static_cast<std::size_t>(prop)].get());
        }
        // Set after BeginDrag, so whatever position the drag starts from does not affect the drop.
        s.runObj->transform().setPosition(at);
        ui::detail::CurrentPointerScope scope(e);
        s.EndDrag();
    }
};

TEST_F(SimpleTest, ADropAtHitValueIsAMissAndTheButtonComesBack)
{
    SimpleDressup* s = simple(3);
    frames(1);
    s->StartPanel();
    dropAt(*s, 2, {6, 0, 0}); // exactly hitValue
    EXPECT_FALSE(store().hasKey(wk::decorKey("Horn")));
    EXPECT_FALSE(s->doneBtn->activeSelf());
    // The miss must leave the button fully visible again and the dragged object hidden, ready for
    // the second try.
    EXPECT_FLOAT_EQ(services::common::ExtensionMethods::getAlpha(*s->panelProps[2]), 1);
    EXPECT_FALSE(s->runObj->activeSelf());
    dropAt(*s, 2, {5.5f, 0, 0});
    // There is only one part, so the key has no part number.
    EXPECT_EQ(store().getInt(wk::decorKey("Horn")), 2);
    EXPECT_TRUE(s->doneBtn->activeSelf());
    EXPECT_EQ(s->part->getComponent<ui::Image>()->sprite, s->partSprs[2]);
}

// partTotalSprs holds one run of sprites per style, each as long as the panel: with 4 props, style
// s starts at 4 * s, so style 2 uses entries 8 to 11. Style 3 would start at 12, past the end, and
// -1 before the beginning; both are logged and replaced by style 1, which starts at 4.
TEST_F(SimpleTest, TheStoredStyleChoosesThePanelsSliceAndIsChecked)
{
    struct Case {
        const char* name;
        int storedStyle; // -100: none
        int firstEntry;
        int logs;
    };
    const Case cases[] = {
        {"default style is 1", -100, 4, 0}, {"style 0", 0, 0, 0},         {"style 2", 2, 8, 0},
        {"style past the list", 3, 4, 1},   {"negative style", -1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWorld();
        logLines.clear();
        store().deleteAll();
        if (c.storedStyle != -100)
            store().setInt(wk::styleKey("Horn"), c.storedStyle);
        SimpleDressup* s = simple(4);
        for (int i = 0; i < 12; ++i)
            s->partTotalSprs.push_back(sprite(30 + i, 30));
        s->isSprChangeMode = true;
        frames(1);
        s->StartPanel();
        for (int i = 0; i < 4; ++i) {
            // The slice is copied into partSprs as well as onto the buttons, so the part gets the
            // same picture the child picked.
            EXPECT_EQ(s->partSprs[static_cast<std::size_t>(i)],
                      s->partTotalSprs[static_cast<std::size_t>(c.firstEntry + i)]);
            EXPECT_EQ(s->panelProps[static_cast<std::size_t>(i)]->getComponent<ui::Image>()->sprite,
                      s->partTotalSprs[static_cast<std::size_t>(c.firstEntry + i)]);
        }
        EXPECT_EQ(logged("SimpleDressup"), c.logs);
    }
}

TEST_F(SimpleTest, TheSavedPropShowsInTheStoredStyleAndABadIndexFallsBack)
{
    for (int stored : {3, 7, -2}) {
        freshWorld();
        store().setInt(wk::styleKey("Horn"), 2);
        store().setInt(wk::decorKey("Horn"), stored);
        SimpleDressup* s = simple(4);
        for (int i = 0; i < 12; ++i)
            s->partTotalSprs.push_back(sprite(30 + i, 30));
        s->isSprChangeMode = true;
        s->isSpriteGetMode = true;
        frames(1);
        // The stored choice counts within the style's own slice: 3 gives 8 + 3 = 11. Neither 7 nor
        // -2 is one of the four props, so both show the slice's first entry, 8.
        const int expected = stored >= 0 && stored < 4 ? 8 + stored : 8;
        EXPECT_EQ(s->part->getComponent<ui::Image>()->sprite, s->partTotalSprs[static_cast<std::size_t>(expected)])
            << stored;
    }
}

TEST_F(SimpleTest, DoneShrinksThePanelAndCompletesOnce)
{
    SimpleDressup* s = simple(2);
    core::Object& off = make("Off", {0, -10, 0});
    s->movePoses = {&off, &make("On")};
    s->isLastHide = true;
    frames(1);
    s->StartPanel();
    dropAt(*s, 1, {5, 0, 0});
    // The second call comes before the shrink has run, as a double tap would; it must not start
    // another one.
    s->FromDone();
    s->FromDone();
    // Gives the panel time to shrink before the calls are counted, so a second completion arriving
    // late would be caught too.
    seconds(2);
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(s->object().activeSelf());
    // The component sits on the hidden panel but still exists, so it can be called; the drop must
    // be ignored and the saved 1 kept.
    dropAt(*s, 0, {5, 0, 0});
    EXPECT_EQ(store().getInt(wk::decorKey("Horn")), 1);
}

TEST_F(SimpleTest, TheFirstDropWithADummyKeepsItsLookThenEachWipesOverThePrevious)
{
    SimpleDressup* s = simple(3);
    core::Object& dummy = box("Dummy", nullptr);
    // A sprite that belongs to no prop, so the test can tell the dummy's original look from any
    // picture a drop could give it.
    const render::SpriteRef before = sprite(5, 5);
    dummy.getComponent<ui::Image>()->sprite = before;
    dummy.setActive(false);
    s->partDummy = &dummy;
    frames(1);
    s->StartPanel();
    dropAt(*s, 0, {5, 0, 0});
    EXPECT_TRUE(dummy.activeSelf());
    // Nothing has been dropped yet, so the dummy's own look is the old one that the first prop
    // wipes over.
    EXPECT_EQ(dummy.getComponent<ui::Image>()->sprite, before);
    // Lets the first wipe finish, so the second drop starts from a settled look.
    seconds(1.2f);
    EXPECT_FALSE(dummy.activeSelf());
    dropAt(*s, 1, {5, 0, 0});
    EXPECT_TRUE(dummy.activeSelf());
    // The dummy now carries prop 0 while the part already has prop 1: the previous choice stays
    // visible behind the new one until the wipe covers it.
    EXPECT_EQ(dummy.getComponent<ui::Image>()->sprite, s->partSprs[0]);
    EXPECT_EQ(s->part->getComponent<ui::Image>()->sprite, s->partSprs[1]);
}

} // namespace
} // namespace kit::dressup
