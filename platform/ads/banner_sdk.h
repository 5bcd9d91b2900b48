#pragma once
// The banner-and-interstitial advert SDK, as the game's advert services use it.
//
//   ads::BannerSdk& sdk = ads::bannerSdk();
//   sdk.initialize(device::setting("ads.appId"));
//   auto banner = sdk.createBanner(device::setting("ads.bannerUnitId"), ads::BannerSize::SmartBanner,
//                                  ads::BannerPosition::Top);
//   banner->onAdLoaded = [] { core::log("banner here"); };
//   banner->loadAd(ads::AdRequest{});
//   banner->show();
//
// Events (onAdLoaded, onAdClosed) run on the main thread during a frame (the ads module's frame hook),
// never inside the call that caused them and never from another thread. A handler that reaches a
// component should hold a core::Ref to it: the view may outlive the component.
//
// The caller owns its views. Dropping the last handle of one that is not on screen ends it (no more
// events); one on screen (a shown banner, an interstitial being watched) stays until hidden, closed or
// destroyed, so replacing an interstitial right after show() does not cut the advert short.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads {

// SmartBanner: the full width of the screen, the SDK's height for it. Banner: the fixed 320 x 50 size.
enum class BannerSize { SmartBanner, Banner };
enum class BannerPosition { Top, Bottom };

// What an ad request may carry. The game sends no keywords and no test devices; every request, whoever
// makes it, is marked as directed at children and asks for the lowest content rating (family-safe ads).
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    bool tagForChildDirectedTreatment = true;
    bool tagForUnderAgeOfConsent = true;
    std::string maxAdContentRating = "G"; // the lowest rating: content for all audiences
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    // On screen while shown and loaded; a banner shown before its ad arrives appears when it does.
    virtual void show() = 0;
    virtual void hide() = 0;
    // Takes it off screen for good; later calls do nothing.
    virtual void destroy() = 0;

    std::function<void()> onAdLoaded;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Covers the screen until the player closes it; does nothing unless loaded. An interstitial shows once.
    virtual void show() = 0;
    virtual void destroy() = 0;

    std::function<void()> onAdClosed;
};

class BannerSdk {
public:
    virtual ~BannerSdk() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                     BannerPosition position) = 0;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;

    // The frame hook: advances loading by real seconds and delivers due events.
    virtual void update(double realSeconds) = 0;
};

const char* toString(BannerSize size);
const char* toString(BannerPosition position);

} // namespace ads
