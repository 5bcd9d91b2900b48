#pragma once
// The truck game's advert service: one top banner and one interstitial at a time, over the platform's
// banner-and-interstitial SDK. It lives from the first scene that holds it until the application ends; a
// copy brought by a later scene destroys itself when it wakes. Callers test Instance before every use.
#include <memory>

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

    // Shows the banner view; SDK failures are dropped silently.
    void ShowBannerAd();
    // Leaves the banner as it is (the scene transitions call it; the banner stays up by design).
    void RemoveBannerAd();
    // Takes the banner off screen until the next ShowBannerAd (screens that have no room for it).
    void HideBannerAd();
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
};

} // namespace services
