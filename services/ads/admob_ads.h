#pragma once
// The truck game's advert service: one top banner and one interstitial at a time, over the platform's
// banner-and-interstitial SDK. It lives from the first scene that holds it until the application ends; a
// copy brought by a later scene destroys itself when it wakes. Callers test Instance before every use.
// Family rules (family_rules.h): the banner shows only on the screens that ask for it and never under a
// big advert or the more-games panel; the first interstitial after a start, and any under a cover, is not
// shown.
#include <memory>
#include <string>

#include "platform/ads/banner_sdk.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace services {

class AdmobAds : public core::Component {
public:
    static inline core::WeakRef<AdmobAds> Instance;

    static void describe(reflect::Type<AdmobAds>& t);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows the banner view on this screen; SDK failures are dropped silently.
    void ShowBannerAd();
    // Takes the banner off screen (a panel or scene change with its own advert is coming).
    void RemoveBannerAd();
    // Takes the banner off screen until the next ShowBannerAd (screens that have no room for it); a cover
    // closing does not bring it back.
    void HideBannerAd();
    // A cover came or went: hides the banner, or brings back one this screen asked for.
    void refreshBanner();
    // Shows the interstitial if it has loaded, then always requests a fresh one.
    void showInterStetialAds();

    // What the service holds now (tests, diagnostics).
    const ads::BannerView* banner() const { return bannerview.get(); }
    const ads::Interstitial* currentInterstitial() const { return interstitial.get(); }

private:
    void RequestBanner();
    void RequestInterstitial();

    std::shared_ptr<ads::BannerView> bannerview;
    std::shared_ptr<ads::Interstitial> interstitial;
    bool bannerWanted_ = false;
    bool bannerUp_ = false;
};

} // namespace services
