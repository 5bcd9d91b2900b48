#include "platform/ads/ads.h"

#include "platform/ads/house_ads.h"
#include "platform/ads/house_view.h"
#include "platform/ads/scripted_ads.h"
#include "platform/core/time.h"

namespace ads {
namespace {

struct Active {
    std::unique_ptr<BannerSdk> banner;
    std::unique_ptr<RewardedSdk> rewarded;
    std::unique_ptr<ScriptedAds> scripted;
    std::unique_ptr<HouseAdView> view; // only with the house SDKs
};

// Never destroyed: the view is a drawable, and the renderer's registry may be gone at exit.
Active& active()
{
    static Active* a = new Active;
    return *a;
}

BannerSdk* currentBanner()
{
    Active& a = active();
    if (a.scripted)
        return &a.scripted->banner();
    if (!a.banner)
        useHouseAds();
    return a.banner.get();
}

RewardedSdk* currentRewarded()
{
    Active& a = active();
    if (a.scripted)
        return &a.scripted->rewarded();
    if (!a.rewarded)
        useHouseAds();
    return a.rewarded.get();
}

} // namespace

void install(core::Engine& engine)
{
    // Taps and Escape on an advert are taken before the game's update reads them.
    engine.addHook(core::Phase::Input, [] {
        if (HouseAdView* view = active().view.get())
            view->handleInput();
    });
    engine.addHook(core::Phase::Routines, [] {
        // Real time: adverts load and count down while the game is paused.
        const double dt = core::time().unscaledDeltaTime;
        BannerSdk* banner = currentBanner();
        RewardedSdk* rewarded = currentRewarded();
        banner->update(dt);
        rewarded->update(dt);
    });
}

BannerSdk& bannerSdk() { return *currentBanner(); }

RewardedSdk& rewardedSdk() { return *currentRewarded(); }

bool fullScreenAdvertShowing()
{
    auto* banner = dynamic_cast<HouseBannerSdk*>(&bannerSdk());
    auto* rewarded = dynamic_cast<HouseRewardedSdk*>(&rewardedSdk());
    return (banner && !banner->interstitialOnScreen().empty()) || (rewarded && rewarded->videoOnScreen());
}

void useHouseAds()
{
    Active& a = active();
    a.view.reset();
    a.scripted.reset();
    auto banner = std::make_unique<HouseBannerSdk>();
    auto rewarded = std::make_unique<HouseRewardedSdk>();
    a.view = std::make_unique<HouseAdView>(*banner, *rewarded);
    a.banner = std::move(banner);
    a.rewarded = std::move(rewarded);
}

ScriptedAds& useScriptedAds()
{
    Active& a = active();
    a.view.reset();
    a.banner.reset();
    a.rewarded.reset();
    a.scripted = std::make_unique<ScriptedAds>();
    return *a.scripted;
}

void useSdks(std::unique_ptr<BannerSdk> banner, std::unique_ptr<RewardedSdk> rewarded)
{
    Active& a = active();
    a.view.reset();
    a.scripted.reset();
    a.banner = std::move(banner);
    a.rewarded = std::move(rewarded);
}

} // namespace ads
