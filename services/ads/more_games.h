#pragma once
// The more-games panel: a strip of small pictures, one per app of the more-games feed, each opening that
// app's store page (through the parental gate). XMLLoader fills it: the feed that ships with the game at
// once, then the downloaded one, tile by tile as each fresh picture arrives, so that a tile's picture and
// its link always belong to the same app. Paging moves the strip between two markers in 0.7 game seconds.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/net/http.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_records.h"

namespace ui {
class Image;
class Scrollbar;
} // namespace ui

namespace services {

class PictureFetch;
class XMLLoader;

class MoreGameControl : public core::Component {
public:
    static constexpr float kPageSeconds = 0.7f; // game seconds

    core::Ref<XMLLoader> xmlldr;
    core::Ref<core::Object> content;
    core::Ref<core::Object> startPos;
    core::Ref<core::Object> endPos;
    core::Ref<ui::Image> dot; // optional
    std::vector<render::SpriteRef> dotSprs;
    core::Ref<ui::Scrollbar> myScrollBar; // optional
    std::vector<core::Ref<ui::Image>> bigImgs;
    std::vector<core::Ref<ui::Image>> smallImgs;
    std::vector<core::Ref<core::Object>> loadObjs;
    bool isRightGroupVisible = false;

    static void describe(reflect::Type<MoreGameControl>& t);

    void start() override;
    // While on screen, the panel is the screen's one advert placement (family_rules.h).
    void onEnable() override;
    void update() override;
    void onDisable() override;

    // Opens the store link of the app tile n shows; an index past the tiles or the list is ignored.
    void ShowMoreGame(int n);
    void ShowRightGroup();
    void ShowLeftGroup();
    void InitMyScrollBar();
    // Entries past the image widgets are ignored.
    void LoadSmallSpr(int id, render::SpriteRef spr);
    void LoadBigSpr(int id, render::SpriteRef spr);

private:
    CoverTracker cover_;
};

class XMLLoader : public core::Component {
public:
    core::Ref<MoreGameControl> moregameCtrl;
    // The app each tile shows, by tile: the bundled entry until the fresh one's picture has arrived.
    std::vector<MoreGameInfo1> moreGames1;
    std::string urlXML1; // set before the first frame from the settings

    static void describe(reflect::Type<XMLLoader>& t);

    XMLLoader();
    ~XMLLoader() override;

    void start() override;
    void update() override;

    // Tiles the panel shows (its small image widgets).
    std::size_t tileCount() const;

private:
    void showBundled();
    void onFeed(const net::Result& result);

    net::Request www_;
    std::vector<std::unique_ptr<PictureFetch>> pictures_;
};

} // namespace services
