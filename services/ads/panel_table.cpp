#include "services/ads/panel_table.h"

#include <array>

#include "platform/device/settings.h"
#include "services/ads/feed_keys.h"

namespace services {
namespace {

using namespace keys;

// The garage advert caches under the garage's keys, the exit adverts under the exit keys, the kit's
// hand-over advert under the small-picture keys; each keeps the link its own install button opens.
constexpr std::array kPanels{
    BigAdPanelRow{kPanelGarage, FeedField::urlXML2, BigAdLayout::NameFirst, kBigLoadedImage5, kFirst5, kLinkAd3},
    BigAdPanelRow{kPanelExit, FeedField::urlXML1, BigAdLayout::NameFirst, kBigLoadedImageZ, kFirst2Z, kLinkAd},
    BigAdPanelRow{kPanelBig5, FeedField::urlXML1, BigAdLayout::NameFirst, kBigLoadedImageZ, kFirst2Z, kLinkAd},
    BigAdPanelRow{kPanelNew, FeedField::urlXML, BigAdLayout::PictureFirst, kLoadedImage, kFirst, kLinkAd7},
};

} // namespace

std::optional<BigAdPanelRow> bigAdPanel(std::string_view panelName)
{
    for (const auto& p : kPanels)
        if (p.panelName == panelName)
            return p;
    return std::nullopt;
}

std::string_view feedSettingPath(FeedField field)
{
    switch (field) {
    case FeedField::urlXML1: return "feeds.bigAdExit";
    case FeedField::urlXML2: return "feeds.bigAdPB";
    case FeedField::urlXML: break;
    }
    return "feeds.bigAd";
}

std::string feedAddress(FeedField field) { return device::setting(feedSettingPath(field)); }

} // namespace services
