#include "services/ads/admob_ads.h"

#include <exception>

#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/device/settings.h"
#include "services/ads/family_rules.h"

namespace services {

void AdmobAds::describe(reflect::Type<AdmobAds>& t)
{
    t.op("ShowBannerAd", &AdmobAds::ShowBannerAd)
        .op("RemoveBannerAd", &AdmobAds::RemoveBannerAd)
        .op("HideBannerAd", &AdmobAds::HideBannerAd)
        .op("showInterStetialAds", &AdmobAds::showInterStetialAds);
}

void AdmobAds::awake()
{
    if (Instance && Instance.get() != this) {
        core::destroy(object());
        return;
    }
    object().setParent(nullptr); // only a root object can survive scene loads
    Instance = this;
    object().keepAcrossScenes();
}

void AdmobAds::start()
{
    // A copy that is being destroyed still gets its first frame before the end-of-frame destroy.
    if (Instance.get() != this)
        return;
    ads::bannerSdk().initialize(device::setting("ads.appId"));
    RequestBanner();
    RequestInterstitial();
}

void AdmobAds::onDestroy()
{
    if (Instance.get() == this && bannerview)
        bannerview->destroy(); // nothing else would ever take it off screen
}

void AdmobAds::RequestBanner()
{
    bannerview = ads::bannerSdk().createBanner(device::setting("ads.bannerUnitId"), ads::BannerSize::SmartBanner,
                                               ads::BannerPosition::Top);
    bannerview->loadAd(ads::AdRequest{});
}

void AdmobAds::RequestInterstitial()
{
    // Dropping the previous one is safe: one being watched stays on screen until the player closes it.
    interstitial = ads::bannerSdk().createInterstitial(device::setting("ads.interstitialUnitId"));
    interstitial->loadAd(ads::AdRequest{});
}

void AdmobAds::ShowBannerAd()
{
    bannerWanted_ = true;
    bannerUp_ = false; // asks the view again, as every screen that wants the banner does
    refreshBanner();
}

void AdmobAds::RemoveBannerAd()
{
    bannerWanted_ = false;
    refreshBanner();
}

void AdmobAds::refreshBanner()
{
    const bool wanted = bannerWanted_ && !covered();
    if (wanted == bannerUp_ || !bannerview)
        return;
    try {
        if (wanted)
            bannerview->show();
        else
            bannerview->hide();
        bannerUp_ = wanted;
    } catch (...) {
    }
}

void AdmobAds::HideBannerAd() { RemoveBannerAd(); }

void AdmobAds::showInterStetialAds()
{
    try {
        if (interstitialAllowed() && interstitial && interstitial->isLoaded())
            interstitial->show();
        RequestInterstitial();
    } catch (const std::exception& e) {
        core::log(e.what());
    } catch (...) {
        core::log("showInterStetialAds: unknown exception");
    }
}

} // namespace services
