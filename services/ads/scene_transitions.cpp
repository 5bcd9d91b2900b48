/*
 * Runs a scene change as a small state machine. LoadScene records the target, CallIntilAd shows
 * the loading panel and enters Pause, LoadSceneAfterAdMobAd swaps that panel for the advert, and
 * LoadSceneAfterAd enters Leaving, whose delayed routine returns to Idle and loads the scene.
 * Pause ends through AdMobManager's timer or the control's own later one, and stage checks make
 * the second arrival do nothing. Stages change through setStage, which keeps a count shared by all
 * controls. Without an advert panel, or through LoadSceneWithAds, the stages are skipped and only
 * the delay applies.
 */
#include "services/ads/scene_transitions.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "services/ads/admob_ads.h"
#include "services/ads/big_ad_panel.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_keys.h"

namespace services {
namespace {

void removeBanner()
{
    if (AdmobAds* ads = AdmobAds::Instance.get())
        ads->RemoveBannerAd();
}

int running = 0; // LoadSceneControls past Idle

void setTouch(core::Object& o, bool on)
{
    auto* group = o.getComponent<ui::CanvasGroup>();
    // Added on demand, so objects laid out without a group can be blocked too.
    if (!group)
        group = o.addComponent<ui::CanvasGroup>();
    group->interactable = on;
    group->blocksRaycasts = on;
}

} // namespace

// ---- LoadSceneControl

void LoadSceneControl::describe(reflect::Type<LoadSceneControl>& t)
{
    t.field("OPTxt", &LoadSceneControl::OPTxt)
        .field("adPanelCtrl", &LoadSceneControl::adPanelCtrl)
        .field("loadPanel", &LoadSceneControl::loadPanel)
        .field("delayTime", &LoadSceneControl::delayTime)
        .op("LoadScene", &LoadSceneControl::LoadScene)
        .op("LoadSceneWithAds", &LoadSceneControl::LoadSceneWithAds)
        .op("CallIntilAd", &LoadSceneControl::CallIntilAd)
        .op("ShowLoadPanel", &LoadSceneControl::ShowLoadPanel)
        .op("HideLoadPanel", &LoadSceneControl::HideLoadPanel)
        .op("LoadSceneAfterAdMobAd", &LoadSceneControl::LoadSceneAfterAdMobAd)
        .op("LoadSceneAfterAd", &LoadSceneControl::LoadSceneAfterAd)
        .op("AdOPened", &LoadSceneControl::AdOPened);
}

void LoadSceneControl::LoadScene(std::string str)
{
    core::prefetchScene(str); // parsed while the panel (and any advert) shows
    if (adPanelCtrl) {
        // Past Idle a hand-over already has its timers running, so only the target is replaced.
        // Even in Leaving this takes effect, because LeaveAfterDelay reads toBeloadScene after its
        // wait.
        if (stage_ != Stage::Idle) {
            core::log("Hand-over: already leaving for \"", toBeloadScene, "\", now for \"", str, "\"");
            toBeloadScene = std::move(str);
            return;
        }
        toBeloadScene = std::move(str);
        removeBanner();
        core::log("showing load Panel 1");
        CallIntilAd();
        return;
    }
    core::log("showing load Panel 2");
    LoadAfterDelay(std::move(str));
}

void LoadSceneControl::CallIntilAd()
{
    core::log("Init called");
    removeBanner();
    ShowLoadPanel();
    // The stage is still Idle here, so this path goes straight to Leaving and skips Pause and
    // Advert.
    if (!childHasPlayed()) {
        // No full-screen advert before the child has played: the loading panel, then the scene.
        core::log("Big advert not shown: the child has not played yet");
        LoadSceneAfterAd();
        return;
    }
    // Set before the manager is asked, since both timers act on the stage they find when they end.
    setStage(Stage::Pause);
    AdMobManager* manager = AdMobManager::Instance.get();
    if (!manager || !manager->ShowInterstitialAd(*this)) {
        LoadSceneAfterAd(); // no hand-over to wait for: the scene still changes
        return;
    }
    // A fallback started beside the manager's own timer, for the case that the manager is
    // destroyed during its pause.
    WaitForManager();
}

void LoadSceneControl::ShowLoadPanel()
{
    if (loadPanel) {
        core::log("showing load Panel");
        loadPanel->setActive(true);
    }
}

void LoadSceneControl::HideLoadPanel()
{
    if (loadPanel)
        loadPanel->setActive(false);
}

void LoadSceneControl::LoadSceneAfterAdMobAd()
{
    if (stage_ == Stage::Advert || stage_ == Stage::Leaving)
        return; // a late or second call: the hand-over is past its pause
    HideLoadPanel();
    if (AdPanelControl* panel = adPanelCtrl.get()) {
        // The panel is made active before the stage becomes Advert; update() takes an inactive
        // panel in that stage for one that was closed.
        panel->object().setActive(true);
        setStage(Stage::Advert);
        return;
    }
    LoadSceneAfterAd(); // the panel went away meanwhile
}

void LoadSceneControl::LoadSceneAfterAd()
{
    if (toBeloadScene.empty()) {
        // Nothing to load (the panel was opened by hand): closing only hides it.
        if (AdPanelControl* panel = adPanelCtrl.get())
            panel->object().setActive(false);
        setStage(Stage::Idle);
        return;
    }
    if (stage_ == Stage::Leaving)
        return; // the close button tapped twice
    // Marks the exit as begun before the routine starts, so a further call returns above and a
    // single delayed load is started.
    setStage(Stage::Leaving);
    LeaveAfterDelay();
}

void LoadSceneControl::setStage(Stage s)
{
    // Only crossing the border of Idle counts: Idle to Pause adds 1, Pause to Advert and Advert to
    // Leaving add nothing, Leaving to Idle takes 1 off. Setting Idle again is harmless to the
    // count.
    if ((stage_ == Stage::Idle) != (s == Stage::Idle))
        running += s == Stage::Idle ? -1 : 1;
    stage_ = s;
}

bool LoadSceneControl::anyRunning() { return running > 0; }

// Gives back this control's share of the count when it is destroyed in mid hand-over; otherwise
// anyRunning() would stay true for the rest of the run.
void LoadSceneControl::onDestroy() { setStage(Stage::Idle); }

void LoadSceneControl::update()
{
    // A panel closed or destroyed without calling back still lets the scene change.
    if (stage_ != Stage::Advert)
        return;
    AdPanelControl* panel = adPanelCtrl.get();
    // activeInHierarchy also turns false when a parent of the panel is hidden, and that counts as
    // the advert being gone.
    if (panel && panel->object().activeInHierarchy()) {
        if (input::keyDown(input::Key::Escape)) {
            // Consumed so that the same press is not acted on again by other code that asks for
            // this key.
            input::consumeKeyDown(input::Key::Escape);
            core::log("Hand-over: the back key closes the big advert");
            panel->CloseAndLoadScene();
        }
        return;
    }
    core::log("Hand-over: the big advert went away; leaving for \"", toBeloadScene, "\"");
    // This leaves Advert for Leaving, or for Idle when no target is set, so the next frame stops
    // at the check above and the exit is not repeated.
    LoadSceneAfterAd();
}

void LoadSceneControl::AdOPened()
{
    ++txtC;
    if (OPTxt)
        OPTxt->setText("Ad Opened:" + std::to_string(txtC));
}

void LoadSceneControl::LoadSceneWithAds(std::string str)
{
    // Blocks touches on this object during the delay, so its buttons cannot ask for another scene.
    setTouch(object(), false);
    LoadWithAdsAfterDelay(std::move(str));
}

routine::Routine LoadSceneControl::LoadAfterDelay(std::string scene)
{
    // The scene name is the routine's own copy, because the caller's string may be gone by the
    // time the wait ends.
    co_await routine::seconds(delayTime);
    core::loadScene(scene);
}

routine::Routine LoadSceneControl::LeaveAfterDelay()
{
    co_await routine::seconds(delayTime);
    // Back to Idle before the load, so this hand-over is no longer counted when the next scene is
    // asked for.
    setStage(Stage::Idle);
    core::loadScene(toBeloadScene); // the latest target, if another was asked for meanwhile
}

routine::Routine LoadSceneControl::WaitForManager()
{
    // 2 + 1 = 3 real seconds, so the manager's call at 2 seconds normally comes first.
    co_await routine::realSeconds(AdMobManager::kHandOverSeconds + kManagerGraceSeconds);
    // Any stage but Pause means the hand-over has moved on without this timer.
    if (stage_ != Stage::Pause)
        co_return;
    core::log("Hand-over: no word from the advert manager; going on");
    LoadSceneAfterAdMobAd();
}

routine::Routine LoadSceneControl::LoadWithAdsAfterDelay(std::string scene)
{
    co_await routine::seconds(delayTime);
    core::loadScene(scene);
    if (auto* group = object().getComponent<ui::CanvasGroup>())
        group->alpha = 1;
    object().setActive(false);
}

// ---- AdMobManager

void AdMobManager::describe(reflect::Type<AdMobManager>& t)
{
    // The name is bound to the variant without an argument, since a call by name has no asking
    // control to pass.
    t.op("ShowBannerAd", &AdMobManager::ShowBannerAd)
        .op("RemoveBannerAd", &AdMobManager::RemoveBannerAd)
        .op("ShowInterstitialAd", &AdMobManager::ShowInterstitialAdOp);
}

void AdMobManager::awake()
{
    core::log("From Awake ad");
    // A scene that brings its own manager would make a second one; the newcomer removes its object
    // and returns before it can replace Instance.
    if (Instance && Instance.get() != this) {
        core::destroy(object());
        return;
    }
    object().setParent(nullptr); // only a root object survives scene loads
    Instance = this;
    object().keepAcrossScenes();
}

void AdMobManager::ShowBannerAd() { core::log("Banner is called"); }

void AdMobManager::RemoveBannerAd() {}

bool AdMobManager::ShowInterstitialAd(LoadSceneControl& asker)
{
    // On false, CallIntilAd goes directly to LoadSceneAfterAd, so neither timer is started.
    if (core::engine().activeSceneName() == keys::kSceneLoad)
        return false;
    core::log("Interstetial is calleedddddddddvvvvvvvvvvvvvvv");
    // The asker travels with the routine, so the call back reaches that control even when another
    // comes earlier in the scene.
    AdFailCheck(core::Ref<LoadSceneControl>(&asker));
    return true;
}

void AdMobManager::ShowInterstitialAdOp()
{
    for (core::Object* root : core::world().roots())
        if (auto* control = root->getComponentInChildren<LoadSceneControl>()) {
            ShowInterstitialAd(*control);
            return;
        }
    core::log("ShowInterstitialAd: no LoadSceneControl in this scene");
}

routine::Routine AdMobManager::AdFailCheck(core::Ref<LoadSceneControl> asker)
{
    co_await routine::realSeconds(kHandOverSeconds);
    // Null when the control was destroyed during the pause; there is then nobody to call back.
    if (LoadSceneControl* control = asker.get()) {
        // An exception from the control is logged and ends here instead of leaving the routine.
        try {
            control->LoadSceneAfterAdMobAd();
        } catch (const std::exception& e) {
            core::log("LoadSceneAfterAdMobAd: ", e.what());
        }
    }
}

} // namespace services
