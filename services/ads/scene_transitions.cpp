#include "services/ads/scene_transitions.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "services/ads/admob_ads.h"
#include "services/ads/big_ad_panel.h"
#include "services/ads/feed_keys.h"

namespace services {
namespace {

void removeBanner()
{
    if (AdmobAds* ads = AdmobAds::Instance.get())
        ads->RemoveBannerAd();
}

void setTouch(core::Object& o, bool on)
{
    auto* group = o.getComponent<ui::CanvasGroup>();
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
    if (adPanelCtrl) {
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
    AdMobManager* manager = AdMobManager::Instance.get();
    if (!manager || !manager->ShowInterstitialAd(*this)) {
        // No hand-over to wait for: the scene still changes.
        HideLoadPanel();
        LoadSceneAfterAd();
    }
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
    HideLoadPanel();
    if (AdPanelControl* panel = adPanelCtrl.get()) {
        panel->object().setActive(true);
        return;
    }
    LoadSceneAfterAd(); // the panel went away meanwhile
}

void LoadSceneControl::LoadSceneAfterAd()
{
    if (toBeloadScene.empty())
        return;
    LoadAfterDelay(toBeloadScene);
}

void LoadSceneControl::AdOPened()
{
    ++txtC;
    if (OPTxt)
        OPTxt->setText("Ad Opened:" + std::to_string(txtC));
}

void LoadSceneControl::LoadSceneWithAds(std::string str)
{
    setTouch(object(), false);
    LoadWithAdsAfterDelay(std::move(str));
}

routine::Routine LoadSceneControl::LoadAfterDelay(std::string scene)
{
    co_await routine::seconds(delayTime);
    core::loadScene(scene);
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
    t.op("ShowBannerAd", &AdMobManager::ShowBannerAd)
        .op("RemoveBannerAd", &AdMobManager::RemoveBannerAd)
        .op("ShowInterstitialAd", &AdMobManager::ShowInterstitialAdOp);
}

void AdMobManager::awake()
{
    core::log("From Awake ad");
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
    if (core::engine().activeSceneName() == keys::kSceneLoad)
        return false;
    core::log("Interstetial is calleedddddddddvvvvvvvvvvvvvvv");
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
    if (LoadSceneControl* control = asker.get()) {
        try {
            control->LoadSceneAfterAdMobAd();
        } catch (const std::exception& e) {
            core::log("LoadSceneAfterAdMobAd: ", e.what());
        }
    }
}

} // namespace services
