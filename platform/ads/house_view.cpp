#include "platform/ads/house_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/ads/house_layout.h"
#include "platform/i18n/i18n.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"

namespace ads {
namespace {

constexpr core::Color kInk{0.169f, 0.129f, 0.275f, 1}; // the art's outline colour
constexpr core::Color kBackdrop{0.10f, 0.16f, 0.36f, 0.94f};
constexpr core::Color kStrip{1.0f, 0.84f, 0.25f, 1};
constexpr core::Color kWhite = core::Color::white();
// Above the game's own order values in the top layer.
constexpr int kOrder = 30000;

render::Quad screenQuad(const PixelBox& b, core::Color color)
{
    render::Quad q;
    q.space = render::Space::Screen;
    // Bottom-left, bottom-right, top-right, top-left; screen y grows downwards.
    q.corners[0] = {b.x, b.y + b.height};
    q.corners[1] = {b.x + b.width, b.y + b.height};
    q.corners[2] = {b.x + b.width, b.y};
    q.corners[3] = {b.x, b.y};
    q.color = color;
    return q;
}

class Painter {
public:
    explicit Painter(render::DrawList& list) : list_(list), layer_(static_cast<int>(render::sortingLayers().size()) - 1)
    {
        if (layer_ < 0)
            layer_ = 0;
    }

    void box(const PixelBox& b, core::Color color) { add(screenQuad(b, color)); }

    // The sprite fitted inside the box at its own aspect; returns where it went.
    PixelBox sprite(const std::string& name, const PixelBox& area, float alpha = 1)
    {
        render::SpriteRef s = name.empty() ? nullptr : render::sprites().get(name);
        if (!s)
            return area;
        const core::Vec2 size = s->size();
        const PixelBox at = fitInside(area, size.y > 0 ? size.x / size.y : 1);
        render::Quad q = screenQuad(at, {1, 1, 1, alpha});
        q.sprite = std::move(s);
        add(q);
        return at;
    }

    // Text centred on a point, at most maxWidth pixels wide.
    // The settings and this view hold the English text; the player reads it in their language.
    void text(const std::string& english, core::Vec2 center, float pixelHeight, float maxWidth, core::Color color)
    {
        const std::string& s = i18n::tr(english);
        if (s.empty() || pixelHeight < 4)
            return;
        render::TextStyle style{.pixelSize = static_cast<int>(std::round(pixelHeight))};
        const render::TextSize m = render::measureText(s, style);
        if (m.width > maxWidth && m.width > 0)
            style.pixelSize = std::max(4, static_cast<int>(style.pixelSize * maxWidth / static_cast<float>(m.width)));
        render::TextureRef t = render::renderText(s, style);
        if (!t)
            return;
        const core::Vec2 size{static_cast<float>(t->width()), static_cast<float>(t->height())};
        // Light text gets a dark copy just below, like the game's own labels.
        if (color.r + color.g + color.b > 1.5f)
            add(render::Quad::centered(t, {center.x, center.y + pixelHeight * 0.07f}, size, 0, render::Space::Screen),
                kInk);
        add(render::Quad::centered(t, center, size, 0, render::Space::Screen), color);
    }

private:
    void add(render::Quad q, std::optional<core::Color> tint = {})
    {
        if (tint)
            q.color = *tint;
        list_.quad({layer_, kOrder + order_++, 0}, q);
    }

    render::DrawList& list_;
    int layer_;
    int order_ = 0;
};

void drawBanner(Painter& p, const HouseAdConfig& config, const BannerOnScreen& b, float w, float h)
{
    const PixelBox strip = bannerBox(b.size, b.position, w, h);
    p.box(strip, kInk);
    PixelBox inner = strip;
    inner.height -= 4;
    if (b.position == BannerPosition::Bottom)
        inner.y += 4;
    p.box(inner, kStrip);
    const PixelBox art = p.sprite(b.creative, {inner.x + 4, inner.y + 3, inner.width - 8, inner.height - 6});
    // Banner art keeps a calm strip in its middle for the caption (from 27.5 % to 79 % of the width, its left
    // end under the art's pictures) and a pill on the right for the play label.
    p.text(config.captionFor(b.creative), {art.x + art.width * 0.555f, art.y + art.height * 0.5f}, art.height * 0.34f,
           art.width * 0.43f, kWhite);
    p.text("PLAY", {art.x + art.width * 0.895f, art.y + art.height * 0.5f}, art.height * 0.36f, art.width * 0.15f,
           kWhite);
}

void drawFullScreen(Painter& p, const HouseAdConfig& config, const std::string& creative, float w, float h)
{
    p.box({0, 0, w, h}, kBackdrop);
    const PixelBox art = p.sprite(creative, fullScreenArea(w, h));
    // Full-screen art keeps a ribbon across its top for the caption and a pill near the bottom for the play
    // label.
    p.text(config.captionFor(creative), {art.x + art.width / 2, art.y + art.height * 0.14f}, art.height * 0.075f,
           art.width * 0.7f, kWhite);
    p.text("PLAY", {art.x + art.width / 2, art.y + art.height * 0.835f}, art.height * 0.08f, art.width * 0.3f, kWhite);
}

void drawClose(Painter& p, float w, float h, float alpha) { p.sprite("btn_exit", closeButtonBox(w, h), alpha); }

} // namespace

HouseAdView::HouseAdView(HouseBannerSdk& banners, HouseRewardedSdk& videos) : banners_(banners), videos_(videos)
{
    registerDrawable();
}

HouseAdView::~HouseAdView() = default;

void HouseAdView::draw(render::DrawList& list)
{
    const float w = static_cast<float>(render::screen().width), h = static_cast<float>(render::screen().height);
    Painter p(list);
    for (const BannerOnScreen& b : banners_.bannersOnScreen())
        drawBanner(p, banners_.config(), b, w, h);
    const std::string interstitial = banners_.interstitialOnScreen();
    if (!interstitial.empty()) {
        drawFullScreen(p, banners_.config(), interstitial, w, h);
        drawClose(p, w, h, 1);
    }
    if (videos_.videoOnScreen()) {
        drawFullScreen(p, videos_.config(), videos_.videoCreative(), w, h);
        const double left = videos_.videoSecondsLeft();
        if (left > 0) {
            const PixelBox badge = countdownBox(w, h);
            p.sprite("ad_countdown", badge);
            p.text(std::to_string(static_cast<int>(std::ceil(left))), badge.center(), badge.height * 0.55f, badge.width,
                   kWhite);
        }
        // Half-seen while counting (it skips, without the reward), bright once the reward is earned.
        drawClose(p, w, h, left > 0 ? 0.55f : 1);
        if (videos_.testMode())
            p.text("TEST AD", {w / 2, h * 0.04f}, h * 0.04f, w * 0.3f, kWhite);
    }
}

bool HouseAdView::closeTopAdvert()
{
    if (videos_.videoOnScreen()) {
        videos_.closeVideo();
        return true;
    }
    if (!banners_.interstitialOnScreen().empty()) {
        banners_.closeInterstitial();
        return true;
    }
    return false;
}

bool HouseAdView::tap(core::Vec2 pixels)
{
    const float w = static_cast<float>(render::screen().width), h = static_cast<float>(render::screen().height);
    if (!closeButtonBox(w, h).contains(pixels))
        return false;
    return closeTopAdvert();
}

void HouseAdView::handleInput()
{
    if (input::keyDown(input::Key::Escape) && closeTopAdvert())
        input::consumeKeyDown(input::Key::Escape);
    if (!videos_.videoOnScreen() && banners_.interstitialOnScreen().empty()) {
        touchedOnAdvert_.clear();
        return;
    }
    // Only a touch that went down with the advert up closes it: one that began before it showed (a tap
    // meant for the pause button under the close button, just as the advert came) ends on nothing.
    const std::vector<input::Pointer>& pointers = input::pointers();
    for (const input::Pointer& pointer : pointers)
        if (pointer.phase == input::PointerPhase::Began)
            touchedOnAdvert_.push_back(pointer.id);
    const float w = static_cast<float>(render::screen().width), h = static_cast<float>(render::screen().height);
    const PixelBox close = closeButtonBox(w, h);
    bool closing = false;
    for (const input::Pointer& pointer : pointers) {
        if (pointer.phase != input::PointerPhase::Ended)
            continue;
        const auto touched = std::find(touchedOnAdvert_.begin(), touchedOnAdvert_.end(), pointer.id);
        if (touched == touchedOnAdvert_.end())
            continue;
        touchedOnAdvert_.erase(touched);
        closing = closing || (close.contains(pointer.position) && close.contains(pointer.startPosition));
    }
    if (closing && closeTopAdvert())
        input::takePointers(); // the tap was the advert's: the screen below, uncovered now, never sees it
}

} // namespace ads
