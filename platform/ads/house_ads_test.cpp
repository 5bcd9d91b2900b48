/*
 * Drives the house-ad SDKs by hand, passing 1/60 s steps to update() instead of waiting on a
 * clock, so latency, fill and countdown are checked to the frame. The first tests use a banner SDK
 * alone; the HouseViewTest ones join both SDKs to a view and press its close button at 1280 x 720.
 * Calls that cause an event are followed by another update before the event is expected, since
 * handlers run inside update(). The last test captures a headless display and compares pixels with
 * the layout boxes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ads/ads.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/house_layout.h"
#include "platform/ads/house_view.h"
#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/sprite.h"

namespace {

constexpr double kFrame = 1.0 / 60;

ads::HouseAdConfig config(double latency, double fill, std::uint64_t seed = 1)
{
    // Starting from the settings keeps real creative names, so checks that an advert is on screen
    // can look for a non-empty creative. Timing, fill and seed are then replaced, so the results
    // do not hang on the settings' values for them.
    ads::HouseAdConfig c = ads::HouseAdConfig::fromSettings(); // the shipped creatives and captions
    c.latencySeconds = latency;
    c.fillRate = fill;
    c.seed = seed;
    c.videoSeconds = 3;
    return c;
}

// Loads `count` interstitials one after another; returns which of them filled.
std::string fills(ads::HouseBannerSdk& sdk, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The handle is dropped at the end of each round. The SDK holds it weakly, so 2000 loads
        // do not leave 2000 live interstitials behind.
        auto inter = sdk.createInterstitial("u");
        inter->loadAd({});
        // With zero latency a zero-second update is enough to finish the load, filled or not.
        sdk.update(0);
        out += inter->isLoaded() ? '1' : '0';
    }
    return out;
}

TEST(HouseAds, FillRateHoldsOverManyLoadsAndIsTheSameForTheSameSeed)
{
    for (double rate : {0.0, 0.3, 0.85, 1.0}) {
        ads::HouseBannerSdk sdk(config(0, rate));
        const std::string got = fills(sdk, 2000);
        const double ratio = static_cast<double>(std::count(got.begin(), got.end(), '1')) / 2000.0;
        // At rate 0.3 the ratio of 2000 independent draws has a standard deviation of about
        // sqrt(0.3 * 0.7 / 2000) = 0.010, so 0.035 allows over three of them. The seed is fixed,
        // so the outcome does not vary between runs.
        EXPECT_NEAR(ratio, rate, 0.035) << "fill rate " << rate;
    }
    // Each SDK has its own generator, so running a to the end first does not disturb b.
    ads::HouseBannerSdk a(config(0, 0.5, 42)), b(config(0, 0.5, 42)), other(config(0, 0.5, 43));
    const std::string first = fills(a, 64);
    EXPECT_EQ(first, fills(b, 64));
    EXPECT_NE(first, fills(other, 64));
}

TEST(HouseAds, LoadedEventArrivesAfterTheLatencyInFramesNotBefore)
{
    ads::HouseBannerSdk sdk(config(0.5, 1));
    auto banner = sdk.createBanner("u", ads::BannerSize::SmartBanner, ads::BannerPosition::Top);
    int loads = 0;
    banner->onAdLoaded = [&] { ++loads; };
    banner->show(); // shown before loaded: appears when the advert arrives
    banner->loadAd({});
    // A zero-second update uses up none of the latency, so the count below still starts from the
    // full 0.5 s.
    sdk.update(0);
    // 0.5 s is 30 frames of 1/60 s; after 29 about 0.017 s is left, so neither the event nor the
    // banner may appear yet.
    for (int frame = 1; frame <= 29; ++frame) {
        sdk.update(kFrame);
        ASSERT_EQ(loads, 0) << "loaded at frame " << frame << ", before 0.5 s";
        ASSERT_TRUE(sdk.bannersOnScreen().empty());
    }
    // The 30th frame finishes the load and delivers its event in the same update. The one after it
    // is slack for rounding.
    sdk.update(kFrame);
    sdk.update(kFrame);
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(sdk.bannersOnScreen().size(), 1u);
    EXPECT_FALSE(sdk.bannersOnScreen()[0].creative.empty());
    for (int i = 0; i < 120; ++i)
        sdk.update(kFrame);
    EXPECT_EQ(loads, 1) << "one load, one event";
    banner->hide();
    EXPECT_TRUE(sdk.bannersOnScreen().empty());
}

TEST(HouseAds, NoFillNeverRaisesLoadedAndAnInterstitialOnlyShowsWhenLoaded)
{
    ads::HouseBannerSdk sdk(config(0.1, 0));
    auto banner = sdk.createBanner("u", ads::BannerSize::SmartBanner, ads::BannerPosition::Top);
    int loads = 0;
    banner->onAdLoaded = [&] { ++loads; };
    banner->loadAd({});
    auto inter = sdk.createInterstitial("u");
    inter->loadAd({});
    // 60 frames make one second, ten times the 0.1 s latency, so the request has been decided and
    // is not just still waiting.
    for (int i = 0; i < 60; ++i)
        sdk.update(kFrame);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(inter->isLoaded());
    inter->show();
    EXPECT_TRUE(sdk.interstitialOnScreen().empty());
}

// Joins both SDKs to one view. The view is built from references to them, so it is declared last:
// members are constructed in order and destroyed in reverse.
struct HouseViewTest : ::testing::Test {
    ads::HouseBannerSdk banners{config(0.2, 1)};
    ads::HouseRewardedSdk videos{config(0.2, 1)};
    ads::HouseAdView view{banners, videos};
    void run(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame: 0.25 s gives 15.5, cut to 15, and run(kFrame)
        // gives 1. A plain cast could lose a frame when the product lands just under a whole
        // number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            banners.update(kFrame);
            videos.update(kFrame);
        }
    }
    core::Vec2 closeButton() const { return ads::closeButtonBox(1280, 720).center(); }
};

TEST_F(HouseViewTest, InterstitialShowThenCloseButtonGivesTheClosedEvent)
{
    auto inter = banners.createInterstitial("u");
    int closes = 0;
    inter->onAdClosed = [&] { ++closes; };
    inter->loadAd({});
    // 15 frames cover the fixture's latency of 0.2 s, which is 12 frames.
    run(0.25);
    ASSERT_TRUE(inter->isLoaded());
    inter->show();
    // The counter is attached to the first interstitial and not to this one, so the single close
    // counted below proves that the replaced advert still reports to its own handler.
    inter = banners.createInterstitial("u"); // the caller replaces it at once, as the game's service does
    EXPECT_FALSE(banners.interstitialOnScreen().empty()) << "replacing the handle must not end the advert";
    EXPECT_FALSE(view.tap({640, 360})) << "a tap on the picture does not close it";
    EXPECT_FALSE(banners.interstitialOnScreen().empty());
    EXPECT_TRUE(view.tap(closeButton()));
    EXPECT_TRUE(banners.interstitialOnScreen().empty());
    EXPECT_EQ(closes, 0) << "the event waits for the frame";
    run(kFrame);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(view.tap(closeButton())) << "nothing left to close";
}

TEST_F(HouseViewTest, RewardedVideoCountsDownThenFinishesAndCloseBeforeTheEndSkips)
{
    std::vector<ads::ShowResult> results;
    auto record = [&](ads::ShowResult r) { results.push_back(r); };
    EXPECT_FALSE(videos.isReady());
    videos.initialize("game", false);
    // Asking too early is answered with Failed, but through update() like any other result, which
    // is why it comes first in the list checked below.
    videos.show("", record); // still loading
    run(0.25);
    ASSERT_TRUE(videos.isReady());

    videos.show("", record);
    EXPECT_FALSE(videos.isReady());
    run(1);
    // One second of the 3 s video has gone; the 0.02 tolerance is a little over one frame.
    EXPECT_NEAR(videos.videoSecondsLeft(), 2, 0.02);
    EXPECT_TRUE(view.tap(closeButton())); // skip
    run(kFrame);
    EXPECT_EQ(results, (std::vector<ads::ShowResult>{ads::ShowResult::Failed, ads::ShowResult::Skipped}));

    // No call from the test starts this load: the SDK has to begin the next one by itself after a
    // video is closed.
    run(0.25); // the next video loads
    ASSERT_TRUE(videos.isReady());
    results.clear();
    videos.show("", record);
    // 174 frames leave about 0.1 s of the 3 s. The 12 frames of run(0.2) then cross the end, and
    // the time left must stop at exactly 0 instead of going negative.
    run(2.9);
    EXPECT_GT(videos.videoSecondsLeft(), 0);
    run(0.2);
    EXPECT_EQ(videos.videoSecondsLeft(), 0);
    EXPECT_TRUE(videos.videoOnScreen()) << "the end card waits for the close button";
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(view.tap(closeButton()));
    run(kFrame);
    EXPECT_EQ(results, (std::vector<ads::ShowResult>{ads::ShowResult::Finished}));
    EXPECT_FALSE(videos.videoOnScreen());
}

// A stand-in for the game under the adverts: the menu background across the screen.
struct Backdrop : render::Drawable {
    // Registering is what gets draw() called when a frame is captured; the test makes no direct
    // call to it.
    Backdrop() { registerDrawable(); }
    void draw(render::DrawList& list) override
    {
        render::SpriteRef bg = render::sprites().get("bg_menu");
        // Without the sprite nothing is drawn, and the colour checks still apply to whatever is
        // behind the adverts.
        if (!bg)
            return;
        render::Quad q;
        q.sprite = bg;
        q.space = render::Space::Screen;
        q.corners[0] = {0, 720};
        q.corners[1] = {1280, 720};
        q.corners[2] = {1280, 0};
        q.corners[3] = {0, 0};
        list.quad({0, 0, 0}, q);
    }
};

// The adverts as a child sees them, drawn headless. With TY_ADS_SCREENSHOTS=<folder> the frames are also
// written there as PNG.
TEST_F(HouseViewTest, BannerAndInterstitialAreDrawnWhereTheyAreTapped)
{
    // The size has to match the 1280 x 720 passed to bannerBox() and closeButtonBox(), or the
    // sampled pixels would miss the boxes.
    render::Display display({.width = 1280, .height = 720, .headless = true});
    Backdrop backdrop;
    const char* folder = std::getenv("TY_ADS_SCREENSHOTS");
    auto banner = banners.createBanner("u", ads::BannerSize::SmartBanner, ads::BannerPosition::Top);
    banner->loadAd({});
    banner->show();
    run(0.25);
    render::Capture shot = render::captureFrame();
    ASSERT_TRUE(shot);
    const ads::PixelBox strip = ads::bannerBox(ads::BannerSize::SmartBanner, ads::BannerPosition::Top, 1280, 720);
    // The strip starts at the top edge, so half its height is a row inside it; x = 8 samples close
    // to its left end.
    const render::Rgba stripEdge = shot.pixel(8, static_cast<int>(strip.height / 2));
    EXPECT_GT(stripEdge.r, 200);
    EXPECT_GT(stripEdge.g, 170);
    EXPECT_LT(stripEdge.b, 120) << "the banner's yellow strip";
    const render::Rgba below = shot.pixel(640, 400);
    EXPECT_FALSE(below.r > 200 && below.g > 170 && below.b < 120) << "the strip stays at the top";
    if (folder) {
        EXPECT_TRUE(render::screenshot(std::string(folder) + "/ads-banner.png"));
    }

    auto inter = banners.createInterstitial("u");
    inter->loadAd({});
    run(0.25);
    inter->show();
    shot = render::captureFrame();
    // The same point the tap tests press, so a button drawn away from its tap area fails here.
    const core::Vec2 c = closeButton();
    const render::Rgba close = shot.pixel(static_cast<int>(c.x) - 20, static_cast<int>(c.y));
    EXPECT_GT(close.r, 180);
    EXPECT_LT(close.g, 140) << "the red close button sits where a tap closes";
    const render::Rgba corner = shot.pixel(10, 700);
    EXPECT_LT(corner.r, 60);
    EXPECT_GT(corner.b, 60) << "the dark blue backdrop covers the game";
    if (folder) {
        EXPECT_TRUE(render::screenshot(std::string(folder) + "/ads-interstitial.png"));
    }

    videos.initialize("game", true);
    run(0.25);
    videos.show();
    run(1);
    if (folder) {
        EXPECT_TRUE(render::screenshot(std::string(folder) + "/ads-video.png"));
    }
}

} // namespace
