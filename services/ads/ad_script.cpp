/*
 * Shows a top banner from the moment the component starts and offers one interstitial on request.
 * start creates and loads both, and the banner's loaded event shows the view again through
 * HandleOnAdLoaded. AdsClose destroys the whole object, which leads to onDestroy and takes the
 * banner down with it.
 */
#include "services/ads/ad_script.h"

#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/device/settings.h"
#include "services/ads/family_rules.h"

namespace services {

void AdScript::describe(reflect::Type<AdScript>& t)
{
    t.op("AdsClose", &AdScript::AdsClose)
        .op("showInterstitialAd", &AdScript::showInterstitialAd)
        .op("HandleOnAdLoaded", &AdScript::HandleOnAdLoaded);
}

void AdScript::start()
{
    instance = this;
    ads::BannerSdk& sdk = ads::bannerSdk();
    sdk.initialize(device::setting("ads.second.appId"));
    object().keepAcrossScenes();

    bannerAd = sdk.createBanner(device::setting("ads.second.bannerUnitId"), ads::BannerSize::SmartBanner,
                                ads::BannerPosition::Top);
    // The view may outlive this component: the handler looks it up again.
    bannerAd->onAdLoaded = [self = core::Ref<AdScript>(this)] {
        if (AdScript* live = self.get())
            live->HandleOnAdLoaded();
    };
    bannerAd->loadAd(ads::AdRequest{});
    bannerAd->show();

    interstitial = sdk.createInterstitial(device::setting("ads.second.interstitialUnitId"));
    interstitial->onAdClosed = [] {};
    interstitial->loadAd(ads::AdRequest{});
    // Normally still loading here, so nothing shows at start.
    showInterstitialAd();
}

void AdScript::onDestroy()
{
    // bannerAd is null if the object goes before start has run.
    if (bannerAd)
        bannerAd->destroy(); // the view would otherwise stay on screen with no owner
}

void AdScript::AdsClose() { core::destroy(object()); }

void AdScript::showInterstitialAd()
{
    // The family rules are asked first, even when nothing has loaded. The call made by start
    // thereby uses up the refusal given to the first ask, and a later call can show the advert.
    if (interstitialAllowed() && interstitial && interstitial->isLoaded()) {
        interstitial->show();
        core::log("SHOW AD XXX");
    }
}

void AdScript::HandleOnAdLoaded()
{
    core::log("HandleAdLoaded event received");
    if (bannerAd)
        bannerAd->show();
}

} // namespace services
