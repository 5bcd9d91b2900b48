// A full-screen advert over the game's own buttons: a tap on the advert's close button belongs to the
// advert, whatever frame it falls in, never to the game's button beneath it.
#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/house_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/raycast.h"
#include "platform/ui/test_support.h"

namespace {

struct AdOverUiTest : ui::testing::UiTest {
    ui::testing::Probe* probe = nullptr;
    std::shared_ptr<ads::Interstitial> interstitial;
    core::Vec2 close;

    void SetUp() override
    {
        UiTest::SetUp();
        ads::useHouseAds();
        ads::install(engine);
        ui::setScreenCover(ads::fullScreenAdvertShowing);
        close = ads::closeButtonBox(1280, 720).center();
        core::Object& controller = engine.world().createObject("Controller");
        probe = controller.addComponent<ui::testing::Probe>();
        // The game's pause button, right where the advert's close button comes.
        core::Object& pause = box("Pause", {close.x - 640, 360 - close.y}, {200, 200});
        pause.addComponent<ui::Button>()->onClick = ui::testing::actionsOn(controller, "Hit");
        tap(close);
        ASSERT_EQ(probe->calls.size(), 1u) << "the pause button sits under the close button";
        probe->calls.clear();

        interstitial = ads::bannerSdk().createInterstitial("unit");
        for (int attempt = 0; attempt < 20 && !interstitial->isLoaded(); ++attempt) {
            interstitial->loadAd({});
            for (int i = 0; i < 200 && !interstitial->isLoaded(); ++i)
                step();
        }
        ASSERT_TRUE(interstitial->isLoaded());
    }
    void TearDown() override
    {
        ui::setScreenCover(nullptr);
        interstitial.reset();
        UiTest::TearDown();
    }
};

TEST_F(AdOverUiTest, ACloseTapOnAShownAdvertClosesItOnly)
{
    interstitial->show();
    step();
    ASSERT_TRUE(ads::fullScreenAdvertShowing());
    tap(close);
    EXPECT_FALSE(ads::fullScreenAdvertShowing());
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(AdOverUiTest, ATapBegunBeforeTheAdvertShowsDoesNotReachTheButtonBelow)
{
    step({{0, close, true, false}}); // the finger is down as the advert comes up
    interstitial->show();
    step();
    step({{0, close, false, true}});
    step();
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(AdOverUiTest, ATapInTheFrameTheAdvertIsShownBelongsToTheAdvert)
{
    interstitial->show(); // shown by game code, not drawn yet
    tap(close);
    step();
    EXPECT_TRUE(probe->calls.empty());
}

} // namespace
