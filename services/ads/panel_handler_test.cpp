// Pop-up panels: spin-and-grow open, close once however often pressed, slides that come back to each
// object's own place, names outside the table, and the rating link behind the gate.
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "services/ads/feed_test_support.h"
#include "services/ads/panel_handler.h"

namespace services::testing {
namespace {

// Starts each test with a closed panel that has an image to fade and a first child to spin,
// reachable by the name "Moregame".
struct PanelTest : FeedTest {
    PanelHandler* handler = nullptr;
    core::Object* panel = nullptr;
    core::Object* body = nullptr;

    void SetUp() override
    {
        FeedTest::SetUp();
        handler = make("Panels").addComponent<PanelHandler>();
        panel = &make("MorePanel");
        panel->addComponent<ui::Image>();
        body = &make("Body", panel);
        panel->setActive(false);
        handler->moregamePanel = panel;
        step();
    }

    // Converts to frames at 60 a second; adding a half before the cast rounds to the nearest, so
    // 0.35 s is 21 frames.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(PanelTest, ShowPanelSpinsTheBodyInAlsoWhilePausedAndIgnoresASecondShow)
{
    // With game time stopped, only tweens on real time can move.
    core::time().timeScale = 0;
    handler->ShowPanel("Moregame");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(body->transform().localScale().x, 0);
    seconds(0.2f);
    handler->ShowPanel("Moregame"); // already open: no restart from zero
    // Half of the 0.4 s has passed, so the scale is near 0.5; a restart would have put it back to
    // 0.
    EXPECT_GT(body->transform().localScale().x, 0.3f);
    seconds(0.3f);
    EXPECT_NEAR(body->transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(panel->getComponent<ui::Image>()->rendererAlpha(), 1, 1e-4);
    core::time().timeScale = 1;
}

TEST_F(PanelTest, HidePanelPressedTwiceActsOnce)
{
    handler->ShowPanel("Moregame");
    seconds(0.5f);
    handler->HidePanel("Moregame");
    seconds(0.1f);
    handler->HidePanel("Moregame");
    // The first close ends at 0.4 s and the check comes at 0.45 s. A close restarted by the second
    // press would run to 0.5 s and leave the panel active.
    seconds(0.35f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(body->transform().localScale().x, 0, 1e-4);
}

TEST_F(PanelTest, NamesOutsideTheTableAreLoggedAndIgnored)
{
    handler->ShowPanel("Shop");
    // Names are matched with their case, so this one selects nothing.
    handler->HidePanel("moregame");
    EXPECT_TRUE(logged("no panel named \"Shop\""));
    EXPECT_TRUE(logged("no panel named \"moregame\""));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PanelTest, OverlappingSlidesPutEachObjectBackAtItsOwnPlace)
{
    core::Object& a = make("A");
    core::Object& b = make("B");
    a.transform().setPosition({1, 2, 0});
    b.transform().setPosition({-3, 4, 0});
    handler->HideObj(a, "y", tween::Ease::linear, 10, 0.5f);
    seconds(0.2f);
    // Starts while a is still on its way, so two resting places are stored together; a single
    // shared record would send one object to the other's place.
    handler->HideObj(b, "x", tween::Ease::linear, -10, 0.5f);
    seconds(0.6f);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_NEAR(a.transform().position().y, 2, 1e-4);
    EXPECT_NEAR(b.transform().position().x, -3, 1e-4);

    handler->ShowObj(a, "y", tween::Ease::linear, 10, 0.5f);
    step(2);
    EXPECT_TRUE(a.activeSelf());
    // At most two of the 30 frames have run: 10 minus 8 times 2/30 is about 9.5.
    EXPECT_GT(a.transform().position().y, 9);
    seconds(0.5f);
    EXPECT_NEAR(a.transform().position().y, 2, 1e-4);
}

TEST_F(PanelTest, RateUsOpensTheStorePageOnlyAfterTheGate)
{
    auto* rate = make("Rate").addComponent<RateUsControl>();
    rate->bundleIdentifier = "com.example.kit";
    step();
    EXPECT_EQ(rate->storeUrl(), "market://details?id=com.example.kit");
    rate->RateUs();
    EXPECT_TRUE(device::openedUrls().empty());
    passGate();
    ASSERT_EQ(device::openedUrls().size(), 1u);
    EXPECT_EQ(device::openedUrls()[0], "market://details?id=com.example.kit");
}

} // namespace
} // namespace services::testing
