/*
 * Runs the main menu, whose methods are offered by name as operations that a button can call. Play
 * starts a coroutine that disables the button, prepares the next scene and switches after a pause;
 * start() enables the button again. Store links go through the parental gate, and the coin grant
 * writes its sum straight to the preferences.
 */
#include "game/flow/main_controller.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/device/application.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "services/ads/admob_ads.h"
#include "services/ads/parental_gate.h"

namespace game {

void MainController::describe(reflect::Type<MainController>& t)
{
    // A button's click entry names its operation by these strings, so renaming one breaks the
    // entries that use it.
    t.field("playButton", &MainController::playButton)
        .op("selectionMove", &MainController::selectionMove)
        .op("moreGames", &MainController::moreGames)
        .op("rateUs", &MainController::rateUs)
        .op("GameExit", &MainController::GameExit)
        .op("CoinsAdded", &MainController::CoinsAdded);
}

void MainController::start()
{
    instance = this;
    if (playButton)
        playButton->setInteractable(true);
    // The advert service may be absent, and the menu then starts without asking for a banner.
    if (auto* ads = services::AdmobAds::Instance.get())
        ads->ShowBannerAd();
}

void MainController::selectionMove() { DelayScene(); }

routine::Routine MainController::DelayScene()
{
    // A second press during the wait finds the button disabled: the scene changes once.
    if (playButton)
        playButton->setInteractable(false);
    render::sprites().prefetch("Selection"); // made during the wait
    core::prefetchScene("Selection");
    co_await routine::seconds(kPlayDelaySeconds);
    core::loadScene("Selection");
}

void MainController::moreGames() { services::openLinkThroughGate(device::setting("store.otherAppPage")); }

void MainController::rateUs()
{
    services::openLinkThroughGate(device::setting("store.detailsPrefix") + device::packageId());
}

void MainController::GameExit() { device::quit(); }

void MainController::CoinsAdded()
{
    // No limit on how often, but the sum stays a valid balance instead of wrapping negative.
    const long long sum = static_cast<long long>(prefs::store().getInt("TotalCoins")) + kCoinGrant;
    // From 2147483000 the wide sum is 2147485000, which is cut to 2147483647 before the narrowing
    // cast.
    temp = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    prefs::store().setInt("TotalCoins", temp);
}

} // namespace game
