/*
 * Turns button presses into carousel moves, panel switches, coin purchases and scene loads.
 * start() sets the panels, locks and balance from the preferences store; after that the operations
 * registered in describe() drive the screen. Those that depend on the button take it from the
 * event system's current selection and read the number in its name, so that button must still be
 * selected when they run. Choices go into the store before the next scene is asked for. Both
 * purchase paths read the balance afresh from the store and write it back before the text is
 * redrawn.
 */
#include "game/flow/selection_controller.h"

#include "game/flow/names.h"
#include "game/flow/tap_guard.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "services/ads/admob_ads.h"
#include "services/ads/parental_gate.h"

namespace game {
namespace {

// Missing optional scene objects are skipped rather than stopping the operation half way.
void show(const core::Ref<core::Object>& object, bool active)
{
    if (object)
        object->setActive(active);
}

void play(const core::Ref<audio::AudioSource>& source)
{
    if (source)
        source->play();
}

// An index outside the list and an empty slot both give null, which paging takes as the end of the
// carousel. A scene may therefore list fewer pages than kTruckPages or kLevelPages.
core::Object* page(const std::vector<core::Ref<core::Object>>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Only starts the move and returns; the page arrives kPageSeconds later. The ease starts slowly:
// at half the time a page is 0.5 cubed, an eighth, of the way.
void slide(core::Object* page, core::Vec3 to)
{
    if (page)
        tween::moveLocal(*page, to, SelectionController::kPageSeconds).ease(tween::Ease::easeInCubic);
}

void resize(core::Object* page, float scale)
{
    if (page)
        tween::scaleTo(*page, {scale, scale, scale}, SelectionController::kPageSeconds).ease(tween::Ease::linear);
}

// The pressed button's number, or nothing (logged) when its name is not one.
std::optional<int> pressedNumber(const core::Object& pressed, const char* operation)
{
    std::optional<int> number = parseNumber(pressed.name());
    if (!number)
        core::log(operation, ": the pressed object '", pressed.path(), "' is not named with a number");
    return number;
}

core::Object* pressedObject(const char* operation)
{
    core::Object* pressed = ui::EventSystem::currentSelected();
    if (!pressed)
        core::log(operation, ": no pressed object");
    return pressed;
}

} // namespace

// The strings are separate from the C++ names, so renaming a member leaves its registered name as
// it was. counter, counter2 and temp are not registered: they are run-time state.
void SelectionController::describe(reflect::Type<SelectionController>& t)
{
    t.field("trackObj1", &SelectionController::trackObj1)
        .field("trackObj2", &SelectionController::trackObj2)
        .field("trackSelection", &SelectionController::trackSelection)
        .field("truckObj1", &SelectionController::truckObj1)
        .field("truckObj2", &SelectionController::truckObj2)
        .field("truckSelection", &SelectionController::truckSelection)
        .field("TotalCoins", &SelectionController::TotalCoins)
        .field("locks", &SelectionController::locks)
        .field("carLocks", &SelectionController::carLocks)
        .field("selectAgain", &SelectionController::selectAgain)
        .field("TruckList", &SelectionController::TruckList)
        .field("LevelList", &SelectionController::LevelList)
        .field("clickSound", &SelectionController::clickSound)
        .field("EnoughCoins", &SelectionController::EnoughCoins)
        .field("unlockSound", &SelectionController::unlockSound)
        .op("Left", &SelectionController::Left)
        .op("Right", &SelectionController::Right)
        .op("Left2", &SelectionController::Left2)
        .op("Right2", &SelectionController::Right2)
        .op("SelectTruck1", &SelectionController::SelectTruck1)
        .op("SelectTruck", &SelectionController::SelectTruck)
        .op("SelectTrack", &SelectionController::SelectTrack)
        .op("SelectTrack1", &SelectionController::SelectTrack1)
        .op("CarSelection", &SelectionController::CarSelection)
        .op("Unlock", &SelectionController::Unlock)
        .op("Level1Play", &SelectionController::Level1Play)
        .op("gotoLevel1", &SelectionController::gotoLevel1)
        .op("Level1", &SelectionController::Level1)
        .op("Home", &SelectionController::Home)
        .op("MoreApps", &SelectionController::MoreApps);
}

void SelectionController::start()
{
    if (auto* ads = services::AdmobAds::Instance.get())
        ads->ShowBannerAd();

    show(selectAgain, false);
    instance = this;
    show(trackSelection, false);
    show(truckSelection, true);

    // Whatever level an earlier visit stored (say 9) is dropped here; gotoLevel1() writes the
    // chosen one over this 1.
    prefs::store().setInt("LevelNumber", 1);
    PrefetchGarage();

    // A key never written reads as 0, so its lock shows. For the lock under button 5 the key is
    // "5Lock", and the 1 that Unlock() stores there hides it.
    for (const auto& lock : locks)
        if (lock)
            lock->setActive(prefs::store().getInt(lockKey(*lock)) == 0);

    // Every truck is open, whatever the store holds.
    for (const auto& lock : carLocks) {
        if (!lock)
            continue;
        lock->setActive(false);
        if (core::Object* truckButton = lock->parent())
            if (auto* button = truckButton->getComponent<ui::Button>())
                button->setInteractable(true);
    }

    showBalance();
}

// Reads the store, not temp, so call it after the new balance has been written.
void SelectionController::showBalance()
{
    if (TotalCoins)
        TotalCoins->setText(std::to_string(prefs::store().getInt("TotalCoins")));
}

// Pages ahead of the one on show wait on one side, pages behind it on the other; paging slides the page
// on show out and the next one in, and the counter moves at once.
void SelectionController::Left()
{
    // kTruckPages - 2 is 18, the last index with a page ahead of it: from 18 the carousel moves to
    // 19, and at 19 a press does nothing. The page lookup ends it sooner when the list is shorter.
    if (counter > kTruckPages - 2 || !page(TruckList, counter + 1))
        return;
    // Both slides use the old counter, so it must change only after them.
    slide(page(TruckList, counter), {kPageAside, kTruckPageY, 0});
    slide(page(TruckList, counter + 1), {0, kTruckPageY, 0});
    ++counter;
}

// The mirror of Left(): the page on show leaves to the negative side, where the pages ahead wait,
// so that a later Left() brings it back from there.
void SelectionController::Right()
{
    if (counter < 1 || !page(TruckList, counter - 1))
        return;
    slide(page(TruckList, counter), {-kPageAside, kTruckPageY, 0});
    slide(page(TruckList, counter - 1), {0, kTruckPageY, 0});
    --counter;
}

void SelectionController::Left2()
{
    if (counter2 > kLevelPages - 2 || !page(LevelList, counter2 + 1))
        return;
    // A level page rests at -100 but leaves towards -150, so it sinks 50 units while it shrinks to
    // a tenth. The move and the scaling take the same time and end together.
    slide(page(LevelList, counter2), {kPageAside, kTruckPageY, 0});
    resize(page(LevelList, counter2), kLevelPageAsideScale);
    slide(page(LevelList, counter2 + 1), {0, kLevelPageY, 0});
    resize(page(LevelList, counter2 + 1), 1);
    ++counter2;
}

void SelectionController::Right2()
{
    if (counter2 < 1 || !page(LevelList, counter2 - 1))
        return;
    slide(page(LevelList, counter2), {-kPageAside, kTruckPageY, 0});
    resize(page(LevelList, counter2), kLevelPageAsideScale);
    slide(page(LevelList, counter2 - 1), {0, kLevelPageY, 0});
    resize(page(LevelList, counter2 - 1), 1);
    --counter2;
}

void SelectionController::SelectTruck1()
{
    core::Object* pressed = pressedObject("SelectTruck1");
    if (!pressed)
        return;
    std::optional<int> truck = pressedNumber(*pressed, "SelectTruck1");
    if (!truck)
        return;
    prefs::store().setInt("TruckNumber", *truck);
    show(truckSelection, false);
    show(trackSelection, true);
}

// Opens the track panel without touching "TruckNumber", so the truck stored earlier stays chosen.
void SelectionController::SelectTruck()
{
    show(truckSelection, false);
    show(trackSelection, true);
}

void SelectionController::SelectTrack()
{
    show(trackObj2, true);
    show(trackObj1, false);
}

void SelectionController::SelectTrack1()
{
    show(trackObj2, false);
    show(trackObj1, true);
}

// The page counters are left alone, so the truck carousel comes back on the page it was left at.
void SelectionController::CarSelection()
{
    show(trackSelection, false);
    show(selectAgain, false);
    show(truckSelection, true);
    show(truckObj1, true);
    show(truckObj2, false);
}

// Here the pressed object is the lock itself, not the level button under it. The price is due in
// full: 500 coins for a price of 500 leaves 0, while 499 buys nothing and brings up the pop-up.
void SelectionController::Unlock(int price)
{
    play(clickSound);
    core::Object* pressed = pressedObject("Unlock");
    if (!pressed)
        return;
    temp = prefs::store().getInt("TotalCoins");
    if (temp >= price) {
        play(unlockSound);
        temp -= price;
        prefs::store().setInt("TotalCoins", temp);
        showBalance();
        prefs::store().setInt(lockKey(*pressed), 1);
        pressed->setActive(false);
        // The level under the lock is now open: a second tap of the same double tap must not start it.
        if (TapGuard* guard = TapGuard::above(*pressed))
            guard->Hold();
    } else {
        show(EnoughCoins, true);
        // Not waited for: Unlock() returns with the pop-up still on show, and the routine hides it
        // later.
        HideNotEnoughCoins();
    }
}

routine::Routine SelectionController::HideNotEnoughCoins()
{
    co_await routine::seconds(kNoCoinsSeconds);
    show(EnoughCoins, false);
}

// Buys the level if its lock is on show, then starts it. Every refusal returns before the store is
// written, so a press that fails leaves the balance, the lock and "trackNumber" as they were.
void SelectionController::Level1Play(int price)
{
    core::Object* button = pressedObject("Level1Play");
    if (!button)
        return;
    // Check where the button leads before any coin is taken: a level that cannot load costs nothing.
    std::optional<int> level = pressedNumber(*button, "Level1Play");
    if (!level)
        return;
    const std::string levelScene = "Level" + button->name();
    if (!scene::sceneExists(levelScene)) {
        core::log("Level1Play: scene '", levelScene, "' is not in the build; nothing bought");
        return;
    }

    core::Object* lockOverlay = button->child(0);
    // activeInHierarchy() also needs the parents to be active, so the price is due only while the
    // panel around the overlay is on show. A button with no child counts as open.
    const bool locked = lockOverlay && lockOverlay->activeInHierarchy();
    temp = prefs::store().getInt("TotalCoins");
    // Price matters only for a locked level: with 100 coins an open level priced 900 still starts,
    // and the balance stays 100.
    if (temp < price && locked) {
        show(EnoughCoins, true); // stays until the scene hides it
        return;
    }
    play(unlockSound);
    if (locked)
        temp -= price; // an open level costs nothing
    prefs::store().setInt("TotalCoins", temp);
    showBalance();

    // This key is built from the button, not from its overlay: button "7" on page "Level7" is
    // recorded as "Level77".
    prefs::store().setInt(lockKey(*button), 1);
    if (lockOverlay)
        lockOverlay->setActive(false);

    prefs::store().setInt("trackNumber", *level);
    core::loadScene(levelScene);
}

// Goes by way of the garage scene: the level is kept in "LevelNumber", while coins and
// "trackNumber" stay untouched.
void SelectionController::gotoLevel1()
{
    core::Object* pressed = pressedObject("gotoLevel1");
    if (!pressed)
        return;
    std::optional<int> level = pressedNumber(*pressed, "gotoLevel1");
    if (!level)
        return;
    prefs::store().setInt("LevelNumber", *level);
    core::loadScene("TruckAssembling");
}

routine::Routine SelectionController::PrefetchGarage()
{
    // Picking a truck opens the garage at once, with no wait to make its art in: it is asked for while
    // the child browses, once this screen's own first frame is drawn (its art made first).
    co_await routine::nextFrame();
    co_await routine::nextFrame();
    render::sprites().prefetch("TruckAssembling");
    core::prefetchScene("TruckAssembling");
}

void SelectionController::Level1() { core::loadScene("Level1"); }

void SelectionController::Home() { core::loadScene("MainMenu"); }

void SelectionController::MoreApps() { services::openLinkThroughGate(device::setting("store.publisherSearch")); }

} // namespace game
