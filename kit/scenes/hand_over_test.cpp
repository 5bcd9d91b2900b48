// The home screen's scene changes through its LoadSceneControl: the first of a run, before any activity is
// finished, shows only the loading panel; once an activity is finished the big advert comes between, until
// the child closes it. Without a LoadSceneControl the home screen loads directly.
#include <functional>

#include "kit/scenes/home_manager.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/scene_activity.h"
#include "kit/scenes/scenes.h"
#include "services/ads/big_ad_panel.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_test_support.h"
#include "services/ads/scene_transitions.h"

namespace kit::scenes {
namespace {

struct HomeHandOverTest : services::testing::FeedTest {
    std::vector<std::string> loaded;
    HomeManager* home = nullptr;
    core::Object* loadPanel = nullptr;
    core::Object* advert = nullptr;

    void SetUp() override
    {
        FeedTest::SetUp();
        kit::scenes::registerTypes();
        engine.setSceneLoader({[](const std::string&) { return true; },
                               [this](core::World&, const std::string& name) { loaded.push_back(name); }});
    }

    // The home screen as the Workshop builds it: the manager, the control, the loading panel and the
    // advert (inactive until the hand-over shows them).
    void makeHome(bool withControl = true, const std::function<void()>& more = {})
    {
        engine.world().beginBatch();
        root("AdMobManager").addComponent<services::AdMobManager>();
        home = make("Home").addComponent<HomeManager>();
        home->gradeScene = keys::kMenuScene;
        if (withControl) {
            auto* control = make("LoadSceneCtrl").addComponent<services::LoadSceneControl>();
            control->delayTime = 0.5f;
            loadPanel = &make("LoadPanel");
            loadPanel->setActive(false);
            control->loadPanel = loadPanel;
            advert = &make("AdPanelpBignew");
            auto* panel = advert->addComponent<services::AdPanelControl>();
            panel->loadCtrl = control;
            control->adPanelCtrl = panel;
            advert->setActive(false);
            home->loadSceneCtrl = control;
        }
        if (more)
            more();
        engine.world().endBatch();
        step();
    }

    void finishAnActivity()
    {
        auto* activity = make("Activity").addComponent<SceneActivity>();
        step();
        activity->GotoNextstep(); // no step objects: the first report finishes it
    }
};

TEST_F(HomeHandOverTest, FirstChangeOfARunShowsOnlyTheLoadingPanelLaterOnesTheAdvertUntilClosed)
{
    makeHome();
    home->LoadScene(0);
    EXPECT_TRUE(loadPanel->activeSelf());
    EXPECT_TRUE(logged("Big advert not shown: the child has not played yet"));
    step(25);
    EXPECT_FALSE(advert->activeSelf());
    step(10); // the load takes the scene's objects away
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});

    // Back on the home screen after an activity: the reset goes through the advert.
    loaded.clear();
    resetWorld();
    finishAnActivity();
    EXPECT_TRUE(services::childHasPlayed());
    makeHome();
    home->ResetAndLoadMenu();
    EXPECT_TRUE(loadPanel->activeSelf());
    EXPECT_FALSE(store().hasKey(keys::kLevel));
    step(125);
    EXPECT_FALSE(loadPanel->activeSelf());
    EXPECT_TRUE(advert->activeSelf());
    step(300);
    EXPECT_TRUE(loaded.empty()) << "the advert waits for the child";
    advert->getComponent<services::AdPanelControl>()->CloseAndLoadScene();
    step(35);
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});
}

TEST_F(HomeHandOverTest, AResetDuringTheFlyInKeepsTheTermsNoticeForTheNextVisit)
{
    services::notePlayed();
    store().setInt(keys::kTerm, 1);
    core::Object* terms = nullptr;
    makeHome(true, [&] {
        terms = &make("Terms");
        home->termsPanel = terms;
        home->moveObjs = {&make("Piece")};
        home->nextMoveObjDelayies = {0.5f};
    }); // HomeManager has started: the fly-in runs
    home->ResetAndLoadMenu();
    EXPECT_FALSE(store().hasKey(keys::kTerm));
    step(125); // the fly-in ends under the loading panel
    EXPECT_FALSE(terms->activeSelf());
    EXPECT_FALSE(store().hasKey(keys::kTerm)) << "the notice was never seen";
}

TEST_F(HomeHandOverTest, WithoutALoadSceneControlTheHomeScreenLoadsDirectly)
{
    services::notePlayed();
    makeHome(false);
    home->LoadScene(1);
    step();
    EXPECT_EQ(loaded, std::vector<std::string>{"menu"});
    EXPECT_EQ(store().getInt(keys::kGrade), 1);
}

} // namespace
} // namespace kit::scenes
