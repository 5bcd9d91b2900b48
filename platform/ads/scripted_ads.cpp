/*
 * Stands in for both advert SDKs: BannerSide and RewardedSide write the calls they receive to the
 * owner's one log, and the test-facing methods change view state or post events. Posted events
 * wait in the shared queue until either side's update() delivers them. Views are listed by weak
 * pointers, which fix their numbers without keeping them alive, while onScreen_ holds strong
 * pointers to the ones being shown. Each view also watches the owner's life_ token, so a handle
 * that outlives the owner does not reach back into it.
 */
#include "platform/ads/scripted_ads.h"

#include "platform/core/log.h"

namespace ads {
namespace {

// Keywords and test devices appear as counts, and a tag adds words only when set: one keyword, no
// devices, no tags and rating G give "loadAd(1 keywords, 0 test devices, rating G)".
std::string describe(const AdRequest& r)
{
    std::string text = "loadAd(" + std::to_string(r.keywords.size()) + " keywords, " +
                       std::to_string(r.testDevices.size()) + " test devices";
    if (r.tagForChildDirectedTreatment)
        text += ", child-directed";
    if (r.tagForUnderAgeOfConsent)
        text += ", under age of consent";
    return text + ", rating " + r.maxAdContentRating + ")";
}

const char* yesNo(bool b) { return b ? "true" : "false"; }

// The number to print when a view is gone: 0 becomes the latest one's number, or stays 0 when none
// was made.
int number(int n, std::size_t count) { return n == 0 ? static_cast<int>(count) : n; }

// Finds view n, counted from 1, or null when the number is out of range or the view has been
// dropped. With three views made, 0 and 3 both give list[2]; with none made, 0 stays 0 and fails
// the range check.
template <class T>
std::shared_ptr<T> pick(const std::vector<std::weak_ptr<T>>& list, int n)
{
    if (n == 0)
        n = static_cast<int>(list.size());
    if (n < 1 || n > static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(n - 1)].lock();
}

} // namespace

class ScriptedAds::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(ScriptedAds& owner, int id) : owner_(owner), life_(owner.life_), name_("banner " + std::to_string(id)) {}
    void loadAd(const AdRequest& r) override { call(describe(r)); }
    void show() override
    {
        call("show");
        // The call is logged even when it has no effect. Checking shown keeps a repeated show()
        // from adding a second entry to onScreen_.
        if (!destroyed && !shown) {
            shown = true;
            if (!life_.expired())
                owner_.keep(shared_from_this());
        }
    }
    void hide() override
    {
        call("hide");
        shown = false;
        if (!life_.expired())
            owner_.release(this);
    }
    void destroy() override
    {
        call("destroy");
        // Unlike hide(), this is final: destroyed is not cleared again, so a later show() is
        // logged but shows nothing.
        destroyed = true;
        shown = false;
        if (!life_.expired())
            owner_.release(this);
    }
    void call(const std::string& what)
    {
        if (!life_.expired())
            owner_.record(name_ + ": " + what);
    }

    bool shown = false;
    bool destroyed = false;

private:
    ScriptedAds& owner_;
    std::weak_ptr<void> life_; // the owner is gone once this expires
    std::string name_;
};

class ScriptedAds::Inter : public Interstitial, public std::enable_shared_from_this<Inter> {
public:
    Inter(ScriptedAds& owner, int id) : owner_(owner), life_(owner.life_), name_("interstitial " + std::to_string(id))
    {}
    void loadAd(const AdRequest& r) override { call(describe(r)); }
    bool isLoaded() const override
    {
        // Asking is itself logged, so each extra isLoaded() in the code under test adds a line to
        // the expected log.
        call(std::string("isLoaded -> ") + yesNo(loaded));
        return loaded;
    }
    void show() override
    {
        call("show");
        if (loaded && !destroyed && !showing) {
            // Cleared at show time, so another showing needs a new setInterstitialLoaded().
            loaded = false; // an interstitial shows once
            showing = true;
            if (!life_.expired())
                owner_.keep(shared_from_this());
        }
    }
    void destroy() override
    {
        call("destroy");
        destroyed = true;
        loaded = false;
        showing = false;
        if (!life_.expired())
            owner_.release(this);
    }
    void call(const std::string& what) const
    {
        if (!life_.expired())
            owner_.record(name_ + ": " + what);
    }

    bool loaded = false;
    bool showing = false;
    bool destroyed = false;

private:
    ScriptedAds& owner_;
    std::weak_ptr<void> life_;
    std::string name_;
};

class ScriptedAds::BannerSide : public BannerSdk {
public:
    explicit BannerSide(ScriptedAds& owner) : owner_(owner) {}
    void initialize(const std::string& appId) override { owner_.record("initialize(" + appId + ")"); }
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override
    {
        // The number is the list size after the push below, and entries are not removed when a
        // view dies, so banner n stays at index n - 1.
        auto b = std::make_shared<Banner>(owner_, static_cast<int>(owner_.banners_.size()) + 1);
        owner_.banners_.push_back(b);
        owner_.record("createBanner(" + unitId + ", " + toString(size) + ", " + toString(position) + ") -> banner " +
                      std::to_string(owner_.banners_.size()));
        return b;
    }
    std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) override
    {
        auto i = std::make_shared<Inter>(owner_, static_cast<int>(owner_.interstitials_.size()) + 1);
        owner_.interstitials_.push_back(i);
        owner_.record("createInterstitial(" + unitId + ") -> interstitial " +
                      std::to_string(owner_.interstitials_.size()));
        return i;
    }
    void update(double) override { owner_.events_.deliver(); }

private:
    ScriptedAds& owner_;
};

class ScriptedAds::RewardedSide : public RewardedSdk {
public:
    explicit RewardedSide(ScriptedAds& owner) : owner_(owner) {}
    void initialize(const std::string& gameId, bool testMode) override
    {
        owner_.record("rewarded: initialize(" + gameId + ", testMode=" + yesNo(testMode) + ")");
    }
    bool isReady(const std::string& placement) const override
    {
        owner_.record("rewarded: isReady(" + placement + ") -> " + yesNo(owner_.videoReady_));
        return owner_.videoReady_;
    }
    void show(const std::string& placement, ShowResultHandler onResult) override
    {
        owner_.record("rewarded: show(" + placement + ")");
        // A refused show posts its own Failed and leaves videoHandler_ with the video that is
        // already playing.
        if (!owner_.videoReady_ || owner_.videoShowing_) {
            owner_.events_.post([h = std::move(onResult)] {
                if (h)
                    h(ShowResult::Failed);
            });
            return;
        }
        owner_.videoReady_ = false; // a video plays once
        owner_.videoShowing_ = true;
        owner_.videoHandler_ = std::move(onResult);
    }
    // Events of both sides share one queue; delivering twice a frame is harmless.
    void update(double) override { owner_.events_.deliver(); }

private:
    ScriptedAds& owner_;
};

ScriptedAds::ScriptedAds()
    : banner_(std::make_unique<BannerSide>(*this)), rewarded_(std::make_unique<RewardedSide>(*this))
{}

ScriptedAds::~ScriptedAds() = default;

BannerSdk& ScriptedAds::banner() { return *banner_; }

RewardedSdk& ScriptedAds::rewarded() { return *rewarded_; }

void ScriptedAds::fireBannerLoaded(int n)
{
    auto b = pick(banners_, n);
    if (!b || b->destroyed) {
        record("fireBannerLoaded: banner " + std::to_string(number(n, banners_.size())) + " (gone)");
        return;
    }
    // The event holds only a weak pointer and checks again on delivery, so a banner dropped or
    // destroyed between the firing and the frame gets no callback.
    events_.post([weak = std::weak_ptr<Banner>(b)] {
        if (auto live = weak.lock(); live && !live->destroyed && live->onAdLoaded)
            live->onAdLoaded();
    });
}

void ScriptedAds::setInterstitialLoaded(int n, bool loaded)
{
    if (auto i = pick(interstitials_, n); i && !i->destroyed)
        i->loaded = loaded;
    else
        record("setInterstitialLoaded: interstitial " + std::to_string(number(n, interstitials_.size())) + " (gone)");
}

void ScriptedAds::fireInterstitialClosed(int n)
{
    auto i = pick(interstitials_, n);
    if (!i) {
        record("fireInterstitialClosed: interstitial " + std::to_string(number(n, interstitials_.size())) + " (gone)");
        return;
    }
    // destroy() clears showing too, so an interstitial that was destroyed but is still held is
    // reported here and not as "(gone)".
    if (!i->showing) {
        record("fireInterstitialClosed: interstitial " + std::to_string(number(n, interstitials_.size())) +
               " is not showing");
        return;
    }
    // Cleared now and not on delivery, so a second close before the next frame is refused and
    // onAdClosed runs once per showing.
    i->showing = false;
    release(i.get());
    // Held until delivered: the caller may have dropped its handle right after show().
    events_.post([i] {
        if (i->onAdClosed)
            i->onAdClosed();
    });
}

int ScriptedAds::bannerCount() const { return static_cast<int>(banners_.size()); }

int ScriptedAds::interstitialCount() const { return static_cast<int>(interstitials_.size()); }

bool ScriptedAds::bannerShown(int n) const
{
    auto b = pick(banners_, n);
    // A shown banner whose caller dropped its handle still counts, because onScreen_ keeps it
    // alive.
    return b && b->shown;
}

bool ScriptedAds::finishVideo(ShowResult result)
{
    if (!videoShowing_)
        return false;
    // The video is over at once, though its handler runs only on delivery: a new show() may start
    // before then, if a video is ready, without disturbing the posted result.
    videoShowing_ = false;
    events_.post([h = std::move(videoHandler_), result] {
        if (h)
            h(result);
    });
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    videoHandler_ = nullptr;
    return true;
}

} // namespace ads

namespace ads {

// Does not look for duplicates; the callers' shown and showing flags prevent them.
void ScriptedAds::keep(std::shared_ptr<void> view) { onScreen_.push_back(std::move(view)); }

void ScriptedAds::release(const void* view)
{
    // Addresses match because both sides start from the concrete Banner or Inter pointer; a
    // pointer to a base class might differ. A view that is not in the list is simply not found.
    std::erase_if(onScreen_, [view](const std::shared_ptr<void>& p) { return p.get() == view; });
}

} // namespace ads
