#include "services/ads/big_ad_panel.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "services/ads/admob_ads.h"
#include "services/ads/bundled_feed.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_keys.h"
#include "services/ads/feed_reader.h"
#include "services/ads/panel_table.h"
#include "services/ads/parental_gate.h"
#include "services/ads/picture_cache.h"
#include "services/ads/picture_fetch.h"
#include "services/ads/scene_transitions.h"

namespace services {
namespace {

// White leaves the sprite's own colours untinted. Both the component and its object are switched
// on, since either one being off would keep the picture hidden.
void showOn(ui::Image& image, render::SpriteRef spr)
{
    image.setSprite(std::move(spr));
    image.color = core::Color::white();
    image.setEnabled(true);
    image.object().setActive(true);
}

// The frame around the picture turns white and, on the garage panel, its install badge (child 1) shows.
void showFrame(ui::Image& image, bool garagePanel)
{
    core::Object* parent = image.object().parent();
    if (!parent)
        return;
    if (auto* frame = parent->getComponent<ui::Image>())
        frame->color = core::Color::white();
    if (garagePanel)
        if (core::Object* badge = parent->child(1))
            badge->setActive(true);
}

// Looks the panel up by its object's name. An unknown name is logged and gives an empty result, on
// which the caller must stop.
std::optional<BigAdPanelRow> rowOf(const core::Component& c, const char* who)
{
    auto row = bigAdPanel(c.object().name());
    if (!row)
        core::log(who, ": \"", c.object().name(), "\" is not a big advert panel name; nothing shown");
    return row;
}

} // namespace

// ---- AdPanelControl

void AdPanelControl::describe(reflect::Type<AdPanelControl>& t)
{
    t.field("loadCtrl", &AdPanelControl::loadCtrl)
        .field("adBG", &AdPanelControl::adBG)
        .field("gameImg", &AdPanelControl::gameImg)
        .op("ShowAdGame", &AdPanelControl::ShowAdGame)
        .op("CloseAndLoadScene", &AdPanelControl::CloseAndLoadScene);
}

// Reports the cover as soon as the panel is enabled instead of waiting for the first update.
void AdPanelControl::onEnable() { cover_.update(object()); }

void AdPanelControl::update()
{
    cover_.update(object());
    // The back key closes the panel as its close button would; the hand-over's control keeps it for itself.
    if (!loadCtrl && adBG)
        closeOnBack(cover_, adBG->find("Close"));
}

// A hidden panel must not go on counting as a cover, or the banner would stay away.
void AdPanelControl::onDisable() { cover_.release(); }

void AdPanelControl::ShowAdGame()
{
    // The link is set together with a picture, so an empty one means that no advert has been
    // accepted yet.
    if (shownLink_.empty()) {
        core::log("ShowAdGame: no app shown yet");
        return;
    }
    openLinkThroughGate(shownLink_);
}

void AdPanelControl::CloseAndLoadScene()
{
    // With a loadCtrl the panel stands between two scenes, and closing it must carry the load on.
    // Without one, hiding the panel is enough, and onDisable then gives up the cover.
    if (LoadSceneControl* control = loadCtrl.get()) {
        control->LoadSceneAfterAd();
        return;
    }
    object().setActive(false);
}

void AdPanelControl::ShowStandIn(render::SpriteRef spr, const std::string& link)
{
    if (prevUserPhoto || !spr)
        return; // a fresh picture is already in
    shownLink_ = link;
    if (gameImg)
        showOn(*gameImg, spr);
    if (adBG)
        adBG->setActive(true);
}

void AdPanelControl::LoadGameSpr(render::SpriteRef spr, const std::string& link, const std::string& cacheText)
{
    if (!spr)
        return;
    // Marks a fresh picture as shown; from now on ShowStandIn does nothing, whichever of the two
    // arrives first.
    prevUserPhoto = spr;
    shownLink_ = link;
    if (gameImg) {
        showOn(*gameImg, spr);
        // When the panel's image carries the icon tag, every image found with that tag gets the
        // same picture, so they all advertise one app.
        if (gameImg->object().compareTag(keys::kTagIconAd))
            for (core::Object* o : core::findAllWithTag(keys::kTagIconAd))
                if (auto* image = o->getComponent<ui::Image>()) {
                    showOn(*image, spr);
                    showFrame(*image, true);
                }
    }
    // The picture, its link, then the flag: a crash in between leaves the flag cleared, never pointing at
    // a picture of one app and the link of another.
    if (auto row = bigAdPanel(object().name()); row && !cacheText.empty()) {
        auto& store = prefs::store();
        // The flag is cleared before the link is overwritten, because the old picture is still
        // stored at that point. Without cacheText this block is skipped and the earlier cache
        // stays as it was.
        store.setInt(row->flagKey, 0);
        store.setString(row->linkKey, link);
        storeCachedPicture(row->pictureKey, row->flagKey, cacheText);
    }
    if (adBG)
        adBG->setActive(true);
}

// ---- AdsXMLLoader

void AdsXMLLoader::describe(reflect::Type<AdsXMLLoader>& t)
{
    t.field("adPanelCtrl", &AdsXMLLoader::adPanelCtrl)
        .field("urlXML", &AdsXMLLoader::urlXML)
        .field("urlXML1", &AdsXMLLoader::urlXML1)
        .field("urlXML2", &AdsXMLLoader::urlXML2)
        .field("BigAdImage", &AdsXMLLoader::BigAdImage)
        .op("Cross", &AdsXMLLoader::Cross);
}

// Defined here, where PictureFetch is a complete type, as its unique_ptr needs for deletion.
AdsXMLLoader::AdsXMLLoader() = default;
AdsXMLLoader::~AdsXMLLoader() = default;

// Returns game time to normal speed; it does not hide the panel.
void AdsXMLLoader::Cross() { core::time().timeScale = 1; }

void AdsXMLLoader::onEnable()
{
    // A routine ends when its panel is hidden; showing the panel again goes on where it stopped.
    if (!finished_)
        Sequence();
}

void AdsXMLLoader::onDisable()
{
    // The routine that waits for these requests ends with the panel, so nothing would use their
    // results. picture_ is null until a feed has arrived.
    www.cancel();
    if (picture_)
        picture_->cancel();
}

routine::Routine AdsXMLLoader::Sequence()
{
    row_ = bigAdPanel(object().name());
    if (!row_) {
        core::log("AdsXMLLoader: \"", object().name(), "\" is not a big advert panel name; nothing shown");
        finished_ = true;
        co_return;
    }
    xmlPathPattern = std::string(keys::kBigAdPath);
    // One pass is one try: feed, then picture. A failure of either falls through to the log and
    // the pause, and the number of tries has no limit.
    while (!finished_) {
        startFeed();
        co_await routine::until([this] { return www.done(); });
        if (feedArrived()) {
            // The wait condition also does the work: poll advances the picture request, whose
            // callback fills pictureOutcome_ and so ends the wait.
            co_await routine::until([this] {
                picture_->poll();
                return pictureOutcome_.has_value();
            });
            if (pictureArrived())
                co_return;
        }
        // The panel keeps the picture it shows.
        core::log(keys::kError, ": big advert ", object().name(), " ", url_, ": ", why_);
        co_await routine::seconds(kRetrySeconds);
    }
}

void AdsXMLLoader::startFeed()
{
    ++attempts_;
    // The row names one of three address fields. If that field is left empty on the component,
    // feedAddress supplies the address for the same feed.
    url_ = row_->feed == FeedField::urlXML2 ? urlXML2 : row_->feed == FeedField::urlXML1 ? urlXML1 : urlXML;
    if (url_.empty())
        url_ = feedAddress(row_->feed);
    // Each try starts from a fresh list: entries of an earlier try are not kept.
    moreGames.clear();
    why_.clear();
    www = net::http().get(url_, feedNetOptions());
}

bool AdsXMLLoader::feedArrived()
{
    const net::Result& feed = www.result();
    why_ = feed.error;
    if (feed.ok)
        if (auto games = readBigAdFeed(feed.body, row_->layout, &why_)) {
            moreGames = std::move(*games);
            if (moreGames.empty())
                why_ = "feed has no entry";
        }
    // startFeed emptied the list, so an empty one here covers a failed request, an unreadable feed
    // and a feed without entries; why_ holds the reason.
    if (moreGames.empty())
        return false;
    if (!picture_)
        picture_ = std::make_unique<PictureFetch>();
    // Cleared before the start, so the outcome of an earlier try cannot end the new wait.
    pictureOutcome_.reset();
    picture_->start(moreGames.front().potImg, {.cacheText = true},
                    [this](PictureFetch::Outcome o) { pictureOutcome_ = std::move(o); });
    return true;
}

bool AdsXMLLoader::pictureArrived()
{
    PictureFetch::Outcome out = std::move(*pictureOutcome_);
    pictureOutcome_.reset();
    if (!out.ok) {
        why_ = out.error;
        return false;
    }
    const MoreGameInfo& first = moreGames.front();
    core::log("Big advert ", object().name(), ": fresh picture of ", first.name);
    // Either target may be unset. The picture is cached only through the panel control.
    if (adPanelCtrl)
        adPanelCtrl->LoadGameSpr(out.sprite, first.link, out.base64Jpeg);
    if (BigAdImage) {
        showOn(*BigAdImage, out.sprite);
        showFrame(*BigAdImage, row_->panelName == keys::kPanelGarage);
    }
    // Ends the loop in Sequence and keeps onEnable from starting another.
    finished_ = true;
    return true;
}

// ---- smartBannerScript

void smartBannerScript::describe(reflect::Type<smartBannerScript>& t)
{
    t.field("tempImage", &smartBannerScript::tempImage);
}

void smartBannerScript::start()
{
    instance = this;
    auto row = rowOf(*this, "smartBannerScript");
    if (!row)
        return;
    std::string link;
    // Empty unless a usable picture is cached. Picture and link are taken from the same source,
    // cache or bundle, so they belong to one app.
    newPhoto = loadCachedPicture(row->pictureKey, row->flagKey);
    if (newPhoto) {
        link = prefs::store().getString(row->linkKey);
        core::log("Big advert ", object().name(), ": its cached picture");
    } else if (auto bundled = bundledBigAd(row->feed, row->layout); bundled && !bundled->empty()) {
        // First run, or no download has succeeded yet: the advert that ships with the game.
        newPhoto = bundledPicture(bundled->front().potImg);
        link = bundled->front().link;
        core::log("Big advert ", object().name(), ": the advert that ships with the game");
    }
    if (!newPhoto)
        return;
    if (tempImage) {
        showOn(*tempImage, newPhoto);
        showFrame(*tempImage, row->panelName == keys::kPanelGarage);
    }
    // If the download has already delivered, ShowStandIn ignores this picture and its link.
    if (auto* control = object().getComponent<AdPanelControl>())
        control->ShowStandIn(newPhoto, link);
}

} // namespace services
