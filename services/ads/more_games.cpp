/*
 * Fills the strip of tiles and opens the store link behind a tapped one. XMLLoader::start shows
 * the bundled apps and requests the feed; onFeed then starts a picture fetch for each shown tile,
 * and update polls these fetches. When a picture arrives, its callback replaces the tile's record
 * in moreGames1 and its sprite together. ShowMoreGame later reads the link from moreGames1, so an
 * index must mean the same tile there, in smallImgs and in loadObjs. Paging works apart from this
 * and moves content between the two markers.
 */
#include "services/ads/more_games.h"

#include "platform/core/log.h"
#include "platform/device/settings.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "services/ads/admob_ads.h"
#include "services/ads/bundled_feed.h"
#include "services/ads/family_rules.h"
#include "services/ads/feed_keys.h"
#include "services/ads/feed_reader.h"
#include "services/ads/parental_gate.h"
#include "services/ads/picture_fetch.h"

namespace services {

void MoreGameControl::describe(reflect::Type<MoreGameControl>& t)
{
    t.field("xmlldr", &MoreGameControl::xmlldr)
        .field("content", &MoreGameControl::content)
        .field("startPos", &MoreGameControl::startPos)
        .field("endPos", &MoreGameControl::endPos)
        .field("dot", &MoreGameControl::dot)
        .field("dotSprs", &MoreGameControl::dotSprs)
        .field("myScrollBar", &MoreGameControl::myScrollBar)
        .field("bigImgs", &MoreGameControl::bigImgs)
        .field("smallImgs", &MoreGameControl::smallImgs)
        .field("loadObjs", &MoreGameControl::loadObjs)
        .field("isRightGroupVisible", &MoreGameControl::isRightGroupVisible)
        .op("ShowMoreGame", &MoreGameControl::ShowMoreGame)
        .op("ShowRightGroup", &MoreGameControl::ShowRightGroup)
        .op("ShowLeftGroup", &MoreGameControl::ShowLeftGroup)
        .op("InitMyScrollBar", &MoreGameControl::InitMyScrollBar);
}

void MoreGameControl::start()
{
    // dotSprs[0] marks the left page and dotSprs[1] the right one; the paging methods use the same
    // order.
    if (dot && !dotSprs.empty())
        dot->setSprite(dotSprs[0]);
}

void MoreGameControl::onEnable() { cover_.update(object()); }

void MoreGameControl::update()
{
    // Refreshed before closeOnBack, which is handed the tracker and so works with this frame's
    // state.
    cover_.update(object());
    closeOnBack(cover_, object().find("Card/Close"));
}

void MoreGameControl::onDisable() { cover_.release(); }

void MoreGameControl::ShowMoreGame(int n)
{
    XMLLoader* loader = xmlldr.get();
    // The sign is tested before n is cast to an unsigned index. The link can be empty for a gap
    // that onFeed's resize left, or for a feed entry whose link element was blank.
    if (!loader || n < 0 || static_cast<std::size_t>(n) >= loader->moreGames1.size() ||
        static_cast<std::size_t>(n) >= smallImgs.size() ||
        loader->moreGames1[static_cast<std::size_t>(n)].link.empty()) {
        core::log("ShowMoreGame: no app at tile ", n);
        return;
    }
    openLinkThroughGate(loader->moreGames1[static_cast<std::size_t>(n)].link);
}

void MoreGameControl::ShowRightGroup()
{
    // Does nothing when the right page is already chosen, so repeated taps do not restart the
    // slide. endPos is required as the target; startPos may be unset.
    if (isRightGroupVisible || !content || !endPos)
        return;
    isRightGroupVisible = true;
    if (dot && dotSprs.size() > 1)
        dot->setSprite(dotSprs[1]);
    // Ends a slide still under way, so that two tweens do not pull content to different places.
    // The new slide begins at the start marker, or at content's present position if that marker is
    // unset.
    tween::stopAll(*content);
    tween::moveTo(*content, endPos->transform().position(), kPageSeconds)
        .from(startPos ? startPos->transform().position() : content->transform().position())
        .ease(tween::Ease::linear);
}

// Mirror of ShowRightGroup: here startPos is the required target and endPos the optional
// beginning.
void MoreGameControl::ShowLeftGroup()
{
    if (!isRightGroupVisible || !content || !startPos)
        return;
    isRightGroupVisible = false;
    if (dot && !dotSprs.empty())
        dot->setSprite(dotSprs[0]);
    tween::stopAll(*content);
    tween::moveTo(*content, startPos->transform().position(), kPageSeconds)
        .from(endPos ? endPos->transform().position() : content->transform().position())
        .ease(tween::Ease::linear);
}

void MoreGameControl::InitMyScrollBar()
{
    if (myScrollBar)
        myScrollBar->setValue(0);
}

void MoreGameControl::LoadSmallSpr(int id, render::SpriteRef spr)
{
    // A null sprite is ignored as well, so the tile keeps its picture and its loading object stays
    // as it was.
    if (id < 0 || static_cast<std::size_t>(id) >= smallImgs.size() || !spr)
        return;
    if (ui::Image* image = smallImgs[static_cast<std::size_t>(id)].get()) {
        image->setSprite(std::move(spr));
        image->color = core::Color::white();
    }
    // loadObjs may be shorter than smallImgs, so it has its own bounds check.
    if (static_cast<std::size_t>(id) < loadObjs.size())
        if (core::Object* loading = loadObjs[static_cast<std::size_t>(id)].get())
            loading->setActive(false);
}

void MoreGameControl::LoadBigSpr(int id, render::SpriteRef spr)
{
    if (id < 0 || static_cast<std::size_t>(id) >= bigImgs.size() || !spr)
        return;
    if (ui::Image* image = bigImgs[static_cast<std::size_t>(id)].get())
        image->setSprite(std::move(spr));
}

void XMLLoader::describe(reflect::Type<XMLLoader>& t) { t.field("moregameCtrl", &XMLLoader::moregameCtrl); }

// Defined here because the header only forward-declares PictureFetch, and destroying the
// unique_ptrs in pictures_ needs the complete type.
XMLLoader::XMLLoader() = default;
XMLLoader::~XMLLoader() = default;

// Without a panel this is 0, so no bundled app is listed and no picture is fetched.
std::size_t XMLLoader::tileCount() const { return moregameCtrl ? moregameCtrl->smallImgs.size() : 0; }

void XMLLoader::start()
{
    urlXML1 = device::setting("feeds.moreGames");
    // showBundled clears moreGames1, so it has to run before the request whose answer may put
    // fresh apps there.
    showBundled();
    www_ = net::http().get(urlXML1, feedNetOptions(), [this](const net::Result& r) { onFeed(r); });
}

void XMLLoader::showBundled()
{
    auto bundled = bundledMoreGames();
    if (!bundled) {
        core::log("More games: the bundled feed is missing or broken");
        return;
    }
    moreGames1.clear();
    for (const auto& game : *bundled) {
        // Stops at the last tile. The index is taken after push_back: the third app makes the size
        // 3 and goes to tile 2.
        if (moreGames1.size() == tileCount())
            break;
        moreGames1.push_back(game);
        if (moregameCtrl)
            moregameCtrl->LoadSmallSpr(static_cast<int>(moreGames1.size() - 1), bundledPicture(game.img));
    }
}

void XMLLoader::onFeed(const net::Result& r)
{
    // Starts as the network error; if a body came but was refused, the reader overwrites it, so
    // one log line serves both failures. Either way the bundled tiles stay.
    std::string why = r.error;
    std::optional<std::vector<MoreGameInfo1>> games;
    if (r.ok)
        games = readMoreGamesFeed(r.body, &why);
    if (!games) {
        core::log(keys::kError, ": more games feed ", urlXML1, ": ", why);
        return;
    }
    // Only tiles that are shown get a picture; each tile takes its new app once the picture is in.
    const std::size_t shown = std::min(games->size(), tileCount());
    pictures_.clear();
    for (std::size_t id = 0; id < shown; ++id) {
        auto fetch = std::make_unique<PictureFetch>();
        // Copied into the callback, since games is a local that is gone once onFeed returns.
        MoreGameInfo1 game = (*games)[id];
        fetch->start(game.img, {}, [this, id, game](PictureFetch::Outcome o) {
            if (!o.ok) {
                core::log(keys::kError, ": more games picture ", game.img, ": ", o.error);
                return;
            }
            // Pictures can arrive in any order. With no bundled apps and tile 3 first, the list
            // grows to 4 and tiles 0 to 2 hold blank records, which ShowMoreGame refuses for their
            // empty link.
            if (moreGames1.size() <= id)
                moreGames1.resize(id + 1);
            moreGames1[id] = game;
            core::log("More games: tile ", id, " shows ", game.name);
            if (moregameCtrl)
                moregameCtrl->LoadSmallSpr(static_cast<int>(id), o.sprite);
        });
        pictures_.push_back(std::move(fetch));
    }
}

void XMLLoader::update()
{
    // The picture callback must not add to or clear pictures_, as that would invalidate this loop.
    for (auto& p : pictures_)
        p->poll();
}

} // namespace services
