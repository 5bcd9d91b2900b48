/*
 * Initialises the rewarded SDK with the second account's game id and at once asks for a video,
 * showing it if ready and otherwise only logging, with no retry.
 */
#include "services/ads/video_ad_at_start.h"

#include "platform/ads/ads.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"

namespace services {

void videoAdAtStart::describe(reflect::Type<videoAdAtStart>&) {}

void videoAdAtStart::start()
{
    ads::RewardedSdk& videos = ads::rewardedSdk();
    videos.initialize(device::setting("ads.second.rewardedGameId"), false);
    if (videos.isReady())
        videos.show();
    else
        core::log("add not load");
}

} // namespace services
