/*
 * Fits screens to the display and to a banner at the top. BackgroundFit remembers its authored
 * size on waking, then enlarges itself each frame until it covers the canvas or the camera view.
 * BannerSpace turns the banner's pixels into canvas units, shifts its rect by the change since the
 * last call, and can shrink itself to fit its parent. BannerHide asks the advert service to hide
 * the banner when it wakes.
 */
#include "game/flow/screen_fit.h"

#include <algorithm>

#include "platform/ads/ads.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/house_layout.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "services/ads/admob_ads.h"

namespace game {
namespace {

ui::Canvas* canvasAbove(const core::Object& object)
{
    ui::Canvas* found = nullptr;
    for (const core::Object* o = object.parent(); o; o = o->parent())
        if (auto* c = o->getComponent<ui::Canvas>())
            found = c; // the root canvas places the rest
    return found;
}

} // namespace

float topBannerPixels()
{
    auto* house = dynamic_cast<ads::HouseBannerSdk*>(&ads::bannerSdk());
    // Only the house banners tell where they are on screen; with another SDK the layout keeps no
    // space free.
    if (!house)
        return 0;
    const render::Screen& s = render::screen();
    float covered = 0;
    for (const ads::BannerOnScreen& b : house->bannersOnScreen())
        if (b.position == ads::BannerPosition::Top)
            covered = std::max(
                covered,
                ads::bannerBox(b.size, b.position, static_cast<float>(s.width), static_cast<float>(s.height)).height);
    return covered;
}

void BackgroundFit::describe(reflect::Type<BackgroundFit>&) {}

void BackgroundFit::awake()
{
    // Taken once, before any growth: lateUpdate() works from these values, so its factor doesn't
    // build up from frame to frame.
    authoredScale = transform().localScale();
    if (auto* rect = getComponent<ui::Rect>()) {
        authoredSize = rect->size();
    } else if (auto* sr = getComponent<render::SpriteRenderer>(); sr && sr->sprite) {
        const core::Vec2 s = sr->sprite->size();
        // A mirrored sprite has a negative scale; its size must still be positive, while the
        // signed scale keeps the flip.
        authoredSize = {s.x * std::abs(authoredScale.x), s.y * std::abs(authoredScale.y)};
    }
}

void BackgroundFit::lateUpdate()
{
    if (authoredSize.x <= 0 || authoredSize.y <= 0)
        return;
    core::Vec2 cover;
    auto* rect = getComponent<ui::Rect>();
    if (rect) {
        ui::Canvas* canvas = canvasAbove(object());
        if (!canvas)
            return;
        canvas->refresh();
        cover = canvas->rect().size();
    } else if (const render::Camera* camera = render::Camera::main()) {
        cover = {camera->viewWidth(), camera->viewHeight()};
    } else {
        return;
    }
    // The larger ratio covers both axes and keeps the proportions: 800 x 480 under a 1000 x 480
    // view grows by 1.25 to 1000 x 600. The 1 stops it from shrinking.
    const float grow = std::max({1.0f, cover.x / authoredSize.x, cover.y / authoredSize.y});
    if (rect) {
        const core::Vec2 size = authoredSize * grow;
        if (rect->size() != size)
            rect->setSize(size);
    } else {
        const core::Vec3 scale{authoredScale.x * grow, authoredScale.y * grow, authoredScale.z};
        if (transform().localScale() != scale)
            transform().setLocalScale(scale);
    }
}

void BannerHide::describe(reflect::Type<BannerHide>&) {}

void BannerHide::awake()
{
    if (auto* ads = services::AdmobAds::Instance.get())
        ads->HideBannerAd();
}

void BannerSpace::describe(reflect::Type<BannerSpace>& t)
{
    t.field("fitHeight", &BannerSpace::fitHeight).field("margin", &BannerSpace::margin);
}

float BannerSpace::bannerHeight() const
{
    const float pixels = topBannerPixels();
    if (pixels <= 0)
        return 0;
    ui::Canvas* canvas = canvasAbove(object());
    return canvas ? pixels * canvas->unitsPerPixel() : 0;
}

// On waking (a banner kept from the last scene is there before anything reads this layout), every frame,
// and again before drawing: a banner arriving during a frame never covers a button for a frame.
void BannerSpace::awake() { apply(); }
void BannerSpace::update() { apply(); }
void BannerSpace::lateUpdate() { apply(); }

void BannerSpace::apply()
{
    auto* rect = getComponent<ui::Rect>();
    if (!rect)
        return;
    const float height = bannerHeight();
    // Only the change since the last call is applied, so repeated calls in a frame move the rect
    // once, and a banner that goes away gives a negative `by` that moves it back.
    const float by = height - applied;
    // Runs before the early return, as the parent's size can change while the banner doesn't.
    if (fitHeight)
        fit(*rect);
    if (by == 0)
        return;
    // The parent's box ends `by` lower at its top: anchors at fraction a of its height move down by a * by.
    const float low = rect->anchorMin.y, high = rect->anchorMax.y;
    rect->layout();
    // With `by` 100, a rect stretched from 0 to 1 with pivot 0.5 moves down 50 and loses 100 of
    // height, so its bottom stays put. One anchored at the top moves down the full 100 and keeps
    // its size.
    rect->anchoredPosition.y -= by * (low + (high - low) * rect->pivot.y);
    rect->sizeDelta.y -= by * (high - low);
    rect->layout();
    applied = height;
}

void BannerSpace::fit(ui::Rect& rect)
{
    const core::Object* parent = object().parent();
    const ui::Rect* box = parent ? parent->getComponent<ui::Rect>() : nullptr;
    const float tall = rect.size().y;
    if (!box || tall <= 0)
        return;
    const float room = box->size().y - bannerHeight() - 2 * margin;
    // A parent 600 tall, a banner of 100 and a margin of 10 leave 480, so a rect 600 tall scales
    // to 0.8. It never grows past 1 or drops below half.
    const float scale = std::clamp(room / tall, 0.5f, 1.0f);
    const core::Vec3 now = transform().localScale();
    if (now.x != scale || now.y != scale)
        transform().setLocalScale({scale, scale, now.z});
}

} // namespace game
