/*
 * Gives the advert enums fixed names. ScriptedAds builds its createBanner log lines from the size
 * and position names, so changing a spelling changes those lines. A value that matches no case
 * comes back as "?".
 */
#include "platform/ads/banner_sdk.h"
#include "platform/ads/rewarded_sdk.h"

namespace ads {

const char* toString(BannerSize size)
{
    switch (size) {
    case BannerSize::SmartBanner: return "SmartBanner";
    case BannerSize::Banner: return "Banner";
    }
    return "?";
}

const char* toString(BannerPosition position)
{
    switch (position) {
    case BannerPosition::Top: return "Top";
    case BannerPosition::Bottom: return "Bottom";
    }
    return "?";
}

const char* toString(ShowResult result)
{
    switch (result) {
    case ShowResult::Finished: return "Finished";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Failed: return "Failed";
    }
    return "?";
}

} // namespace ads
