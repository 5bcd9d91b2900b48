#pragma once
// Advert SDKs for tests: every call is written to one log, in order, with its arguments, and the test
// decides when an advert has loaded, when an interstitial is closed and how a video ends. Like the real
// ones, they deliver events at the next frame (the ads module's hook), not inside the test's call.
//
//   ads::ScriptedAds& sdk = ads::useScriptedAds();
//   ... the code under test asks for a banner ...
//   sdk.fireBannerLoaded();
//   engine.frame(1.0f / 60);
//   EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"initialize(app-1)", ...}));
//
// Log lines:
//   initialize(<appId>)
//   createBanner(<unitId>, SmartBanner|Banner, Top|Bottom) -> banner <n>
//   banner <n>: loadAd(<keywords>, <test devices>)      e.g. loadAd(0 keywords, 0 test devices)
//   banner <n>: show | hide | destroy
//   createInterstitial(<unitId>) -> interstitial <n>
//   interstitial <n>: loadAd(...) | isLoaded -> true|false | show | destroy
//   rewarded: initialize(<gameId>, testMode=true|false)
//   rewarded: isReady(<placement>) -> true|false
//   rewarded: show(<placement>)
// Views are numbered from 1 in the order they were made.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/banner_sdk.h"
#include "platform/ads/event_queue.h"
#include "platform/ads/rewarded_sdk.h"

namespace ads {

class ScriptedAds {
public:
    ScriptedAds();
    ~ScriptedAds();
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    BannerSdk& banner();
    RewardedSdk& rewarded();

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // 0 means the latest one. Firing at a view that was dropped or destroyed does nothing (and says so
    // in the call log as "(gone)").
    void fireBannerLoaded(int banner = 0);
    void setInterstitialLoaded(int interstitial = 0, bool loaded = true);
    void fireInterstitialClosed(int interstitial = 0);
    int bannerCount() const;
    int interstitialCount() const;
    bool bannerShown(int banner = 0) const;

    void setVideoReady(bool ready) { videoReady_ = ready; }
    // Ends the video being shown; false when none is.
    bool finishVideo(ShowResult result);
    bool videoShowing() const { return videoShowing_; }

private:
    class Banner;
    class Inter;
    class BannerSide;
    class RewardedSide;
    friend class Banner;
    friend class Inter;
    friend class BannerSide;
    friend class RewardedSide;

    void record(std::string line) { calls_.push_back(std::move(line)); }
    // Views on screen live on without their caller's handle (a shown banner, an interstitial open).
    void keep(std::shared_ptr<void> view);
    void release(const void* view);

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::vector<std::string> calls_;
    EventQueue events_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::vector<std::weak_ptr<Inter>> interstitials_;
    std::vector<std::shared_ptr<void>> onScreen_;
    std::unique_ptr<BannerSdk> banner_;
    std::unique_ptr<RewardedSdk> rewarded_;
    bool videoReady_ = false;
    bool videoShowing_ = false;
    ShowResultHandler videoHandler_;
};

} // namespace ads
