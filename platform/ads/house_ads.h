#pragma once
// The desktop house-ad SDKs: adverts for the maker's own games, drawn by the engine from local creatives
// (sprites named in settings.json "ads.house"). Loading takes "latencySeconds" of real time and fills with
// probability "fillRate", drawn from a generator seeded with "seed", so playtests see the same adverts at
// the same frames. Nothing is fetched from anywhere.
//
// On screen: a shown banner is a strip across the top or bottom; an interstitial covers the screen until
// its close button (or the back key) is pressed; a rewarded video counts "videoSeconds" down, and its
// close button skips while counting and finishes after. Drawing and taps are in house_view.cpp; the
// state below is what they read and press.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/banner_sdk.h"
#include "platform/ads/rewarded_sdk.h"
#include "platform/core/random.h"

namespace ads {

struct HouseAdConfig {
    std::uint64_t seed = 1;
    double latencySeconds = 1.5; // real seconds from loadAd() to the loaded event
    double fillRate = 1;         // 0..1: share of loads that get an advert
    double videoSeconds = 5;     // real seconds a rewarded video counts down
    std::vector<std::string> bannerCreatives;
    std::vector<std::string> interstitialCreatives;
    std::vector<std::string> videoCreatives;
    // Texts drawn over the creatives, one per creative in the same order (their art leaves room).
    std::vector<std::string> bannerCaptions;
    std::vector<std::string> interstitialCaptions;
    std::vector<std::string> videoCaptions;

    // The caption of a creative of any kind; empty when it has none.
    std::string captionFor(const std::string& creative) const;

    // From settings.json "ads.house" (and "ads.testMode" is the rewarded SDK's to pass, not read here).
    static HouseAdConfig fromSettings();
};

struct BannerOnScreen {
    BannerSize size;
    BannerPosition position;
    std::string creative; // sprite name
};

class HouseBannerSdk : public BannerSdk {
public:
    explicit HouseBannerSdk(HouseAdConfig config = HouseAdConfig::fromSettings());
    ~HouseBannerSdk() override;

    void initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    void update(double realSeconds) override;

    // Banners shown and loaded, in the order they were made.
    std::vector<BannerOnScreen> bannersOnScreen() const;
    // The creative of the interstitial covering the screen; empty when none is.
    std::string interstitialOnScreen() const;
    // The close button: ends the interstitial on screen (its closed event follows in the next update).
    void closeInterstitial();
    const HouseAdConfig& config() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

class HouseRewardedSdk : public RewardedSdk {
public:
    explicit HouseRewardedSdk(HouseAdConfig config = HouseAdConfig::fromSettings());
    ~HouseRewardedSdk() override;

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement = "") const override;
    void show(const std::string& placement = "", ShowResultHandler onResult = {}) override;
    void update(double realSeconds) override;

    bool videoOnScreen() const;
    const std::string& videoCreative() const;
    // Real seconds left of the countdown; 0 once it has run out (the close button then finishes).
    double videoSecondsLeft() const;
    bool testMode() const { return testMode_; }
    const HouseAdConfig& config() const { return config_; }
    // The close button: Skipped while counting down, Finished after.
    void closeVideo();

private:
    enum class State { Idle, Loading, Ready, Playing, Ended };
    void startLoading();

    HouseAdConfig config_;
    core::Random random_;
    State state_ = State::Idle;
    double remaining_ = 0; // loading or counting down, real seconds
    bool fill_ = false;
    bool testMode_ = false;
    std::string creative_;
    ShowResultHandler handler_;
    std::vector<std::pair<ShowResultHandler, ShowResult>> results_; // delivered in update()
};

} // namespace ads
