/*
 * Registers the advert components with the reflection registry, each under a text name, so that
 * they can be found by that name. The bodies are independent of one another; the function only has
 * to run before the names are needed, and the failure test calls it before it installs the advert
 * platform.
 */
#include "services/ads/ads.h"

#include "platform/reflect/registry.h"
#include "services/ads/ad_script.h"
#include "services/ads/admob_ads.h"
#include "services/ads/big_ad_panel.h"
#include "services/ads/more_games.h"
#include "services/ads/panel_handler.h"
#include "services/ads/parental_gate.h"
#include "services/ads/scene_transitions.h"
#include "services/ads/video_ad_at_start.h"
#include "services/ads/video_ad_unlock.h"

namespace services {

void registerAdsTypes()
{
    // Each string repeats its class name letter for letter, unusual capitals included. Case
    // matters: AdmobAds and AdMobManager are separate types.
    reflect::registerType<AdmobAds>("AdmobAds");
    reflect::registerType<AdScript>("AdScript");
    reflect::registerType<VideoAdUnlock>("VideoAdUnlock");
    reflect::registerType<videoAdAtStart>("videoAdAtStart");
    reflect::registerType<LoadSceneControl>("LoadSceneControl");
    reflect::registerType<AdMobManager>("AdMobManager");
    reflect::registerType<PanelHandler>("PanelHandler");
    reflect::registerType<PanelControl>("PanelControl");
    reflect::registerType<RateUsControl>("RateUsControl");
    reflect::registerType<XMLLoader>("XMLLoader");
    reflect::registerType<MoreGameControl>("MoreGameControl");
    reflect::registerType<AdsXMLLoader>("AdsXMLLoader");
    reflect::registerType<AdPanelControl>("AdPanelControl");
    reflect::registerType<smartBannerScript>("smartBannerScript");
    reflect::registerType<ParentalGate>("ParentalGate");
}

} // namespace services
