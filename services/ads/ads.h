#pragma once
// The advert services ("AdmobAds", "AdScript", "VideoAdUnlock", "videoAdAtStart"), the scene hand-over and
// panels, the cross-promotion feed and the parental gate. (A nested `ads`
// namespace would hide the platform's `ads::` inside namespace services, hence the plain name.)
namespace services {

void registerAdsTypes();

} // namespace services
