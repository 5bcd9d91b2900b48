/*
 * Checks the scripted SDKs through the same ads::bannerSdk() and ads::rewardedSdk() calls that
 * game code uses. Each test acts as the game on one side and drives adverts through sdk on the
 * other, then runs a frame to have the posted events delivered. The expectations placed before
 * frame() matter as much as those after it, since they show what must not have happened yet.
 */
#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "platform/ads/scripted_ads.h"
#include "platform/core/engine.h"

namespace {

// Installs the module into a fresh engine before switching to the scripted SDKs, and puts the
// house adverts back afterwards so the choice does not carry over to other tests. The tests rely
// on starting with an empty log and view numbers from 1.
struct ScriptedAdsTest : ::testing::Test {
    core::Engine engine;
    ads::ScriptedAds* sdk = nullptr;
    void SetUp() override
    {
        ads::install(engine);
        sdk = &ads::useScriptedAds();
    }
    void TearDown() override { ads::useHouseAds(); }
    void frame() { engine.frame(1.0f / 60); }
};

// What the truck game's advert service does: initialise, banner, interstitial, show on a later screen.
TEST_F(ScriptedAdsTest, CallLogMatchesWhatTheCallerDidAndEventsArriveAtTheNextFrame)
{
    ads::BannerSdk& banners = ads::bannerSdk();
    int bannerLoads = 0, closes = 0;
    banners.initialize("app-1");
    auto banner = banners.createBanner("banner-unit", ads::BannerSize::SmartBanner, ads::BannerPosition::Top);
    banner->onAdLoaded = [&] { ++bannerLoads; };
    banner->loadAd({});
    auto inter = banners.createInterstitial("inter-unit");
    inter->onAdClosed = [&] { ++closes; };
    inter->loadAd({});
    banner->show();

    sdk->fireBannerLoaded();
    EXPECT_EQ(bannerLoads, 0) << "events wait for the frame";
    frame();
    EXPECT_EQ(bannerLoads, 1);

    EXPECT_FALSE(inter->isLoaded());
    sdk->setInterstitialLoaded();
    EXPECT_TRUE(inter->isLoaded());
    inter->show();
    inter = banners.createInterstitial("inter-unit"); // dropped while on screen: must still close
    // The number is needed: 0 would now mean the second interstitial, which is not showing.
    sdk->fireInterstitialClosed(1);
    frame();
    EXPECT_EQ(closes, 1);

    ads::RewardedSdk& videos = ads::rewardedSdk();
    videos.initialize("game-1", false);
    EXPECT_FALSE(videos.isReady());

    // Steps driven by the test leave no line when they succeed, and neither do deliveries, so
    // fireBannerLoaded() and setInterstitialLoaded() are absent. The isLoaded() and isReady()
    // checks above do appear, because asking is a call too.
    EXPECT_EQ(sdk->calls(),
              (std::vector<std::string>{
                  "initialize(app-1)",
                  "createBanner(banner-unit, SmartBanner, Top) -> banner 1",
                  "banner 1: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)",
                  "createInterstitial(inter-unit) -> interstitial 1",
                  "interstitial 1: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)",
                  "banner 1: show",
                  "interstitial 1: isLoaded -> false",
                  "interstitial 1: isLoaded -> true",
                  "interstitial 1: show",
                  "createInterstitial(inter-unit) -> interstitial 2",
                  "rewarded: initialize(game-1, testMode=false)",
                  "rewarded: isReady() -> false",
              }));
}

TEST_F(ScriptedAdsTest, InterstitialShowsOnceAndOnlyWhenLoaded)
{
    auto inter = ads::bannerSdk().createInterstitial("u");
    int closes = 0;
    inter->onAdClosed = [&] { ++closes; };
    inter->show(); // not loaded: nothing on screen, so closing it is refused
    // Only writes an "is not showing" line; no event is posted for the frame to deliver.
    sdk->fireInterstitialClosed();
    frame();
    EXPECT_EQ(closes, 0);
    sdk->setInterstitialLoaded();
    inter->show();
    EXPECT_FALSE(inter->isLoaded());
    sdk->fireInterstitialClosed();
    sdk->fireInterstitialClosed(); // a second close of the same showing does nothing
    frame();
    EXPECT_EQ(closes, 1);
}

TEST_F(ScriptedAdsTest, VideoResultReachesTheHandlerOfItsShowAndNotReadyFails)
{
    ads::RewardedSdk& videos = ads::rewardedSdk();
    std::vector<ads::ShowResult> results;
    auto record = [&](ads::ShowResult r) { results.push_back(r); };
    videos.show("", record); // nothing ready
    sdk->setVideoReady(true);
    ASSERT_TRUE(videos.isReady());
    videos.show("", record);
    EXPECT_FALSE(videos.isReady()) << "a video plays once";
    // Delivers just the Failed from the first show. The second show's handler stays with the
    // playing video until finishVideo() posts its result.
    frame();
    EXPECT_EQ(results, (std::vector<ads::ShowResult>{ads::ShowResult::Failed}));
    EXPECT_TRUE(sdk->finishVideo(ads::ShowResult::Skipped));
    // The first call already ended the video, so this Finished is refused and cannot reach the
    // handler.
    EXPECT_FALSE(sdk->finishVideo(ads::ShowResult::Finished));
    frame();
    EXPECT_EQ(results, (std::vector<ads::ShowResult>{ads::ShowResult::Failed, ads::ShowResult::Skipped}));
}

TEST_F(ScriptedAdsTest, DroppedAndDestroyedViewsGetNoEvents)
{
    int loads = 0;
    {
        auto dropped = ads::bannerSdk().createBanner("u", ads::BannerSize::Banner, ads::BannerPosition::Bottom);
        dropped->onAdLoaded = [&] { ++loads; };
    }
    // The block above held the sole handle and the banner was never shown, so nothing keeps it
    // alive and the firing finds it gone.
    sdk->fireBannerLoaded(1);
    auto destroyed = ads::bannerSdk().createBanner("u", ads::BannerSize::Banner, ads::BannerPosition::Bottom);
    destroyed->onAdLoaded = [&] { ++loads; };
    // The banner is still live here, so the event is posted; it is the second check, made on
    // delivery, that stops it.
    sdk->fireBannerLoaded(2);
    destroyed->destroy(); // after the event was fired, before it is delivered
    frame();
    EXPECT_EQ(loads, 0);
    // Entry 0 is the first createBanner line, so the refused firing comes right after it.
    EXPECT_EQ(sdk->calls().at(1), "fireBannerLoaded: banner 1 (gone)");
}

} // namespace
