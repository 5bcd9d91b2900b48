#pragma once
// The rewarded-video advert SDK.
//
//   ads::RewardedSdk& videos = ads::rewardedSdk();
//   videos.initialize(device::setting("ads.rewardedGameId"), device::settingBool("ads.testMode"));
//   if (videos.isReady())
//       videos.show("", [](ads::ShowResult r) { if (r == ads::ShowResult::Finished) giveCoins(); });
//
// The result runs on the main thread during a frame, once per show(); showing when no video is ready
// gives Failed.
#include <functional>
#include <string>

namespace ads {

enum class ShowResult { Finished, Skipped, Failed };
const char* toString(ShowResult result);

using ShowResultHandler = std::function<void(ShowResult)>;

class RewardedSdk {
public:
    virtual ~RewardedSdk() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    // An empty placement is the default placement.
    virtual bool isReady(const std::string& placement = "") const = 0;
    virtual void show(const std::string& placement = "", ShowResultHandler onResult = {}) = 0;

    // The frame hook: advances loading and playing by real seconds and delivers due results.
    virtual void update(double realSeconds) = 0;
};

} // namespace ads
