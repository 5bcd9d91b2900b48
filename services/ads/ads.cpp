#include "services/ads/ads.h"

#include "platform/reflect/registry.h"
#include "services/ads/ad_script.h"
#include "services/ads/admob_ads.h"
#include "services/ads/video_ad_at_start.h"
#include "services/ads/video_ad_unlock.h"

namespace services {

void registerAdsTypes()
{
    reflect::registerType<AdmobAds>("AdmobAds");
    reflect::registerType<AdScript>("AdScript");
    reflect::registerType<VideoAdUnlock>("VideoAdUnlock");
    reflect::registerType<videoAdAtStart>("videoAdAtStart");
}

} // namespace services
