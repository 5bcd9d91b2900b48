#pragma once
// The advert services: "AdmobAds", "AdScript", "VideoAdUnlock", "videoAdAtStart". (A nested `ads`
// namespace would hide the platform's `ads::` inside namespace services, hence the plain name.)
namespace services {

void registerAdsTypes();

} // namespace services
