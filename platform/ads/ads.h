#pragma once
// The ads module: the advert SDKs the game's advert services call.
//
//   ads::registerTypes();
//   ads::install(engine);                  // frame hook: loading, events, house-ad drawing and taps
//   ads::bannerSdk().initialize(...);      // the active banner-and-interstitial SDK (banner_sdk.h)
//   ads::rewardedSdk().initialize(...);    // the active rewarded-video SDK (rewarded_sdk.h)
//
// The house-ad SDKs (house_ads.h) are active unless a test picks the scripted ones:
//   ads::ScriptedAds& scripted = ads::useScriptedAds();
#include <memory>

#include "platform/ads/banner_sdk.h"
#include "platform/ads/rewarded_sdk.h"
#include "platform/core/engine.h"

namespace ads {

class ScriptedAds;

inline void registerTypes() {}
void install(core::Engine& engine);

BannerSdk& bannerSdk();
RewardedSdk& rewardedSdk();

// Whether a house interstitial or rewarded video covers the screen (the game must not take taps then).
bool fullScreenAdvertShowing();

// Fresh house-ad SDKs from the build settings (the default, made on first use).
void useHouseAds();
// Fresh scripted SDKs sharing one call log; the reference stays valid until the next use...() call.
ScriptedAds& useScriptedAds();
void useSdks(std::unique_ptr<BannerSdk> banner, std::unique_ptr<RewardedSdk> rewarded);

} // namespace ads
