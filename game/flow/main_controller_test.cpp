/*
 * Drives the main menu and the splash through simulated time and checks what comes out of them:
 * scenes loaded, coins stored, links opened, a quit request and banner calls. MainMenuTest adds a
 * menu and its play button to FlowTest and steps once so that start() has run before a test body
 * begins. The splash and banner tests use FlowTest directly and create their own components. Time
 * moves on through step(), and `loaded` lists the scenes asked for so far.
 */
#include "game/flow/main_controller.h"

#include "platform/ads/ads.h"
#include "platform/ads/scripted_ads.h"

#include "game/flow/flow.h"
#include "game/flow/loading.h"
#include "game/flow/selection_controller.h"
#include "game/flow/test_support.h"
#include "platform/core/time.h"
#include "platform/device/settings.h"
#include "platform/device/url.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "services/ads/admob_ads.h"
#include "services/ads/ads.h"
#include "services/ads/parental_gate.h"

namespace game::testing {
namespace {

struct MainMenuTest : FlowTest {
    MainController* menu = nullptr;
    ui::Button* play = nullptr;

    void SetUp() override
    {
        FlowTest::SetUp();
        flow::registerTypes();
        play = engine.world().createObject("Play").addComponent<ui::Button>();
        play->interactable = false; // the menu makes it pressable when it starts
        menu = engine.world().createObject("Menu").addComponent<MainController>();
        menu->playButton = play;
        step();
    }
};

TEST_F(MainMenuTest, StartsWithPlayPressableAndItselfAsInstance)
{
    EXPECT_TRUE(play->interactable);
    EXPECT_EQ(MainController::instance.get(), menu);
}

TEST_F(MainMenuTest, PlayPressedTwiceLoadsSelectionOnceAfterOneSecond)
{
    // The click travels by operation name, so this also covers the entry in
    // MainController::describe().
    play->onClick.list.push_back({&menu->object(), "selectionMove", {}});
    play->click();
    EXPECT_FALSE(play->interactable);
    step(0.5f);
    play->click(); // disabled: does nothing
    // The clock now stands at 0.95 s, just short of the one-second wait; the next step takes it to
    // 1.05 s.
    step(0.45f);
    EXPECT_TRUE(loaded.empty()) << "too early";
    step(0.1f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Selection"}));
    // A wait started by the second press at 0.5 s would end at 1.5 s, so running on past 2.5 s
    // would reveal a second load.
    step(1.5f);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(MainMenuTest, EachCoinGrantAddsTwoThousandWithoutLimit)
{
    struct Case {
        int before;
        int grants;
        int after;
    };
    const Case cases[] = {
        {0, 1, 2000},
        {0, 3, 6000},
        {150, 2, 4150},
        {2147483000, 1, 2147483647}, // stays a balance instead of wrapping negative
    };
    for (const Case& c : cases) {
        // Each case sets its own balance, so grants don't carry over: 150 with two grants ends at
        // 4150.
        store().setInt("TotalCoins", c.before);
        for (int i = 0; i < c.grants; ++i)
            menu->CoinsAdded();
        EXPECT_EQ(store().getInt("TotalCoins"), c.after) << c.before << " + " << c.grants << " grants";
    }
}

TEST_F(MainMenuTest, StoreLinksComeFromTheBuildSettingsAndOpenOnlyPastTheParentalGate)
{
    device::useSettings(
        {{"packageId", "com.test.trucks"},
         {"store", {{"detailsPrefix", "market://details?id="}, {"otherAppPage", "https://example.com/wash"}}}});
    // Opened links and the gate's lockout are reached through static calls, not the fixture, so
    // they are cleared before use.
    device::clearOpenedUrls();
    services::ParentalGate::resetLockout();
    engine.world().createObject("Canvas").addComponent<ui::Canvas>();
    // Types the gate's own answer digit by digit. It is called after each link, as each request
    // opens the gate again. A failed ASSERT leaves this lambda only, and the test body carries on.
    auto answer = [this] {
        services::ParentalGate* gate = services::ParentalGate::instance.get();
        ASSERT_TRUE(gate && gate->isOpen());
        step(2);
        for (char digit : std::to_string(gate->answer()))
            gate->Digit(digit - '0');
    };
    menu->rateUs();
    EXPECT_TRUE(device::openedUrls().empty());
    answer();
    menu->moreGames();
    answer();
    // Puts the build's settings back so the replacements above don't reach later tests.
    device::useBuildSettings();
    EXPECT_EQ(device::openedUrls(),
              (std::vector<std::string>{"market://details?id=com.test.trucks", "https://example.com/wash"}));
}

TEST_F(MainMenuTest, ExitEndsTheApplication)
{
    EXPECT_FALSE(engine.quitRequested());
    menu->GameExit();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(FlowTest, SplashLoadsTheMainMenuAfterThreeGameSeconds)
{
    engine.world().createObject("Splash").addComponent<loading>();
    // The wait is 3 game seconds: nothing at 2.9, loaded by 3.1.
    step(2.9f);
    EXPECT_TRUE(loaded.empty());
    step(0.2f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainMenu"}));
}

TEST_F(FlowTest, SplashWaitsInGameTime)
{
    engine.world().createObject("Splash").addComponent<loading>();
    core::time().timeScale = 0.5f;
    // At half speed 5.5 real seconds make 2.75 game seconds; 0.6 more brings 3.05.
    step(5.5f);
    EXPECT_TRUE(loaded.empty()) << "half speed: 3 game seconds take 6 real ones";
    step(0.6f);
    core::time().timeScale = 1;
    EXPECT_EQ(loaded, (std::vector<std::string>{"MainMenu"}));
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// Both screens ask the surviving advert service for the banner before their first frame.
TEST_F(FlowTest, MenuAndSelectionShowTheBannerWhenTheServiceExists)
{
    ads::install(engine);
    ads::ScriptedAds& sdk = ads::useScriptedAds();
    services::registerAdsTypes();
    engine.world().createObject("AdmobAds").addComponent<services::AdmobAds>();
    step();
    // Drops the calls made while the service started, leaving just what the two screens ask for.
    sdk.clearCalls();

    engine.world().createObject("Menu").addComponent<MainController>();
    engine.world().createObject("Selection").addComponent<SelectionController>();
    step();
    // One show for each screen, both for banner 1: the second screen reuses the banner.
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"banner 1: show", "banner 1: show"}));
    ads::useHouseAds();
}

} // namespace
} // namespace game::testing
