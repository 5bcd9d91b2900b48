#pragma once
// Unlocks items of a screen for a rewarded video. Each lock is also the button that offers the video; an
// unlock is remembered under the lock's own name followed by its parent's name, and recorded when the
// video starts.
#include <vector>

#include "platform/ads/rewarded_sdk.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace ui {
class Text;
}

namespace services {

class VideoAdUnlock : public core::Component {
public:
    static constexpr int kVideoReward = 100;
    static constexpr double kNoticeSeconds = 2;

    std::vector<core::Ref<core::Object>> locks;
    core::Ref<ui::Text> TotalCoins;
    core::Ref<core::Object> VideoNotAvailable;
    core::Ref<core::Object> Panel1;
    core::Ref<core::Object> Panel2;

    static void describe(reflect::Type<VideoAdUnlock>& t);

    void awake() override;

    // Bound to the lock buttons: shows a video if one is ready and opens the pressed lock.
    void ShowRewardedAd();

    // ShowRewardedAd registers no result handler and nothing starts the notice: a video's unlock is the
    // whole reward (it pays no coins), and a missing video shows no message. Both stay available: the
    // handler for a caller that passes it to the SDK, the notice as an operation a scene may bind.
    void HandleShowResult(ads::ShowResult result);
    void VideoNotAvailableNotice();

private:
    routine::Routine ShowVideoNotAvailable();
};

} // namespace services
