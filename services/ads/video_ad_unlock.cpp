/*
 * On waking, hides the locks whose stored key is 1; on a press, shows a rewarded video, hides the
 * pressed lock and writes that key. Both paths build the key with the same helper, which is what
 * lets an unlock be found again on the next waking. The coin payout and the timed notice both end
 * by closing the two panels.
 */
#include "services/ads/video_ad_unlock.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace services {
namespace {

// The reverse of the coin-purchase key: own name first, then the parent's.
std::string videoLockKey(const core::Object& lock)
{
    // VideoLock under Truck3 gives VideoLockTruck3. Without a parent the key is the bare name, so
    // two such locks of one name share an unlock.
    return lock.name() + (lock.parent() ? lock.parent()->name() : std::string());
}

void show(const core::Ref<core::Object>& object, bool active)
{
    if (object)
        object->setActive(active);
}

} // namespace

void VideoAdUnlock::describe(reflect::Type<VideoAdUnlock>& t)
{
    t.field("locks", &VideoAdUnlock::locks)
        .field("TotalCoins", &VideoAdUnlock::TotalCoins)
        .field("VideoNotAvailable", &VideoAdUnlock::VideoNotAvailable)
        .field("Panel1", &VideoAdUnlock::Panel1)
        .field("Panel2", &VideoAdUnlock::Panel2)
        .op("ShowRewardedAd", &VideoAdUnlock::ShowRewardedAd)
        .op("VideoNotAvailableNotice", &VideoAdUnlock::VideoNotAvailableNotice);
}

void VideoAdUnlock::awake()
{
    ads::rewardedSdk().initialize(device::setting("ads.rewardedGameId"), false);
    // A lock with no stored key is set active here, even if the scene had it inactive.
    for (const auto& lock : locks)
        if (lock)
            lock->setActive(prefs::store().getInt(videoLockKey(*lock)) != 1);
}

void VideoAdUnlock::ShowRewardedAd()
{
    core::Object* pressed = ui::EventSystem::currentSelected();
    ads::RewardedSdk& videos = ads::rewardedSdk();
    if (!pressed || !videos.isReady())
        return;
    // The selected object's name and parent decide the key; it is not looked up in locks.
    videos.show();
    pressed->setActive(false);
    prefs::store().setInt(videoLockKey(*pressed), 1);
}

void VideoAdUnlock::HandleShowResult(ads::ShowResult result)
{
    switch (result) {
    case ads::ShowResult::Failed: core::log("The ad failed to be shown."); break;
    case ads::ShowResult::Skipped: core::log("The ad was skipped before reaching the end."); break;
    case ads::ShowResult::Finished: {
        core::log("The ad was successfully shown.");
        // At the largest int the balance stays there instead of wrapping negative, as the menu's grant does.
        const long long sum = static_cast<long long>(prefs::store().getInt("TotalCoins")) + kVideoReward;
        // Added in 64 bits: 2147483547 + 100 gives 2147483647 exactly, and any larger sum is cut
        // to that.
        const int coins = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
        prefs::store().setInt("TotalCoins", coins);
        if (TotalCoins)
            TotalCoins->setText(std::to_string(coins));
        show(Panel1, false);
        show(Panel2, false);
        break;
    }
    }
}

void VideoAdUnlock::VideoNotAvailableNotice() { ShowVideoNotAvailable(); }

// Runs up to the wait inside the call, so the notice is visible at once; the panels stay open
// until the wait ends.
routine::Routine VideoAdUnlock::ShowVideoNotAvailable()
{
    show(VideoNotAvailable, true);
    co_await routine::seconds(kNoticeSeconds);
    show(VideoNotAvailable, false);
    show(Panel1, false);
    show(Panel2, false);
}

} // namespace services
