/*
 * Drives the selection screen through its public operations and checks the store, the scene
 * objects, the play log and the list of loaded scenes. The base fixture builds the screen in code
 * and calls seed() first, so the derived fixtures can plant stored values or scene files before
 * start() runs. A test selects an object with press(), calls the operation itself, then steps the
 * engine where a tween, a timer or a scene load needs time. The play log is emptied at the end of
 * SetUp(), so played() tells only what came after it.
 */
#include "game/flow/selection_controller.h"

#include "game/flow/flow.h"
#include "game/flow/test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// The selection screen built in code: twenty truck pages (each a button named by its number with a truck
// lock under it), twenty-five level pages (each a level button whose child 0 is its lock overlay), coin
// locks on levels 4 and 5, the balance text and the pop-up.
struct SelectionTest : FlowTest {
    // These stay null or empty until SetUp() has built the screen, so seed() must not use them.
    SelectionController* screen = nullptr;
    core::Object* trucks = nullptr;
    core::Object* tracks = nullptr;
    core::Object* selectAgain = nullptr;
    core::Object* noCoins = nullptr;
    ui::Text* balance = nullptr;
    // Indexes run one behind the numbers in the names: levelButtons[4] is button "5" on page
    // "Level5".
    std::vector<core::Object*> truckPages, levelPages, truckButtons, levelButtons;

    core::Object& make(const std::string& name, core::Object* parent = nullptr)
    {
        return engine.world().createObject(name, parent);
    }

    audio::AudioSource* sound(const std::string& name, const std::string& clip)
    {
        auto* source = make(name).addComponent<audio::AudioSource>();
        source->clip = audio::loadClip(clip);
        // With this off, a clip reaches the play log only when the screen plays it.
        source->playOnAwake = false;
        return source;
    }

    // Before the screen starts: what earlier visits left in the store.
    virtual void seed() {}

    // The order matters: types are registered and the store seeded before any object exists, and
    // all the wiring is done inside the batch. The first step() comes after it, so start() meets
    // filled lists and the seeded store.
    void SetUp() override
    {
        FlowTest::SetUp();
        flow::registerTypes();
        seed();
        engine.world().beginBatch();
        auto* c = make("Selection").addComponent<SelectionController>();
        trucks = &make("TruckSelection");
        tracks = &make("TrackSelection");
        tracks->setActive(true); // the screen hides it at start
        selectAgain = &make("SelectAgain");
        noCoins = &make("EnoughCoins");
        noCoins->setActive(false);
        balance = make("Coins").addComponent<ui::Text>();
        core::Object& truckList = make("Trucks", trucks);
        for (int i = 1; i <= SelectionController::kTruckPages; ++i) {
            core::Object& page = make("Page" + std::to_string(i), &truckList);
            // Page 1 is on show and the rest wait at -1242, the side from which Left() brings
            // pages in.
            page.transform().setLocalPosition({i == 1 ? 0 : -1242.0f, -150, 0});
            core::Object& button = make(std::to_string(i), &page);
            // Starts disabled so that a usable button later proves start() enabled it.
            button.addComponent<ui::Button>()->interactable = false;
            c->carLocks.push_back(&make("Lock", &button));
            c->TruckList.push_back(&page);
            truckPages.push_back(&page);
            truckButtons.push_back(&button);
        }
        core::Object& levelList = make("Levels", tracks);
        for (int i = 1; i <= SelectionController::kLevelPages; ++i) {
            core::Object& page = make("Level" + std::to_string(i), &levelList);
            page.transform().setLocalPosition({i == 1 ? 0 : -1242.0f, -100, 0});
            page.transform().setLocalScale(i == 1 ? core::Vec3::one() : core::Vec3{0.1f, 0.1f, 0.1f});
            core::Object& button = make(std::to_string(i), &page);
            core::Object& lock = make("Lock", &button);
            // Levels 1 to 3 begin open, 4 to 25 locked.
            lock.setActive(i >= 4);
            // start() sets only the locks listed here from the store; the other overlays keep the
            // state given above.
            if (i == 4 || i == 5)
                c->locks.push_back(&lock);
            c->LevelList.push_back(&page);
            levelPages.push_back(&page);
            levelButtons.push_back(&button);
        }
        c->trackSelection = tracks;
        c->truckSelection = trucks;
        c->trackObj1 = &levelList;
        c->truckObj1 = &truckList;
        c->selectAgain = selectAgain;
        c->EnoughCoins = noCoins;
        c->TotalCoins = balance;
        c->clickSound = sound("Click", "click");
        c->unlockSound = sound("Unlock", "unlock");
        engine.world().endBatch();
        screen = c;
        step();
        audio::clearPlayLog();
    }

    // Only marks the object as selected, as a tap would; no operation runs until the test calls
    // one.
    void press(core::Object* o) { ui::EventSystem::setSelected(o); }

    // Clip names in the order they were played, repeats included.
    Names played() const
    {
        Names clips;
        for (const auto& p : audio::playLog())
            clips.push_back(p.clip);
        return clips;
    }
};

// A player with a balance, one bought lock and a level left over from before. Level 5 stays locked
// because the screen reads "5Lock", not "Lock5".
struct ReturningPlayer : SelectionTest {
    void seed() override
    {
        store().setInt("LevelNumber", 9);
        store().setInt("TotalCoins", 1500);
        store().setInt("4Lock", 1); // level 4 bought on an earlier visit
        store().setInt("Lock5", 1); // the video kind of key: not this screen's
    }
};

// Each seeded value has its own visible result: level 9 goes back to 1, the 1500 coins appear as
// text, and only level 4 of the two listed locks is open. The trucks have nothing in the store,
// yet all must be open.
TEST_F(ReturningPlayer, StartResetsTheLevelAndShowsBalanceLocksAndTheTruckPanel)
{
    EXPECT_EQ(store().getInt("LevelNumber"), 1);
    EXPECT_EQ(balance->text(), "1500");
    EXPECT_EQ(SelectionController::current().get(), screen);
    EXPECT_TRUE(trucks->activeSelf());
    EXPECT_FALSE(tracks->activeSelf());
    EXPECT_FALSE(selectAgain->activeSelf());
    EXPECT_FALSE(levelButtons[3]->child(0)->activeSelf()) << "a bought lock stays open";
    EXPECT_TRUE(levelButtons[4]->child(0)->activeSelf());
    for (core::Object* button : truckButtons) {
        EXPECT_FALSE(button->child(0)->activeSelf()) << "truck " << button->name();
        EXPECT_TRUE(button->getComponent<ui::Button>()->interactable) << "truck " << button->name();
    }
}

TEST_F(SelectionTest, FreshInstallShowsZeroCoins) { EXPECT_EQ(balance->text(), "0"); }

// Pages ahead wait on the left; paging slides the page on show out right and the next one in.
TEST_F(SelectionTest, TruckCarouselPagesWithinBothEnds)
{
    screen->Right(); // at the first page: nothing
    step(0.5f);
    EXPECT_EQ(screen->truckPage(), 0);
    EXPECT_EQ(truckPages[0]->transform().localPosition(), (core::Vec3{0, -150, 0}));

    screen->Left();
    EXPECT_EQ(screen->truckPage(), 1) << "the counter moves at once";
    step(0.5f);
    EXPECT_EQ(truckPages[0]->transform().localPosition(), (core::Vec3{1242, -150, 0}));
    EXPECT_EQ(truckPages[1]->transform().localPosition(), (core::Vec3{0, -150, 0}));

    // From page 1 only 18 of the 25 presses count; the last 7 find the carousel at index 19 and
    // change nothing.
    for (int i = 0; i < 25; ++i) // more presses than pages
        screen->Left();
    EXPECT_EQ(screen->truckPage(), 19);
    step(0.5f);
    EXPECT_EQ(truckPages[19]->transform().localPosition(), (core::Vec3{0, -150, 0}));

    screen->Right();
    step(0.5f);
    EXPECT_EQ(screen->truckPage(), 18);
    // Going back sends the page to the negative side, the opposite of where Left() sends it.
    EXPECT_EQ(truckPages[19]->transform().localPosition(), (core::Vec3{-1242, -150, 0}));
    EXPECT_EQ(truckPages[18]->transform().localPosition(), (core::Vec3{0, -150, 0}));
}

TEST_F(SelectionTest, PagingTakesPointFourSecondsOnAnEaseInCubic)
{
    screen->Left();
    step(0.2f); // half the time, an ease-in cubic is at an eighth of the way
    const float x = truckPages[0]->transform().localPosition().x;
    // An eighth of 1242 is about 155; the 40 units of tolerance leave room for how the time is cut
    // into frames.
    EXPECT_NEAR(x, 1242.0f / 8, 40.0f);
    // Brings the total to 0.45 s, past the 0.4 s of the tween, so the page must be exactly at its
    // end.
    step(0.25f);
    EXPECT_FLOAT_EQ(truckPages[0]->transform().localPosition().x, 1242);
}

TEST_F(SelectionTest, LevelCarouselShrinksLeavingPagesAndStopsAtBothEnds)
{
    screen->Right2();
    EXPECT_EQ(screen->levelPage(), 0);
    screen->Left2();
    step(0.5f);
    EXPECT_EQ(screen->levelPage(), 1);
    // The page that left is at the truck pages' height, -150, and the one on show at -100.
    EXPECT_EQ(levelPages[0]->transform().localPosition(), (core::Vec3{1242, -150, 0}));
    EXPECT_EQ(levelPages[0]->transform().localScale(), (core::Vec3{0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(levelPages[1]->transform().localPosition(), (core::Vec3{0, -100, 0}));
    EXPECT_EQ(levelPages[1]->transform().localScale(), core::Vec3::one());

    // From page 1 it takes 23 presses to reach index 24; the other 7 do nothing.
    for (int i = 0; i < 30; ++i)
        screen->Left2();
    EXPECT_EQ(screen->levelPage(), 24);
    screen->Right2();
    step(0.5f);
    EXPECT_EQ(screen->levelPage(), 23);
    EXPECT_EQ(levelPages[24]->transform().localPosition(), (core::Vec3{-1242, -150, 0}));
    EXPECT_EQ(levelPages[23]->transform().localPosition(), (core::Vec3{0, -100, 0}));
}

// Runs the price check on both sides of its edge: 500 for 500 buys, 499 for 500 does not. An empty
// balance and a plain surplus complete the table.
TEST_F(SelectionTest, UnlockPaysWhenTheBalanceCoversThePrice)
{
    struct Case {
        int balance, price, after;
        bool bought;
    };
    const Case cases[] = {
        {500, 500, 0, true}, // exactly the price leaves 0
        {2000, 500, 1500, true},
        {499, 500, 499, false},
        {0, 300, 0, false},
    };
    for (const Case& c : cases) {
        // All cases share one screen, so the lock, the pop-up, the key and the play log are put
        // back first; otherwise a purchase in one case would show up in the next.
        core::Object* lock = levelButtons[4]->child(0);
        lock->setActive(true);
        noCoins->setActive(false);
        store().deleteKey("5Lock");
        store().setInt("TotalCoins", c.balance);
        audio::clearPlayLog();
        press(lock);
        screen->Unlock(c.price);

        const std::string label = std::to_string(c.balance) + " for " + std::to_string(c.price);
        EXPECT_EQ(store().getInt("TotalCoins"), c.after) << label;
        EXPECT_EQ(!lock->activeSelf(), c.bought) << label;
        EXPECT_EQ(store().getInt("5Lock"), c.bought ? 1 : 0) << label;
        EXPECT_EQ(noCoins->activeSelf(), !c.bought) << label;
        // The click sounds at every press, even a refused one; the unlock sound follows only a
        // purchase.
        EXPECT_EQ(played(), c.bought ? (Names{"click", "unlock"}) : (Names{"click"})) << label;
        // The balance is put straight into the store here, and a refused purchase does not redraw
        // the text, so the text is comparable only after a purchase.
        if (c.bought) {
            EXPECT_EQ(balance->text(), std::to_string(c.after)) << label;
        }
    }
}

TEST_F(SelectionTest, NotEnoughCoinsPopUpFromUnlockHidesAfterThreeSeconds)
{
    store().setInt("TotalCoins", 10);
    press(levelButtons[4]->child(0));
    screen->Unlock(500);
    // 2.9 s is just short of the pop-up's 3 s, and the next 0.15 s takes it to 3.05 s, just past.
    step(2.9f);
    EXPECT_TRUE(noCoins->activeSelf());
    step(0.15f);
    EXPECT_FALSE(noCoins->activeSelf());
}

TEST_F(ReturningPlayer, ABoughtLockStaysOpenOnTheNextVisit)
{
    store().setInt("TotalCoins", 800);
    press(levelButtons[4]->child(0));
    screen->Unlock(800);
    ASSERT_EQ(store().getInt("5Lock"), 1);
    // Next visit: the screen starts again over the same store.
    levelButtons[4]->child(0)->setActive(true);
    // The second screen gets nothing but the locks; its other references are empty and are
    // skipped. The overlay was switched on by hand just before, so finding it off shows that this
    // start() read "5Lock" from the store.
    engine.world().createObject("Visit2").addComponent<SelectionController>()->locks = screen->locks;
    step();
    EXPECT_FALSE(levelButtons[4]->child(0)->activeSelf());
}

// Levels are started from the track panel, where the lock overlays are on show.
struct DirectStart : SelectionTest {
    void seed() override
    {
        // Levels 17 to 25 have buttons but no scene file, which the test with level 20 relies on.
        for (int level = 1; level <= 16; ++level)
            addSceneFile("Level" + std::to_string(level));
    }
    // The switch must follow the base SetUp(), which creates the screen. Without it the track
    // panel would stay hidden, no overlay would be active in the hierarchy, and a locked level
    // would start for free.
    void SetUp() override
    {
        SelectionTest::SetUp();
        screen->SelectTruck();
    }
};

// The price of 900 is far above the 100 coins, so the start can only come from the level being
// open.
TEST_F(DirectStart, AnOpenLevelStartsForFreeWhateverTheBalance)
{
    store().setInt("TotalCoins", 100);
    press(levelButtons[2]); // level 3: open
    screen->Level1Play(900);
    step();
    EXPECT_EQ(store().getInt("TotalCoins"), 100);
    EXPECT_EQ(store().getInt("trackNumber"), 3);
    EXPECT_EQ(store().getInt("Level33"), 1) << "recorded under the page's name then the button's";
    EXPECT_EQ(loaded, (Names{"Level3"}));
}

// Paying the exact price leaves 0. The balance, the text and the lock are checked before step()
// because the call changes them at once; the loaded scene is checked after it.
TEST_F(DirectStart, ALockedLevelIsBoughtThenStarted)
{
    store().setInt("TotalCoins", 1000);
    press(levelButtons[6]); // level 7: locked
    screen->Level1Play(1000);
    EXPECT_EQ(store().getInt("TotalCoins"), 0);
    EXPECT_EQ(balance->text(), "0");
    EXPECT_FALSE(levelButtons[6]->child(0)->activeSelf());
    EXPECT_EQ(store().getInt("Level77"), 1);
    EXPECT_EQ(played(), (Names{"unlock"}));
    step();
    EXPECT_EQ(loaded, (Names{"Level7"}));
}

// One coin short, the closest refusal. The 5 s step outlasts the 3 s after which Unlock() would
// hide the same pop-up, so it shows that Level1Play() starts no such timer.
TEST_F(DirectStart, ALockedLevelBeyondTheBalanceShowsThePopUpUntilDismissed)
{
    store().setInt("TotalCoins", 999);
    press(levelButtons[6]);
    screen->Level1Play(1000);
    step(5);
    EXPECT_TRUE(noCoins->activeSelf());
    EXPECT_EQ(store().getInt("TotalCoins"), 999);
    EXPECT_TRUE(levelButtons[6]->child(0)->activeSelf());
    EXPECT_FALSE(store().hasKey("trackNumber"));
    EXPECT_TRUE(loaded.empty());
}

// 5000 coins would cover the price, so only the scene check can stop this purchase.
TEST_F(DirectStart, ALevelWithoutASceneCostsNothingAndGoesNowhere)
{
    store().setInt("TotalCoins", 5000);
    press(levelButtons[19]); // level 20: not in the build
    screen->Level1Play(1000);
    step();
    EXPECT_EQ(store().getInt("TotalCoins"), 5000);
    EXPECT_TRUE(levelButtons[19]->child(0)->activeSelf());
    EXPECT_FALSE(store().hasKey("trackNumber"));
    EXPECT_TRUE(loaded.empty());
}

// Six moves bring up index 6, which is truck 7, and levelButtons[1] is level 2. "trackNumber" must
// stay unset, since Level1Play() alone writes it.
TEST_F(SelectionTest, ChoosingATruckThenALevelThroughTheGarage)
{
    for (int i = 0; i < 6; ++i)
        screen->Left();
    press(truckButtons[6]);
    screen->SelectTruck1();
    EXPECT_EQ(store().getInt("TruckNumber"), 7);
    EXPECT_FALSE(trucks->activeSelf());
    EXPECT_TRUE(tracks->activeSelf());

    press(levelButtons[1]);
    screen->gotoLevel1();
    step();
    EXPECT_EQ(store().getInt("LevelNumber"), 2);
    EXPECT_FALSE(store().hasKey("trackNumber"));
    EXPECT_EQ(loaded, (Names{"TruckAssembling"}));
}

TEST_F(SelectionTest, AButtonNotNamedWithANumberStopsTheOperation)
{
    core::Object& odd = make("Seven");
    press(&odd);
    screen->SelectTruck1();
    screen->gotoLevel1();
    step();
    EXPECT_FALSE(store().hasKey("TruckNumber"));
    // The 1 was written by start(); gotoLevel1() returned before storing anything.
    EXPECT_EQ(store().getInt("LevelNumber"), 1);
    EXPECT_TRUE(trucks->activeSelf()) << "stays on the truck panel";
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SelectionTest, PanelSwitches)
{
    screen->SelectTruck();
    EXPECT_TRUE(tracks->activeSelf());
    EXPECT_FALSE(trucks->activeSelf());
    // Switched on by hand because start() had hidden it; otherwise the check after CarSelection()
    // would prove nothing.
    selectAgain->setActive(true);
    screen->CarSelection();
    EXPECT_FALSE(tracks->activeSelf());
    EXPECT_TRUE(trucks->activeSelf());
    EXPECT_FALSE(selectAgain->activeSelf());
    screen->SelectTrack(); // trackObj2 is not set in this screen: skipped
    EXPECT_FALSE(screen->trackObj1->activeSelf());
    screen->SelectTrack1();
    EXPECT_TRUE(screen->trackObj1->activeSelf());
}

TEST_F(SelectionTest, HomeAndFirstLevel)
{
    screen->Home();
    step();
    EXPECT_EQ(loaded, (Names{"MainMenu"}));
}

} // namespace
} // namespace game::testing
