// The scene hand-over: loading panel, 2 real seconds, the big advert until closed, then the scene; no
// advert before the child has played; and the scene still loading whatever part of the chain is missing.
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "services/ads/big_ad_panel.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_test_support.h"
#include "services/ads/scene_transitions.h"

namespace services::testing {
namespace {

struct HandOverTest : FeedTest {
    std::vector<std::string> loaded;
    LoadSceneControl* control = nullptr;
    core::Object* loadPanel = nullptr;
    core::Object* bigAd = nullptr;

    void SetUp() override
    {
        FeedTest::SetUp();
        engine.setSceneLoader({[](const std::string& name) { return name != "Missing"; },
                               [this](core::World&, const std::string& name) { loaded.push_back(name); }});
        notePlayed(); // the advert path is open; the test of the first hand-over of a run resets it
    }

    void makeScene(bool withPanel, bool withManager = true)
    {
        engine.world().beginBatch();
        if (withManager)
            root("AdMobManager").addComponent<AdMobManager>();
        core::Object& controls = make("Controls");
        control = controls.addComponent<LoadSceneControl>();
        control->delayTime = 0.5f;
        loadPanel = &make("LoadPanel");
        loadPanel->setActive(false);
        control->loadPanel = loadPanel;
        if (withPanel) {
            bigAd = &make("AdPanelpBignew");
            auto* panelControl = bigAd->addComponent<AdPanelControl>();
            panelControl->loadCtrl = control;
            control->adPanelCtrl = panelControl;
            bigAd->setActive(false);
        }
        engine.world().endBatch();
        step();
    }

    void TearDown() override
    {
        core::time().timeScale = 1;
        FeedTest::TearDown();
    }
};

TEST_F(HandOverTest, WithoutAnAdvertPanelTheSceneLoadsAfterTheDelay)
{
    makeScene(false);
    control->LoadScene("menu");
    EXPECT_TRUE(logged("showing load Panel 2"));
    step(25);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(loadPanel->activeSelf());
    step(10);
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});
}

TEST_F(HandOverTest, AdvertPathWaitsTwoRealSecondsEvenWhenPausedThenShowsThePanelUntilClosed)
{
    makeScene(true);
    core::time().timeScale = 0;
    control->LoadScene("menu");
    EXPECT_TRUE(loadPanel->activeSelf());
    EXPECT_TRUE(logged("Interstetial is calleedddddddddvvvvvvvvvvvvvvv"));
    step(115);
    EXPECT_TRUE(loadPanel->activeSelf());
    step(10);
    EXPECT_FALSE(loadPanel->activeSelf());
    EXPECT_TRUE(bigAd->activeSelf());
    step(600);
    EXPECT_TRUE(loaded.empty()) << "the advert waits for the player";
    core::time().timeScale = 1;
    bigAd->getComponent<AdPanelControl>()->CloseAndLoadScene();
    step(35);
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});
}

TEST_F(HandOverTest, BeforeTheChildHasPlayedOnlyTheLoadingPanelShowsAndTheSceneLoads)
{
    resetFamilyRules();
    makeScene(true);
    control->LoadScene("menu");
    EXPECT_TRUE(loadPanel->activeSelf());
    EXPECT_TRUE(logged("Big advert not shown: the child has not played yet"));
    EXPECT_FALSE(logged("Interstetial"));
    step(25);
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(loadPanel->activeSelf()) << "the loading panel stays up until the scene changes";
    EXPECT_FALSE(bigAd->activeSelf());
    step(10); // the load takes the scene's objects away
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});

    // Once an activity is finished, the next hand-over shows the advert.
    loaded.clear();
    resetWorld();
    notePlayed();
    makeScene(true);
    control->LoadScene("menu");
    step(125);
    EXPECT_TRUE(bigAd->activeSelf());
    EXPECT_TRUE(loaded.empty());
}

TEST_F(HandOverTest, ClosingTwiceOrAskingAgainLoadsOnceTheLatestScene)
{
    makeScene(true);
    control->LoadScene("L1");
    control->LoadScene("L2"); // a second button during the pause: the same hand-over, a new target
    EXPECT_TRUE(logged("already leaving for \"L1\", now for \"L2\""));
    step(125);
    auto* panel = bigAd->getComponent<AdPanelControl>();
    EXPECT_EQ(control->stage(), LoadSceneControl::Stage::Advert);
    panel->CloseAndLoadScene();
    panel->CloseAndLoadScene();
    step(35);
    EXPECT_EQ(loaded, std::vector<std::string>{"L2"});
}

TEST_F(HandOverTest, MissingLinksOfTheChainStillLoadTheScene)
{
    // No advert manager at all.
    makeScene(true, false);
    control->LoadScene("menu");
    step(35);
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});

    // The advert panel goes away during the pause.
    loaded.clear();
    resetWorld();
    makeScene(true);
    control->LoadScene("L1");
    core::destroy(*bigAd);
    step(125 + 35);
    EXPECT_EQ(loaded, std::vector<std::string>{"L1"});

    // The manager goes before it calls back: the control stops waiting a second after the pause.
    loaded.clear();
    resetWorld();
    makeScene(true);
    control->LoadScene("L2");
    core::destroy(AdMobManager::Instance->object());
    step(125);
    EXPECT_TRUE(loadPanel->activeSelf());
    step(60);
    EXPECT_TRUE(logged("Hand-over: no word from the advert manager; going on"));
    EXPECT_TRUE(bigAd->activeSelf());
    bigAd->getComponent<AdPanelControl>()->CloseAndLoadScene();
    step(35);
    EXPECT_EQ(loaded, std::vector<std::string>{"L2"});

    // The advert is shut without its close button (nothing to call back): the scene loads anyway.
    loaded.clear();
    resetWorld();
    makeScene(true);
    bigAd->getComponent<AdPanelControl>()->loadCtrl = nullptr;
    control->LoadScene("L3");
    step(125);
    ASSERT_TRUE(bigAd->activeSelf());
    bigAd->getComponent<AdPanelControl>()->CloseAndLoadScene(); // only hides the panel
    step(35);
    EXPECT_TRUE(logged("Hand-over: the big advert went away; leaving for \"L3\""));
    EXPECT_EQ(loaded, std::vector<std::string>{"L3"});
}

TEST_F(HandOverTest, TheManagerCallsBackTheControlThatAskedEvenWhenAnotherComesFirst)
{
    makeScene(false);
    // A second control earlier in the scene, with a panel; the asker is the one below.
    engine.world().beginBatch();
    core::Object& later = make("Later");
    auto* asker = later.addComponent<LoadSceneControl>();
    core::Object& panel = make("AdPanelpBignew");
    auto* panelControl = panel.addComponent<AdPanelControl>();
    panelControl->loadCtrl = asker;
    asker->adPanelCtrl = panelControl;
    panel.setActive(false);
    engine.world().endBatch();
    step();
    asker->LoadScene("L2");
    step(125);
    EXPECT_TRUE(panel.activeSelf());
    panelControl->CloseAndLoadScene();
    step(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"L2"});
}

TEST_F(HandOverTest, InTheSceneNamedLoadNoHandOverStartsAndTheSceneStillChanges)
{
    engine.setSceneLoader({[](const std::string&) { return true; },
                           [this](core::World&, const std::string& name) { loaded.push_back(name); }});
    engine.loadSceneNow("Load");
    resetWorld(); // the load took the canvas away
    loaded.clear();
    makeScene(true);
    logLines.clear();
    control->LoadScene("HomeTitle");
    EXPECT_FALSE(logged("Interstetial"));
    step(35);
    EXPECT_EQ(loaded, std::vector<std::string>{"HomeTitle"});
}

TEST_F(HandOverTest, ASecondManagerDestroysItselfAndTheFirstSurvives)
{
    makeScene(false);
    AdMobManager* first = AdMobManager::Instance.get();
    ASSERT_NE(first, nullptr);
    core::Object& copy = root("Copy");
    copy.addComponent<AdMobManager>();
    step();
    EXPECT_EQ(AdMobManager::Instance.get(), first);
    EXPECT_EQ(engine.world().find("Copy"), nullptr);
    EXPECT_TRUE(first->object().keptAcrossScenes());
}

TEST_F(HandOverTest, AdOpenedCounts)
{
    makeScene(false);
    auto* text = make("Counter").addComponent<ui::Text>();
    control->OPTxt = text;
    for (int i = 0; i < 3; ++i)
        control->AdOPened();
    EXPECT_EQ(text->text(), "Ad Opened:3");
}

} // namespace
} // namespace services::testing
