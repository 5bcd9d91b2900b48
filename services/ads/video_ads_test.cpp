/*
 * Checks the two rewarded-video components by comparing the exact list of SDK calls, the stored
 * preferences and which objects are active. The unlock fixture builds its scene in one world
 * batch; its tests then press a lock by selecting it and calling the operation directly. The
 * start-up component needs no scene of its own and runs on the plain advert fixture.
 */
#include "services/ads/video_ad_at_start.h"
#include "services/ads/video_ad_unlock.h"

#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "services/ads/test_support.h"

#include <limits>
#include <utility>
#include <vector>

namespace services::testing {
namespace {

using Calls = std::vector<std::string>;

// Three truck buttons with a video lock each; truck 3's video was watched before, truck 5 was bought
// with coins (the other kind of key, which this component does not read).
struct VideoAdUnlockTest : AdsTest {
    core::Object* lock3 = nullptr;
    core::Object* lock4 = nullptr;
    core::Object* lock5 = nullptr;
    core::Object* notice = nullptr;
    core::Object* panel1 = nullptr;
    core::Object* panel2 = nullptr;
    ui::Text* coins = nullptr;
    VideoAdUnlock* unlock = nullptr;

    // Builds a button named after the truck with a VideoLock child, so the lock's key becomes
    // VideoLock followed by the truck's name.
    core::Object* lockOn(const std::string& truck)
    {
        core::Object& button = engine.world().createObject(truck);
        return &engine.world().createObject("VideoLock", &button);
    }

    void SetUp() override
    {
        // Has to come first: the component wakes at the end of this method and then already reads
        // the settings and calls the scripted SDK.
        AdsTest::SetUp();
        prefs::store().setInt("VideoLockTruck3", 1);
        prefs::store().setInt("Truck5VideoLock", 1);
        core::World& w = engine.world();
        // Opened before the component is added, because awake goes through locks only once and
        // would find the list empty.
        w.beginBatch();
        lock3 = lockOn("Truck3");
        lock4 = lockOn("Truck4");
        lock5 = lockOn("Truck5");
        notice = &w.createObject("VideoNotAvailable");
        notice->setActive(false);
        panel1 = &w.createObject("Panel1");
        panel2 = &w.createObject("Panel2");
        coins = w.createObject("Coins").addComponent<ui::Text>();
        unlock = w.createObject("Unlocker").addComponent<VideoAdUnlock>();
        unlock->locks = {lock3, lock4, lock5};
        unlock->TotalCoins = coins;
        unlock->VideoNotAvailable = notice;
        unlock->Panel1 = panel1;
        unlock->Panel2 = panel2;
        w.endBatch(); // wakes with its fields set, as a scene load does
    }
};

TEST_F(VideoAdUnlockTest, WakingOpensOnlyLocksWhoseOwnThenParentKeyIsSet)
{
    // Waking only initialises, with the first account's id; it does not ask for a video.
    EXPECT_EQ(sdk->calls(), (Calls{"rewarded: initialize(game-1, testMode=false)"}));
    EXPECT_FALSE(lock3->activeSelf());
    EXPECT_TRUE(lock4->activeSelf());
    EXPECT_TRUE(lock5->activeSelf()) << "a coin purchase key must not open a video lock";
}

TEST_F(VideoAdUnlockTest, AReadyVideoOpensThePressedLockWhenItStarts)
{
    sdk->setVideoReady(true);
    // Drops the initialize call made on waking, so the list compared below holds only what the
    // press causes.
    sdk->clearCalls();
    // Selection stands in for the press, since ShowRewardedAd takes its target from the event
    // system.
    ui::EventSystem::setSelected(lock4);
    unlock->ShowRewardedAd();

    EXPECT_EQ(sdk->calls(), (Calls{"rewarded: isReady() -> true", "rewarded: show()"}));
    EXPECT_FALSE(lock4->activeSelf());
    EXPECT_EQ(prefs::store().getInt("VideoLockTruck4"), 1);
    EXPECT_FALSE(prefs::store().hasKey("Truck4VideoLock"));
    EXPECT_TRUE(lock5->activeSelf());
    // The video's end changes nothing more: the unlock alone is the reward.
    ASSERT_TRUE(sdk->finishVideo(ads::ShowResult::Finished));
    // Gives a late effect of the result a frame to appear before the balance is read; a balance
    // never stored reads as 0.
    step();
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), 0);
}

TEST_F(VideoAdUnlockTest, NoVideoReadyLeavesTheLockAndShowsNothing)
{
    sdk->setVideoReady(false);
    sdk->clearCalls();
    ui::EventSystem::setSelected(lock4);
    unlock->ShowRewardedAd();
    step();
    EXPECT_EQ(sdk->calls(), (Calls{"rewarded: isReady() -> false"}));
    EXPECT_TRUE(lock4->activeSelf());
    // Asks for the key itself, because getInt would not tell a stored 0 from no key.
    EXPECT_FALSE(prefs::store().hasKey("VideoLockTruck4"));
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(VideoAdUnlockTest, ResultHandlerLogsEachOutcomeAndPaysOnlyForAFinishedVideo)
{
    // The two unpaid outcomes must leave the 40 alone; the finished one makes it 40 + 100 = 140.
    prefs::store().setInt("TotalCoins", 40);
    unlock->HandleShowResult(ads::ShowResult::Failed);
    unlock->HandleShowResult(ads::ShowResult::Skipped);
    EXPECT_TRUE(logged("The ad failed to be shown."));
    EXPECT_TRUE(logged("The ad was skipped before reaching the end."));
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), 40);
    EXPECT_TRUE(panel1->activeSelf());

    unlock->HandleShowResult(ads::ShowResult::Finished);
    EXPECT_TRUE(logged("The ad was successfully shown."));
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), 140);
    EXPECT_EQ(coins->text(), "140");
    EXPECT_FALSE(panel1->activeSelf());
    EXPECT_FALSE(panel2->activeSelf());
}

TEST_F(VideoAdUnlockTest, TheRewardStopsAtTheLargestBalance)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    // Pairs of balance before and after a reward of 100: from 150 below the top it ends 50 below,
    // from 100 below it lands exactly on the top, and from 1 below or the top itself it is held
    // there.
    const std::vector<std::pair<int, int>> cases{
        {kMost - 150, kMost - 50}, {kMost - 100, kMost}, {kMost - 1, kMost}, {kMost, kMost}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        prefs::store().setInt("TotalCoins", before);
        unlock->HandleShowResult(ads::ShowResult::Finished);
        EXPECT_EQ(prefs::store().getInt("TotalCoins"), after);
        EXPECT_EQ(coins->text(), std::to_string(after));
    }
}

TEST_F(VideoAdUnlockTest, NoticeShowsForTwoSecondsThenClosesThePanels)
{
    unlock->VideoNotAvailableNotice();
    EXPECT_TRUE(notice->activeSelf());
    step(110); // 1.83 s
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(panel1->activeSelf());
    // That makes 125 frames, about 2.08 s at the same rate, just past the notice's two seconds.
    step(15);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(panel1->activeSelf());
    EXPECT_FALSE(panel2->activeSelf());
}

TEST_F(AdsTest, VideoAtStartShowsAReadyVideoOnceOrSaysThereIsNone)
{
    struct Case {
        bool ready;
        Calls calls;
        bool logsNone;
    };
    const Case cases[] = {
        {true,
         {"rewarded: initialize(game-2, testMode=false)", "rewarded: isReady() -> true", "rewarded: show()"},
         false},
        {false, {"rewarded: initialize(game-2, testMode=false)", "rewarded: isReady() -> false"}, true},
    };
    for (const Case& c : cases) {
        // The calls are compared whole, so each case takes a newly scripted SDK and points sdk at
        // it.
        sdk = &ads::useScriptedAds();
        sdk->setVideoReady(c.ready);
        logLines.clear();
        engine.world().createObject("VideoAtStart").addComponent<videoAdAtStart>();
        // More frames than a single start needs, so a component that asked again later would add
        // calls to the list.
        step(3);
        EXPECT_EQ(sdk->calls(), c.calls) << "ready " << c.ready;
        EXPECT_EQ(logged("add not load"), c.logsNone) << "ready " << c.ready;
    }
}

} // namespace
} // namespace services::testing
