/*
 * Plays the part of a banner and interstitial SDK without any network: a request is decided from a
 * seeded generator, waits out its latency in update(), then gives its view a creative name. The
 * views and the SDK share one Core, which the SDK owns and the views hold weakly, so calls on a
 * view that outlives the SDK do nothing to it. Core in turn holds views weakly until they go on
 * screen, when it takes a strong handle. Handlers are queued and run at the end of update().
 */
#include <algorithm>

#include "platform/ads/event_queue.h"
#include "platform/ads/house_ads.h"
#include "platform/core/log.h"

namespace ads {
namespace {
// The game is for children: a request that is not marked child-directed with the lowest rating is not
// filled at all.
bool familySafe(const AdRequest& r)
{
    // The rating must be exactly "G"; "PG" or an empty string is refused. Callers return before
    // touching their load, so a refusal leaves an earlier request or a loaded advert as it was.
    if (r.tagForChildDirectedTreatment && r.tagForUnderAgeOfConsent && r.maxAdContentRating == "G")
        return true;
    core::log("House ad: request refused, it is not marked child-directed with rating G");
    return false;
}
} // namespace
// Named (not anonymous): HouseBannerSdk::Core holds these and has external linkage.
namespace house_detail {

// One advert request on its way: decided when asked (so the draws follow the order of requests), delivered
// when its latency has passed.
struct Load {
    bool pending = false;
    bool fill = false;
    double remaining = 0;

    // Counts the latency down; true once, when it has run out and the load filled (a no-fill is logged).
    bool filledAfter(double seconds, const char* kind, const std::string& unitId)
    {
        // Covers views that never asked and loads already finished, which is what makes a filled
        // load report true a single time.
        if (!pending)
            return false;
        remaining -= seconds;
        // The tolerance absorbs rounding: taking 1/60 from 0.5 thirty times may leave a tiny
        // remainder, which would otherwise cost one more frame.
        if (remaining > 1e-9)
            return false;
        // Cleared for a no-fill too, so there is no automatic retry: the caller has to call
        // loadAd() again.
        pending = false;
        if (!fill)
            core::log("House ad: no fill for ", kind, " ", unitId);
        return fill;
    }
};

// Declared ahead because Core holds pointers to the views, while their methods need Core to be
// complete.
class HouseBanner;
class HouseInterstitial;

} // namespace house_detail

using house_detail::HouseBanner;
using house_detail::HouseInterstitial;
using house_detail::Load;

// State shared by the SDK and its views. Banners on screen are owned from here and point back
// weakly, so the two do not keep each other alive in a cycle.
struct HouseBannerSdk::Core {
    HouseAdConfig config;
    core::Random random;
    EventQueue events;
    std::string appId;
    std::vector<std::weak_ptr<HouseBanner>> banners;
    std::vector<std::weak_ptr<HouseInterstitial>> interstitials;
    std::vector<std::shared_ptr<HouseBanner>> shownBanners; // on screen without their caller's handle
    // The one interstitial covering the screen, kept alive here even if its caller has let go;
    // null when there is none.
    std::shared_ptr<HouseInterstitial> presenting;

    // The seed is read from the member, not the parameter, which has been moved from. That works
    // because config is declared before random and so is initialised first.
    explicit Core(HouseAdConfig c) : config(std::move(c)), random(config.seed) {}

    Load request()
    {
        // At a rate of 1 or more nothing is drawn, so the later picks differ from those at 0.99
        // with the same seed. At 0.85 a draw of 0.84 fills and 0.85 does not.
        const bool fill = config.fillRate >= 1 || random.value() < config.fillRate;
        return {true, fill, config.latencySeconds};
    }
    std::string pick(const std::vector<std::string>& creatives)
    {
        if (creatives.empty())
            return {};
        // Relies on range() leaving out its upper bound: three creatives need an index from 0 to
        // 2.
        return creatives[static_cast<std::size_t>(random.range(0, static_cast<int>(creatives.size())))];
    }
};

namespace house_detail {

// Has to be owned by a shared_ptr, as createBanner() arranges, because show() and advance() take
// handles to the object itself.
class HouseBanner : public BannerView, public std::enable_shared_from_this<HouseBanner> {
    std::weak_ptr<HouseBannerSdk::Core> core_;

public:
    HouseBanner(std::weak_ptr<HouseBannerSdk::Core> core, std::string unitId, BannerSize size, BannerPosition position)
        : core_(std::move(core)), unitId(std::move(unitId)), size(size), position(position)
    {}

    void loadAd(const AdRequest& r) override
    {
        if (!familySafe(r))
            return;
        // A second call replaces a waiting request and restarts its latency. An advert already
        // loaded stays up until the new one arrives, since loaded is not cleared.
        if (auto c = core_.lock(); c && !destroyed)
            load = c->request();
    }
    void show() override
    {
        auto c = core_.lock();
        if (!c || destroyed || shown)
            return;
        shown = true;
        // This handle keeps the banner going after the caller drops its own, even while its advert
        // is still loading. The test of shown above prevents a second entry.
        c->shownBanners.push_back(shared_from_this());
    }
    void hide() override
    {
        // Cleared before release(), which may drop the last handle to this banner.
        shown = false;
        release();
    }
    void destroy() override
    {
        // Not reset anywhere, so later loads and shows are ignored, and a loaded event already
        // queued finds it and stays silent.
        destroyed = true;
        shown = false;
        loaded = false;
        load = {};
        release();
    }

    // Called by the SDK's update.
    void advance(HouseBannerSdk::Core& c, double seconds)
    {
        if (!load.filledAfter(seconds, "banner", unitId))
            return;
        // The banner can be on screen from here, just before its loaded event is delivered.
        loaded = true;
        creative = c.pick(c.config.bannerCreatives);
        // Held weakly, so a banner dropped before delivery raises no event. The locked handle then
        // keeps it alive during the call, even if the handler lets go of the caller's handle.
        c.events.post([weak = weak_from_this()] {
            if (auto self = weak.lock(); self && !self->destroyed && self->onAdLoaded)
                self->onAdLoaded();
        });
    }

    bool onScreen() const { return shown && loaded && !destroyed; }

    std::string unitId;
    BannerSize size;
    BannerPosition position;
    Load load;
    bool loaded = false;
    bool shown = false;
    bool destroyed = false;
    std::string creative;

private:
    void release()
    {
        if (auto c = core_.lock())
            std::erase_if(c->shownBanners, [this](const auto& b) { return b.get() == this; });
    }
};

// Unlike a banner it raises no event on loading; callers poll isLoaded(). It is owned by Core from
// show() until the close button.
class HouseInterstitial : public Interstitial, public std::enable_shared_from_this<HouseInterstitial> {
    std::weak_ptr<HouseBannerSdk::Core> core_;

public:
    HouseInterstitial(std::weak_ptr<HouseBannerSdk::Core> core, std::string unitId)
        : core_(std::move(core)), unitId(std::move(unitId))
    {}

    void loadAd(const AdRequest& r) override
    {
        if (!familySafe(r))
            return;
        // Refused while on screen, so the creative being watched cannot change under the player.
        if (auto c = core_.lock(); c && !destroyed && !showing)
            load = c->request();
    }
    bool isLoaded() const override { return loaded && !destroyed; }
    void show() override
    {
        auto c = core_.lock();
        if (!c || !isLoaded() || showing)
            return;
        // The one turned away keeps its loaded advert and can be shown after the current one
        // closes.
        if (c->presenting) {
            core::log("House ad: interstitial ", unitId, " not shown, another one is on screen");
            return;
        }
        // Each show uses up one load; after closing, the same object accepts another loadAd().
        loaded = false; // an interstitial shows once
        showing = true;
        c->presenting = shared_from_this();
    }
    void destroy() override
    {
        destroyed = true;
        loaded = false;
        load = {};
        // One on screen stays until the player closes it: destroying it must not strand a covered screen
        // without its closed event.
    }

    void advance(HouseBannerSdk::Core& c, double seconds)
    {
        if (!load.filledAfter(seconds, "interstitial", unitId))
            return;
        loaded = true;
        creative = c.pick(c.config.interstitialCreatives);
    }

    std::string unitId;
    Load load;
    bool loaded = false;
    bool showing = false;
    bool destroyed = false;
    std::string creative;
};

} // namespace house_detail

namespace {

template <class T>
void forLive(std::vector<std::weak_ptr<T>>& list, auto fn)
{
    // Dropped views are pruned here, so a caller that replaces its interstitial after each show
    // does not make the list grow.
    std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
    // A copy: a handler run later may add views, never during this loop, but be plain about it.
    const auto snapshot = list;
    for (const auto& w : snapshot)
        if (auto p = w.lock())
            fn(*p);
}

} // namespace

HouseBannerSdk::HouseBannerSdk(HouseAdConfig config) : core_(std::make_shared<Core>(std::move(config))) {}

HouseBannerSdk::~HouseBannerSdk() = default;

// Loading does not wait for this call: the id is stored and no request checks it.
void HouseBannerSdk::initialize(const std::string& appId) { core_->appId = appId; }

std::shared_ptr<BannerView> HouseBannerSdk::createBanner(const std::string& unitId, BannerSize size,
                                                         BannerPosition position)
{
    auto b = std::make_shared<HouseBanner>(core_, unitId, size, position);
    core_->banners.push_back(b);
    return b;
}

std::shared_ptr<Interstitial> HouseBannerSdk::createInterstitial(const std::string& unitId)
{
    auto i = std::make_shared<HouseInterstitial>(core_, unitId);
    core_->interstitials.push_back(i);
    return i;
}

void HouseBannerSdk::update(double realSeconds)
{
    Core& c = *core_;
    forLive(c.banners, [&](HouseBanner& b) { b.advance(c, realSeconds); });
    forLive(c.interstitials, [&](HouseInterstitial& i) { i.advance(c, realSeconds); });
    // Delivered last, so a load that finishes in this update raises its event in the same frame.
    c.events.deliver();
}

std::vector<BannerOnScreen> HouseBannerSdk::bannersOnScreen() const
{
    std::vector<BannerOnScreen> out;
    // Walks the list of all banners, not shownBanners, whose order is that of the show() calls.
    for (const auto& w : core_->banners)
        if (auto b = w.lock(); b && b->onScreen())
            out.push_back({b->size, b->position, b->creative});
    return out;
}

std::string HouseBannerSdk::interstitialOnScreen() const
{
    return core_->presenting ? core_->presenting->creative : std::string();
}

const HouseAdConfig& HouseBannerSdk::config() const { return core_->config; }

void HouseBannerSdk::closeInterstitial()
{
    // The slot is emptied before the event is queued, so the closed handler can show another
    // interstitial at once. With none on screen the call does nothing.
    std::shared_ptr<HouseInterstitial> closing = std::move(core_->presenting);
    core_->presenting.reset();
    if (!closing)
        return;
    closing->showing = false;
    // Captured strongly, unlike the banner's event: the caller has often replaced its handle by
    // now, and this copy keeps the interstitial and its handler alive until delivery.
    core_->events.post([closing] {
        if (closing->onAdClosed)
            closing->onAdClosed();
    });
}

} // namespace ads
