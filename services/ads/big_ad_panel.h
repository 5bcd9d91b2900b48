#pragma once
// A big advert panel: a full-screen picture of one of the maker's apps with an install button and a close
// button. Three components share the panel's scene object, whose name picks its row of the panel table
// (feed, layout, cached picture, flag and link keys, panel_table.h):
//   smartBannerScript  before the first frame, shows the cached picture (or, on a first run, the picture
//                      of the feed that ships with the game);
//   AdsXMLLoader       when the panel is shown, downloads its feed and the first entry's picture,
//                      retrying every 3 game seconds until both have arrived;
//   AdPanelControl     shows a fresh picture, caches it, opens the shown app's link (through the parental
//                      gate) and closes the panel, going on with a pending scene change.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/net/http.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_records.h"
#include "services/ads/panel_table.h"
#include "services/ads/picture_fetch.h"

namespace ui {
class Image;
}

namespace services {

class LoadSceneControl;

class AdPanelControl : public core::Component {
public:
    core::Ref<LoadSceneControl> loadCtrl; // optional: without one, closing only hides the panel
    core::Ref<core::Object> adBG;         // optional
    core::Ref<ui::Image> gameImg;
    render::SpriteRef prevUserPhoto;

    static void describe(reflect::Type<AdPanelControl>& t);

    // While on screen, the panel is the screen's one advert placement (family_rules.h).
    void onEnable() override;
    void update() override;
    void onDisable() override;

    void ShowAdGame();
    void CloseAndLoadScene();
    // A fresh picture of the app whose store link is `link`; cacheText is its Base64 JPEG (may be empty).
    void LoadGameSpr(render::SpriteRef spr, const std::string& link, const std::string& cacheText);
    // What the panel shows before a download: the cached or bundled picture and its link.
    void ShowStandIn(render::SpriteRef spr, const std::string& link);

    const std::string& shownLink() const { return shownLink_; }

private:
    std::string shownLink_;
    CoverTracker cover_;
};

class AdsXMLLoader : public core::Component {
public:
    static constexpr double kRetrySeconds = 3; // game seconds

    core::Ref<AdPanelControl> adPanelCtrl;
    std::vector<MoreGameInfo> moreGames;
    std::string urlXML;              // empty: the setting "feeds.bigAd"
    std::string urlXML1;             // empty: the setting "feeds.bigAdExit"
    std::string urlXML2;             // empty: the setting "feeds.bigAdPB"
    core::Ref<ui::Image> BigAdImage; // optional
    std::string xmlPathPattern;

    static void describe(reflect::Type<AdsXMLLoader>& t);

    AdsXMLLoader();
    ~AdsXMLLoader() override;

    void onEnable() override;
    void onDisable() override;
    void Cross();

    // Feed tries so far (tests).
    int attempts() const { return attempts_; }
    bool finished() const { return finished_; }

private:
    routine::Routine Sequence();
    void startFeed();
    bool feedArrived();    // true when a picture download has started
    bool pictureArrived(); // true when the fresh picture is shown

    net::Request www;
    std::optional<BigAdPanelRow> row_;
    std::optional<PictureFetch::Outcome> pictureOutcome_;
    std::string url_;
    std::string why_;
    std::unique_ptr<PictureFetch> picture_;
    int attempts_ = 0;
    bool finished_ = false;
};

class smartBannerScript : public core::Component {
public:
    static inline core::WeakRef<smartBannerScript> instance;

    core::Ref<ui::Image> tempImage;
    render::SpriteRef newPhoto;

    static void describe(reflect::Type<smartBannerScript>& t);

    void start() override;
};

} // namespace services
