#pragma once
// Leaving a kit scene. LoadSceneControl changes the scene: with a big advert panel on the screen, through
// the advert hand-over (the loading panel, AdMobManager's 2 real seconds, the big advert until the player
// closes it, then delayTime game seconds); without one, after delayTime game seconds. AdMobManager makes
// no advert SDK call: its "interstitial" is that pause, after which it calls back the control that asked.
// Until the child has finished an activity since the start the big advert is left out: the loading panel
// shows and the scene loads after delayTime. Whatever of the chain is missing (no manager, or one that
// never calls back; no panel, or a panel that goes away without its close button), the scene still loads.
// A second LoadScene during a hand-over only changes where it goes. The back key (Escape) closes the big
// advert like its close button.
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

    void update() override;
    void onDestroy() override;

    // Whether a hand-over runs on the screen now (the back key is then its own, see update()).
    static bool anyRunning();

    // Where a hand-over runs: the manager's pause, the advert on screen, the delay before the load.
    enum class Stage { Idle, Pause, Advert, Leaving };
    Stage stage() const { return stage_; }
    const std::string& pendingScene() const { return toBeloadScene; }

    // Real seconds past the manager's pause after which the control stops waiting for its call.
    static constexpr double kManagerGraceSeconds = 1;

private:
    routine::Routine LoadAfterDelay(std::string scene);
    routine::Routine LeaveAfterDelay();
    routine::Routine WaitForManager();
    routine::Routine LoadWithAdsAfterDelay(std::string scene);

    void setStage(Stage s);

    int txtC = 0;
    std::string toBeloadScene;
    Stage stage_ = Stage::Idle;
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
