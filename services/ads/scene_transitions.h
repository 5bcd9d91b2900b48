#pragma once
// Leaving a kit scene. LoadSceneControl changes the scene: with a big advert panel on the screen, through
// the advert hand-over (the loading panel, AdMobManager's 2 real seconds, the big advert until the player
// closes it, then delayTime game seconds); without one, after delayTime game seconds. AdMobManager makes
// no advert SDK call: its "interstitial" is that pause, after which it calls back the control that asked.
// Whatever of the chain is missing (no manager, the asker gone, no panel), the scene still loads.
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace ui {
class Text;
}

namespace services {

class AdPanelControl;

class LoadSceneControl : public core::Component {
public:
    core::Ref<ui::Text> OPTxt;             // optional
    core::Ref<AdPanelControl> adPanelCtrl; // optional: selects the advert path
    core::Ref<core::Object> loadPanel;     // optional
    float delayTime = 0;                   // game seconds before the scene loads

    static void describe(reflect::Type<LoadSceneControl>& t);

    void LoadScene(std::string str);
    void LoadSceneWithAds(std::string str);
    void CallIntilAd();
    void ShowLoadPanel();
    void HideLoadPanel();
    void LoadSceneAfterAdMobAd();
    void LoadSceneAfterAd();
    void AdOPened();

    const std::string& pendingScene() const { return toBeloadScene; }

private:
    routine::Routine LoadAfterDelay(std::string scene);
    routine::Routine LoadWithAdsAfterDelay(std::string scene);

    int txtC = 0;
    std::string toBeloadScene;
};

class AdMobManager : public core::Component {
public:
    static constexpr double kHandOverSeconds = 2; // real seconds: runs on while the game is paused

    static inline core::WeakRef<AdMobManager> Instance;

    static void describe(reflect::Type<AdMobManager>& t);

    void awake() override;

    void ShowBannerAd();
    void RemoveBannerAd();
    // The hand-over pause for the control that asks; false (nothing started) in the scene "Load".
    bool ShowInterstitialAd(LoadSceneControl& asker);
    // By name (no asker): the first LoadSceneControl of the scene is called back.
    void ShowInterstitialAdOp();

private:
    routine::Routine AdFailCheck(core::Ref<LoadSceneControl> asker);
};

} // namespace services
