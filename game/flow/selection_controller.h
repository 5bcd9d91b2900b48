#pragma once
// The selection screen: a truck carousel, then a level carousel; locks bought with coins; the balance and
// the pop-up that says the coins do not suffice. Buttons carry their truck or level number in their
// name; a level button's first child is its lock overlay.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace audio {
class AudioSource;
}
namespace ui {
class Text;
}

namespace game {

class SelectionController : public core::Component {
public:
    static constexpr int kTruckPages = 20;
    static constexpr int kLevelPages = 25;
    static constexpr float kPageSeconds = 0.4f;
    static constexpr float kPageAside = 1242;  // canvas units a page leaves sideways
    static constexpr float kTruckPageY = -150; // where the truck page on show rests
    static constexpr float kLevelPageY = -100; // where the level page on show rests
    static constexpr float kLevelPageAsideScale = 0.1f;
    static constexpr double kNoCoinsSeconds = 3; // game seconds the pop-up stays after Unlock

    // Editor-set, in the order the scene lists them.
    core::Ref<core::Object> trackObj1, trackObj2;
    core::Ref<core::Object> trackSelection;
    core::Ref<core::Object> truckObj1, truckObj2;
    core::Ref<core::Object> truckSelection;
    core::Ref<ui::Text> TotalCoins;
    std::vector<core::Ref<core::Object>> locks;
    std::vector<core::Ref<core::Object>> carLocks;
    core::Ref<core::Object> selectAgain;
    std::vector<core::Ref<core::Object>> TruckList;
    std::vector<core::Ref<core::Object>> LevelList;
    core::Ref<audio::AudioSource> clickSound;
    core::Ref<core::Object> EnoughCoins;
    core::Ref<audio::AudioSource> unlockSound;

    static void describe(reflect::Type<SelectionController>& t);
    static core::WeakRef<SelectionController> current() { return instance; }

    void start() override;

    void Left();
    void Right();
    void Left2();
    void Right2();
    void SelectTruck1();
    void SelectTruck();
    void SelectTrack();
    void SelectTrack1();
    void CarSelection();
    void Unlock(int price);
    void Level1Play(int price);
    void gotoLevel1();
    void Level1();
    void Home();
    void MoreApps();

    int truckPage() const { return counter; }
    int levelPage() const { return counter2; }

private:
    routine::Routine HideNotEnoughCoins();
    routine::Routine PrefetchGarage();
    void showBalance();

    static inline core::WeakRef<SelectionController> instance;
    int counter = 0;  // truck page on show, 0..19
    int counter2 = 0; // level page on show, 0..24
    int temp = 0;     // working copy of the balance
};

} // namespace game
