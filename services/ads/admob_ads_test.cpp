/*
 * Checks AdmobAds and AdScript by comparing the exact list of calls they make on a recording
 * advert SDK. The AdsTest fixture supplies the engine, that SDK and the captured log, and a test
 * clears the list before the part it wants to observe. Numbers such as "banner 1" are given in
 * order of creation, so they also tell whether a view was reused or replaced. One test swaps in an
 * SDK that throws, to see which failures are swallowed and which are logged.
 */
#include "services/ads/admob_ads.h"

#include <stdexcept>

#include "services/ads/ad_script.h"
#include "services/ads/family_rules.h"
#include "services/ads/test_support.h"

namespace services::testing {
namespace {

using Calls = std::vector<std::string>;

// What awake and start together must produce, in this order. There is no show entry: the banner is
// loaded at once but stays hidden until a screen calls ShowBannerAd.
const Calls kStartCalls = {
    "initialize(app-1)",
    "createBanner(banner-1, SmartBanner, Top) -> banner 1",
    "banner 1: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)",
    "createInterstitial(inter-1) -> interstitial 1",
    "interstitial 1: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)",
};

struct AdmobAdsTest : AdsTest {
    AdmobAds* first = nullptr;

    void SetUp() override
    {
        AdsTest::SetUp();
        // Placed under another object in the scene: the service must lift itself to the root to survive.
        core::Object& holder = engine.world().createObject("Splash");
        first = engine.world().createObject("AdmobAds", &holder).addComponent<AdmobAds>();
        // Runs awake and start, so every test begins with the start calls already recorded.
        step();
    }
};

TEST_F(AdmobAdsTest, FirstInstanceBecomesARootThatSurvivesWithOneBannerAndOneInterstitial)
{
    EXPECT_EQ(sdk->calls(), kStartCalls);
    EXPECT_EQ(AdmobAds::Instance.get(), first);
    EXPECT_EQ(first->object().parent(), nullptr);
    EXPECT_TRUE(first->object().keptAcrossScenes());
}

TEST_F(AdmobAdsTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsAdverts)
{
    // From here on, a recorded call can come only from the copy or from the first service reacting
    // to it.
    sdk->clearCalls();
    core::Object& copy = engine.world().createObject("AdmobAds");
    core::Ref<core::Object> copyRef(&copy);
    copy.addComponent<AdmobAds>();
    // The copy asks for its destruction in awake but still gets its start, where the Instance
    // check stops it before it reaches the SDK. The Ref then reads as empty once the object is
    // gone.
    step(2);

    EXPECT_FALSE(copyRef);
    EXPECT_EQ(AdmobAds::Instance.get(), first);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(sdk->calls().empty()) << "the copy must not touch the SDK: " << sdk->calls().front();
    EXPECT_EQ(sdk->bannerCount(), 1);
    EXPECT_EQ(sdk->interstitialCount(), 1);
}

TEST_F(AdmobAdsTest, SurvivesASceneLoad)
{
    // This loader accepts any scene name and adds nothing, so what exists after the load is what
    // survived it. "Menu thing" is the counter-check: it must vanish, or the load cleared nothing.
    engine.setSceneLoader({[](const std::string&) { return true; }, [](core::World&, const std::string&) {}});
    engine.world().createObject("Menu thing");
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    EXPECT_EQ(AdmobAds::Instance.get(), first);
    EXPECT_EQ(engine.world().find("Menu thing"), nullptr);
}

TEST_F(AdmobAdsTest, ShowBannerShowsTheOneViewAndRemoveBannerTakesItDown)
{
    sdk->clearCalls();
    first->ShowBannerAd();
    // The second call reaches the SDK too, because ShowBannerAd clears bannerUp_ before
    // refreshing. Without that, refreshBanner would find nothing changed and return.
    first->ShowBannerAd();
    EXPECT_TRUE(sdk->bannerShown());
    first->RemoveBannerAd();
    EXPECT_EQ(sdk->calls(), (Calls{"banner 1: show", "banner 1: show", "banner 1: hide"}));
    EXPECT_FALSE(sdk->bannerShown());
}

// One advert placement on a screen: the banner gives way to a cover and comes back after it; it stays
// on the next screens (laid out below it) until something takes it down.
TEST_F(AdmobAdsTest, BannerGivesWayToCoversAndStaysAcrossScreensUntilRemoved)
{
    engine.setSceneLoader({[](const std::string&) { return true; }, [](core::World&, const std::string&) {}});
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    first->ShowBannerAd();
    EXPECT_TRUE(sdk->bannerShown());
    // Opening a cover does not move the banner by itself; refreshBanner has to be called after
    // each change. The screen's wish stays recorded in bannerWanted_ meanwhile, which is why the
    // banner can come back.
    coverOpened();
    first->refreshBanner();
    EXPECT_FALSE(sdk->bannerShown());
    coverClosed();
    first->refreshBanner();
    EXPECT_TRUE(sdk->bannerShown());
    ASSERT_TRUE(engine.loadSceneNow("TruckAssembling"));
    step();
    EXPECT_TRUE(sdk->bannerShown());
    // Removing the banner clears the wish. After the cover has closed, wanted and bannerUp_ are
    // both false, so refreshBanner returns without a call.
    first->RemoveBannerAd();
    EXPECT_FALSE(sdk->bannerShown());
    coverOpened();
    coverClosed();
    first->refreshBanner();
    EXPECT_FALSE(sdk->bannerShown()) << "a cover closing brings back only a banner that was wanted";
}

// Each call replaces the interstitial, whether or not one was shown. The first ask after a start comes
// before the child has played: nothing is shown then.
TEST_F(AdmobAdsTest, InterstitialShowsOnlyWhenLoadedAndIsAlwaysRequestedAgain)
{
    sdk->clearCalls();
    sdk->setInterstitialLoaded(1);
    // The list has no isLoaded entry because the family rules are asked first and refuse. An
    // isLoaded entry in the later lists therefore tells that the rules let the ask through.
    first->showInterStetialAds(); // loaded, but the child has not played yet
    EXPECT_EQ(
        sdk->calls(),
        (Calls{"createInterstitial(inter-1) -> interstitial 2",
               "interstitial 2: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)"}));
    EXPECT_TRUE(logged("the child has not played yet"));

    sdk->clearCalls();
    // The refusal is used up, so this call gets as far as isLoaded. Interstitial 2 is replaced by
    // 3 although it was never shown.
    first->showInterStetialAds(); // still loading
    EXPECT_EQ(
        sdk->calls(),
        (Calls{"interstitial 2: isLoaded -> false", "createInterstitial(inter-1) -> interstitial 3",
               "interstitial 3: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)"}));

    sdk->clearCalls();
    // Only number 3 is still held by the service, so that is the one to mark as loaded.
    sdk->setInterstitialLoaded(3);
    first->showInterStetialAds();
    EXPECT_EQ(
        sdk->calls(),
        (Calls{"interstitial 3: isLoaded -> true", "interstitial 3: show",
               "createInterstitial(inter-1) -> interstitial 4",
               "interstitial 4: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)"}));
    EXPECT_EQ(sdk->interstitialCount(), 4);

    // Under a cover (a big advert on this screen) nothing more is shown.
    sdk->clearCalls();
    // Number 4 is loaded and the first refusal is long past, which leaves the cover as the reason
    // for not showing it. The replacement is requested all the same.
    sdk->setInterstitialLoaded(4);
    coverOpened();
    first->showInterStetialAds();
    coverClosed();
    EXPECT_EQ(
        sdk->calls(),
        (Calls{"createInterstitial(inter-1) -> interstitial 5",
               "interstitial 5: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)"}));
}

// An SDK whose calls throw, to see what the service swallows and what it logs.
struct ThrowingBanner : ads::BannerView {
    // Loading and hiding succeed, so the service starts normally and the failure appears only when
    // the banner is shown.
    void loadAd(const ads::AdRequest&) override {}
    void show() override { throw std::runtime_error("banner show failed"); }
    void hide() override {}
    void destroy() override {}
};
struct ThrowingInterstitial : ads::Interstitial {
    void loadAd(const ads::AdRequest&) override {}
    // Throws while the condition in showInterStetialAds is being evaluated, before show or a new
    // request can be reached.
    bool isLoaded() const override { throw std::runtime_error("interstitial state unknown"); }
    void show() override {}
    void destroy() override {}
};
// Counts the interstitials created, which tells whether a request was made after the throw.
struct ThrowingSdk : ads::BannerSdk {
    int interstitials = 0;
    void initialize(const std::string&) override {}
    std::shared_ptr<ads::BannerView> createBanner(const std::string&, ads::BannerSize, ads::BannerPosition) override
    {
        return std::make_shared<ThrowingBanner>();
    }
    std::shared_ptr<ads::Interstitial> createInterstitial(const std::string&) override
    {
        ++interstitials;
        return std::make_shared<ThrowingInterstitial>();
    }
    void update(double) override {}
};
// useSdks takes a rewarded SDK along with the banner one; this one just reports that no video is
// ready.
struct NoVideos : ads::RewardedSdk {
    void initialize(const std::string&, bool) override {}
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&, ads::ShowResultHandler) override {}
    void update(double) override {}
};

TEST(AdmobAdsFailures, BannerFailuresAreSilentAndInterstitialFailuresAreLogged)
{
    core::Engine engine;
    services::registerAdsTypes();
    ads::install(engine);
    auto owned = std::make_unique<ThrowingSdk>();
    // Ownership moves to the advert platform in the next call, so a plain pointer is kept for
    // reading the counter. It is read before useHouseAds replaces the SDK.
    ThrowingSdk* throwing = owned.get();
    ads::useSdks(std::move(owned), std::make_unique<NoVideos>());
    std::vector<std::string> lines;
    core::setLogSink([&lines](std::string_view l) { lines.emplace_back(l); });

    auto* service = engine.world().createObject("AdmobAds").addComponent<AdmobAds>();
    engine.frame(1.0f / 60);
    // Starts the rules afresh and uses up the first refusal. Otherwise showInterStetialAds would
    // stop at the rules and never reach the isLoaded that throws.
    services::resetFamilyRules();
    services::interstitialAllowed(); // the child has played
    lines.clear();
    service->ShowBannerAd();
    EXPECT_TRUE(lines.empty()) << lines.front();

    service->showInterStetialAds();
    // The sink refers to the local lines, so it is removed before the ASSERT, which can leave the
    // function early.
    core::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "interstitial state unknown");
    // The one interstitial counted is the one that start requested.
    EXPECT_EQ(throwing->interstitials, 1) << "a throw stops the call before the new request";
    ads::useHouseAds();
}

TEST_F(AdsTest, AdScriptShowsItsBannerAtOnceAndAgainWhenItLoads)
{
    auto* script = engine.world().createObject("AdScript").addComponent<AdScript>();
    step();
    EXPECT_EQ(AdScript::instance.get(), script);
    EXPECT_TRUE(script->object().keptAcrossScenes());
    EXPECT_EQ(
        sdk->calls(),
        (Calls{"initialize(app-2)", "createBanner(banner-2, SmartBanner, Top) -> banner 1",
               "banner 1: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)",
               "banner 1: show", "createInterstitial(inter-2) -> interstitial 1",
               "interstitial 1: loadAd(0 keywords, 0 test devices, child-directed, under age of consent, rating G)"}));
    // The fifth and sixth calls above create and load the interstitial, yet no isLoaded follows:
    // the rules refused before the SDK was asked.
    EXPECT_TRUE(logged("the child has not played yet")) << "the interstitial right at the start is held back";
    sdk->clearCalls();
    sdk->fireBannerLoaded();
    step();
    EXPECT_TRUE(logged("HandleAdLoaded event received"));
    EXPECT_EQ(sdk->calls(), (Calls{"banner 1: show"}));

    sdk->clearCalls();
    sdk->setInterstitialLoaded();
    // This is the second ask, so the rules allow it. Unlike AdmobAds, AdScript requests no
    // replacement after showing.
    script->showInterstitialAd();
    EXPECT_EQ(sdk->calls(), (Calls{"interstitial 1: isLoaded -> true", "interstitial 1: show"}));
    EXPECT_TRUE(logged("SHOW AD XXX"));
}

TEST_F(AdsTest, AdScriptCloseRemovesItsObjectAndItsBanner)
{
    auto* script = engine.world().createObject("AdScript").addComponent<AdScript>();
    core::Ref<core::Object> holder(&script->object());
    step();
    script->AdsClose();
    // Destruction is carried out during the step, so the object and its banner are checked only
    // after it.
    step();
    EXPECT_FALSE(holder);
    EXPECT_FALSE(sdk->bannerShown());
    // A banner event after the close reaches nobody.
    sdk->fireBannerLoaded();
    step();
    EXPECT_FALSE(logged("HandleAdLoaded event received"));
}

} // namespace
} // namespace services::testing
