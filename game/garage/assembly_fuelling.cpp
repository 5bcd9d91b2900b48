// Fuelling: the petrol machine slides in, the nozzle goes onto the tank, ten taps fill it; then the
// chosen level loads.
#include <string>

#include "game/garage/assembly_manager.h"
#include "game/garage/sound_manager.h"
#include "game/garage/visuals.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/i18n/voice.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/focus.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace game {

namespace {

// NextScene2 moves the nozzle to this local spot, PetrolCollider then carries it to the tank in
// world space, and the last tap sends it away in local space again, so the three targets can't be
// swapped without changing the tween call too.
constexpr core::Vec3 kNozzleIn{0, 2.5f, 0};        // local
constexpr core::Vec3 kNozzleAtTank{1.5f, 0.3f, 0}; // from the tank, world
constexpr core::Vec3 kNozzleAway{10, 0, 0};        // local, out of view
constexpr core::Vec3 kHomeShift{-2, 0, 0};         // world, making room for the machine
// The dial runs from 60 down to -60, so with ten taps each one is worth -12 degrees.
constexpr float kNeedleEmpty = 60;                 // degrees about z
constexpr float kNeedleFull = -60;

} // namespace

void AssemblyManager::ClickNext2()
{
    // WaterCounter started this sound when the wash ended, and it would otherwise run on into
    // fuelling.
    if (SoundManager* s = SoundManager::Instance.get(); s && s->TruckStart)
        s->TruckStart->stop();
    NextScene2();
}

// Brings the fuelling tools in by steps: the layer clears, the machine slides in, then it tilts
// while the nozzle drops. The machine takes no part in the count until PetrolCollider has opened
// it for taps.
routine::Routine AssemblyManager::NextScene2()
{
    // An earlier fade may still be running on the layer, and two fades would both write its alpha.
    if (core::Object* black = BlackLayer.get())
        tween::stopAll(*black);
    if (core::Object* sponge = Sponge.get())
        sponge->setActive(false);
    if (core::Object* black = BlackLayer.get())
        garage::fade(*black, 0, 1);
    co_await routine::seconds(0.3);

    // The marker's local position is copied, so machine and marker need the same parent, or
    // parents that line up, for the machine to land on it.
    if (PetrolMachine && MachinePos)
        tween::moveLocal(*PetrolMachine, MachinePos->transform().localPosition(), 1).ease(tween::Ease::easeOutBounce);
    if (core::Object* mask = TankiMask.get())
        mask->setActive(true);
    co_await routine::seconds(0.3);

    if (core::Object* machine = PetrolMachine.get())
        tween::rotateTo(*machine, {0, 0, 8}, 0.5f);
    if (core::Object* nozzle = PetrolTool.get())
        tween::moveLocal(*nozzle, kNozzleIn, 0.5f).ease(tween::Ease::easeOutBounce);
    // The target is reckoned from the marker, not from where the button is now, so the shift
    // doesn't add up if this runs again.
    if (HomeBtn && HomeBtnPos)
        tween::moveTo(*HomeBtn, HomeBtnPos->transform().position() + kHomeShift, 0.5f).ease(tween::Ease::easeOutBounce);
    ui::focus::offer(PetrolTool.get()); // the keyboard's ring starts on the step's tool or control
    voice::say("nozzle");
}

// Switches only whether the picture catches touches; the machine stays visible either way.
void AssemblyManager::setMachineTakesTaps(bool takes)
{
    if (core::Object* machine = PetrolMachine.get())
        if (auto* image = machine->getComponent<ui::Image>())
            image->raycastTarget = takes;
}

// Opens the tapping stage once the nozzle has met the tank. A null collision skips only the
// nozzle's move; the hand, the taps and the empty bar are still set up.
void AssemblyManager::PetrolCollider(core::Object* collision)
{
    if (core::Object* nozzle = PetrolTool.get(); nozzle && collision)
        tween::moveTo(*nozzle, collision->transform().position() + kNozzleAtTank, 0.5f).ease(tween::Ease::linear);
    if (core::Object* hand = HandSign.get())
        hand->setActive(true);
    setMachineTakesTaps(true);
    setProgress(0);
    ui::focus::offer(PetrolMachine.get());
    voice::say("pump");
}

// Turns the needle to an absolute angle, at once when seconds is zero or less.
void AssemblyManager::turnNeedle(float zDegrees, float seconds)
{
    core::Object* needle = Needle.get();
    if (!needle)
        return;
    // A turn still under way would keep writing the angle over the new one.
    tween::stopAll(*needle);
    if (seconds <= 0) {
        needle->transform().setLocalEulerAngles({0, 0, zDegrees});
        return;
    }
    // The tween's callback runs in later frames, so it holds a handle and checks it each time in
    // case the needle has gone.
    core::Ref<core::Object> target(needle);
    const float from = needle->transform().localEulerAngles().z;
    // An angle below zero can be read back as its positive twin: after the sixth tap the needle is
    // at -12, which may read as 348. Taking 360 off keeps the seventh turn a short one from -12 to
    // -24 instead of nearly a full circle.
    tween::value(*needle, from > 180 ? from - 360 : from, zDegrees, seconds)
        .ease(tween::Ease::linear)
        .realTime() // the pump runs in real time
        .onUpdate([target](float z) {
            if (core::Object* n = target.get())
                n->transform().setLocalEulerAngles({0, 0, z});
        });
}

void AssemblyManager::MachineClick()
{
    if (FuelAdded)
        FuelAdded->play();
    if (core::Object* hand = HandSign.get())
        hand->setActive(false);
    // ActiveMacine opens the machine again after the pump time, so one tap counts per pumping.
    setMachineTakesTaps(false); // taps while pumping reach nothing
    if (core::Object* pipe = Pipe.get()) {
        pipe->setActive(true);
        if (auto* animator = pipe->getComponent<anim::Animator>())
            animator->play("PipFlow");
    }
    // Started before this tap is counted, but it reads counter only after its wait and so sees the
    // new value.
    ActiveMacine();

    counter += 1;
    addProgress(0.1f);
    if (counter < kFuelTaps) {
        // Each of the first nine taps lifts the needle one equal step while the pump runs.
        const float step = (kNeedleFull - kNeedleEmpty) / static_cast<float>(kFuelTaps);
        // The first tap aims at 60 - 12 = 48 and the ninth at 60 - 108 = -48; the tenth skips this
        // and sets -60 directly. The turn lasts as long as the pump, so the needle arrives as taps
        // open again.
        turnNeedle(kNeedleEmpty + step * static_cast<float>(counter), static_cast<float>(kPumpRealSeconds));
        return;
    }

    if (core::Object* next = Next3.get())
        next->setActive(true);
    ui::focus::offer(Next3.get());
    // The level's art is made while the truck starts and the child finds the next button.
    const std::string level = "Level" + std::to_string(prefs::store().getInt("LevelNumber"));
    render::sprites().prefetch(level);
    core::prefetchScene(level);
    if (core::Object* hand = HandSign.get())
        hand->setActive(false);
    setMachineTakesTaps(false);
    turnNeedle(kNeedleFull, 0);
    if (FuelAdded)
        FuelAdded->stop();
    if (core::Object* truck = chosenTruck())
        if (auto* animator = truck->getComponent<anim::Animator>()) {
            animator->setEnabled(true);
            animator->setBool("1", true);
        }
    if (SoundManager* s = SoundManager::Instance.get(); s && s->TruckStart)
        s->TruckStart->play();
    if (core::Object* nozzle = PetrolTool.get())
        tween::moveLocal(*nozzle, kNozzleAway, 0.5f).ease(tween::Ease::linear);
}

// Ends one pumping: waits in real time, then hides the hose and invites the next tap. After the
// tenth tap it leaves everything as MachineClick set it, so the machine stays closed.
routine::Routine AssemblyManager::ActiveMacine()
{
    co_await routine::realSeconds(kPumpRealSeconds);
    if (counter > kFuelTaps - 1)
        co_return; // full: the hose stays
    setMachineTakesTaps(true);
    if (core::Object* pipe = Pipe.get())
        pipe->setActive(false);
    if (core::Object* hand = HandSign.get())
        hand->setActive(true);
}

void AssemblyManager::LoadNextLevel()
{
    // Reads the same preference as the prefetch in MachineClick; the prepared level is the one
    // loaded only if that number hasn't changed since.
    core::loadScene("Level" + std::to_string(prefs::store().getInt("LevelNumber")));
}

} // namespace game
