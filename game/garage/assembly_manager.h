#pragma once
// The garage controller: builds the chosen truck from dragged part icons, washes it with soap, sponge and
// water, fills its tank at the petrol machine and then loads the chosen level. Small components on the
// draggable objects report touches and contacts to it through `Instance`.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace ui {
class ScrollRect;
class Scrollbar;
class Slider;
} // namespace ui
namespace anim {
class ParticleSystem;
}
namespace audio {
class AudioSource;
}

namespace game {

class AssemblyManager : public core::Component {
public:
    using ObjectList = std::vector<core::Ref<core::Object>>;

    static constexpr int kTruckCount = 20;
    static constexpr float kWaterLength = 76;          // steps per washing stage
    static constexpr float kSpongeFadeFactor = 0.995f; // alpha kept per physics step under the sponge
    static constexpr float kSpongeFaintAlpha = 0.3f;   // a bubble this faint counts as rubbed
    static constexpr int kFuelTaps = 10;
    static constexpr double kPumpRealSeconds = 1.5; // real time: pumping goes on while paused

    static inline core::WeakRef<AssemblyManager> Instance;

    // Editor-set, in the order the scene lists them.
    core::Ref<core::Object> HomeBtn;
    core::Ref<core::Object> HomeBtnPos;
    core::Ref<ui::ScrollRect> PartsScroller;
    std::vector<core::Ref<ui::ScrollRect>> PartsScrollers; // one per truck; their parent is the parts panel
    ObjectList ShaddedParts;
    ObjectList ShaddedParts1, ShaddedParts2, ShaddedParts3, ShaddedParts4, ShaddedParts5;
    ObjectList ShaddedParts6, ShaddedParts7, ShaddedParts8, ShaddedParts9, ShaddedParts10;
    ObjectList ShaddedParts11, ShaddedParts12, ShaddedParts13, ShaddedParts14, ShaddedParts15;
    ObjectList ShaddedParts16, ShaddedParts17, ShaddedParts18, ShaddedParts19, ShaddedParts20;
    core::Ref<anim::ParticleSystem> PartEffect;
    ObjectList TruckLooks;
    core::Ref<core::Object> Smoke;
    ObjectList AssembledTruck;
    core::Ref<core::Object> Base;
    core::Ref<core::Object> BlackLayer;
    core::Ref<core::Object> Sponge;
    core::Ref<core::Object> SoapTool;
    core::Ref<ui::Slider> StatusSlider;
    core::Ref<core::Object> NextBtn2;
    core::Ref<core::Object> PetrolMachine;
    core::Ref<core::Object> TankiMask;
    core::Ref<core::Object> PetrolTool;
    core::Ref<core::Object> MachinePos;
    core::Ref<core::Object> WaterTool;
    core::Ref<audio::AudioSource> FuelAdded;
    core::Ref<core::Object> HandSign;
    core::Ref<core::Object> Next3;
    core::Ref<core::Object> Pipe;
    core::Ref<core::Object> Needle;

    static void describe(reflect::Type<AssemblyManager>& t);

    void awake() override;
    void start() override;
    void lateUpdate() override;

    // Assembly.
    void HighLightPart(int index);
    void HidePart();
    void PartMatch(core::Object* obj, core::Object* collision);
    void Home();
    void ClickNext1();
    void Dnext();

    // Washing.
    void SoapCounter();
    void spongeCollider(core::Object* dust);
    void DeActivateSponge();
    void WaterCounter();
    void ClickNext2();

    // Fuelling.
    void PetrolCollider(core::Object* collision);
    void MachineClick();
    void LoadNextLevel();

    // The truck the garage shows (1..20): "TruckNumber", or 1 when that is not a truck of this scene.
    int truckNumber() const { return truck_; }
    int partCounter() const { return PartCounter; }
    int soapCount() const { return soapCounter; }
    int dustCount() const { return dustCounter; }
    int waterCount() const { return waterCounter; }
    int tapCount() const { return counter; }

private:
    routine::Routine AssignSprite(core::Ref<core::Object> icon, core::Ref<core::Object> outline);
    routine::Routine BaseLower();
    routine::Routine NextScene();
    routine::Routine stopSound(core::Ref<audio::AudioSource> source);
    routine::Routine NextScene2();
    routine::Routine ActiveMacine();

    ObjectList* partsOfTruck(int truck);
    core::Object* partsPanel() const;
    core::Object* chosenTruck() const;
    core::Object* bubbleHolder() const;
    std::vector<core::Object*> bubbles() const;
    std::vector<core::Object*> dirtSpots() const;
    core::Object* remainingIcons() const;
    void copyRemainingParts();
    void addProgress(float amount);
    void setProgress(float value);
    float progress() const;
    void setMachineTakesTaps(bool takes);
    void turnNeedle(float zDegrees, float seconds);

    core::Ref<ui::Scrollbar> sb;
    float lerpTime = 0;
    int PartCounter = 0;
    core::Ref<core::Object> TruckLook;
    int soapCounter = 0;
    int waterCounter = 0;
    float WaterLength = 0;
    core::Color cl;
    float alphaValue = 1;
    int dustCounter = 0;
    int counter = 0;
    int truck_ = 1;
};

} // namespace game
