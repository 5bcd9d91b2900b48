#pragma once
// A self-contained banner and interstitial on the second advertising account. It survives scene loads
// and has no duplicate guard: every scene that holds one adds another.
#include <memory>

#include "platform/ads/banner_sdk.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace services {

class AdScript : public core::Component {
public:
    static inline core::WeakRef<AdScript> instance;
    std::shared_ptr<ads::BannerView> bannerAd;

    static void describe(reflect::Type<AdScript>& t);

    void start() override;
    void onDestroy() override;

    // Destroys this component's scene object (bound to a close control).
    void AdsClose();
    void showInterstitialAd();
    // The banner's loaded event: shows the view again.
    void HandleOnAdLoaded();

private:
    std::shared_ptr<ads::Interstitial> interstitial;
};

} // namespace services
