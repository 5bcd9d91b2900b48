/*
 * Reads the house-ad settings into a config, forcing numbers into the ranges the SDKs count on,
 * and matches creatives to their captions by position in paired lists.
 */
#include <algorithm>

#include "platform/ads/house_ads.h"
#include "platform/device/settings.h"

namespace ads {

HouseAdConfig HouseAdConfig::fromSettings()
{
    HouseAdConfig c;
    // A negative seed becomes 0; cast directly, -1 would wrap to the largest 64-bit value.
    c.seed = static_cast<std::uint64_t>(std::max(0, device::settingInt("ads.house.seed", 1)));
    c.latencySeconds = std::max(0.0f, device::settingFloat("ads.house.latencySeconds", 1.5f));
    // Out-of-range rates are pulled in: 1.5 becomes 1 and -0.2 becomes 0.
    c.fillRate = std::clamp(device::settingFloat("ads.house.fillRate", 1.0f), 0.0f, 1.0f);
    c.videoSeconds = std::max(0.0f, device::settingFloat("ads.house.videoSeconds", 5.0f));
    c.bannerCreatives = device::settingStrings("ads.house.bannerCreatives");
    c.interstitialCreatives = device::settingStrings("ads.house.interstitialCreatives");
    c.videoCreatives = device::settingStrings("ads.house.videoCreatives");
    c.bannerCaptions = device::settingStrings("ads.house.bannerCaptions");
    c.interstitialCaptions = device::settingStrings("ads.house.interstitialCaptions");
    c.videoCaptions = device::settingStrings("ads.house.videoCaptions");
    return c;
}

// Searches banners, then interstitials, then videos, and the first match wins. A creative beyond
// the end of its caption list, such as the third of three with two captions, is passed over and
// the search goes on to the next kind.
std::string HouseAdConfig::captionFor(const std::string& creative) const
{
    const std::pair<const std::vector<std::string>*, const std::vector<std::string>*> kinds[] = {
        {&bannerCreatives, &bannerCaptions},
        {&interstitialCreatives, &interstitialCaptions},
        {&videoCreatives, &videoCaptions}};
    for (const auto& [names, captions] : kinds)
        for (std::size_t i = 0; i < names->size() && i < captions->size(); ++i)
            if ((*names)[i] == creative)
                return (*captions)[i];
    return {};
}

} // namespace ads
