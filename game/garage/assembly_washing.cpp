// The wash: soap makes the bubbles appear, the sponge rubs them faint, the water washes them away with
// the dirt. One progress bar shows each stage and is reset between them.
#include "platform/core/log.h"
#include "platform/core/time.h"
#include <exception>

#include "game/garage/assembly_manager.h"
#include "game/garage/sound_manager.h"
#include "game/garage/tool_drag.h"
#include "game/garage/tool_drag1.h"
#include "game/garage/visuals.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/i18n/voice.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/routine/invoke.h"
#include "platform/tween/tween.h"
#include "platform/ui/focus.h"
#include "platform/ui/slider.h"

namespace game {

namespace {

constexpr core::Vec3 kWashPlace{-0.5f, 0, 0};             // local, every assembled truck
constexpr core::Vec3 kToolRest = ToolDrag::kRestPosition; // local, soap and water tools
constexpr core::Vec3 kSpongeRest{-5.64f, 2, 0};           // local
constexpr core::Vec3 kSoapAway{10, 1.5f, 0};              // local, out of view
constexpr core::Vec3 kSpongeAway{-10, 2, 0};              // world
constexpr core::Vec3 kWaterAway{12, 1.5f, 0};             // world: spray and all off a 21:9 view

// The collider goes on with the picture because spongeCollider switches it off for each rubbed
// bubble, and the water stage needs it back.
void showBubble(core::Object& bubble)
{
    garage::enableFirst<render::SpriteRenderer>(bubble, true);
    garage::enableFirst<physics::CircleCollider2D>(bubble, true);
}

SoundManager* sounds() { return SoundManager::Instance.get(); }

} // namespace

// The bubbles hang under the truck's last child, so anything added to a truck must go before it.
// Null when there is no truck or it has no children.
core::Object* AssemblyManager::bubbleHolder() const
{
    core::Object* truck = chosenTruck();
    return truck && truck->childCount() > 0 ? truck->child(truck->childCount() - 1) : nullptr;
}

// Hands out its own list of pointers, so WaterCounter can destroy the bubbles while walking
// through it.
std::vector<core::Object*> AssemblyManager::bubbles() const
{
    core::Object* holder = bubbleHolder();
    return holder ? holder->children() : std::vector<core::Object*>{};
}

// Looks exactly two levels down, at the children of the truck's children, and picks by the same
// tag that AssignSprite uses to switch dirt on.
std::vector<core::Object*> AssemblyManager::dirtSpots() const
{
    std::vector<core::Object*> spots;
    if (core::Object* truck = chosenTruck())
        for (core::Object* slot : truck->children())
            for (core::Object* spot : slot->children())
                if (spot->compareTag("dust"))
                    spots.push_back(spot);
    return spots;
}

// The slider itself holds the progress; there is no separate number. Without a slider this stays
// 0, and the stages still end because they go by their own counters.
float AssemblyManager::progress() const { return StatusSlider ? StatusSlider->value() : 0; }

void AssemblyManager::setProgress(float value)
{
    if (ui::Slider* slider = StatusSlider.get())
        slider->setValue(value);
}

void AssemblyManager::addProgress(float amount) { setProgress(progress() + amount); }

// Stops the source at about 0.1, 0.2 and 0.3 s, so a play that comes just after the caller's
// moment is cut off too. The handle is checked anew each time because the source may go in
// between.
routine::Routine AssemblyManager::stopSound(core::Ref<audio::AudioSource> source)
{
    for (int i = 0; i < 3; ++i) {
        co_await routine::seconds(0.1);
        if (audio::AudioSource* s = source.get())
            s->stop();
    }
}

// Changes from assembly to washing behind the dark layer, then clears the layer and brings in the
// soap. The soap comes last so that it arrives when the truck is ready for it.
routine::Routine AssemblyManager::NextScene()
{
    if (core::Object* black = BlackLayer.get()) {
        tween::stopAll(*black);
        garage::fade(*black, 1, 1);
    }
    co_await routine::seconds(0.5);

    if (core::Object* smoke = Smoke.get())
        smoke->setActive(false);
    if (core::Object* sponge = Sponge.get())
        sponge->setActive(true);
    if (ui::Slider* slider = StatusSlider.get())
        slider->object().setActive(true);
    // Every assembled truck is moved, not just the chosen one, as they share one washing place.
    for (const auto& truck : AssembledTruck)
        if (core::Object* t = truck.get())
            t->transform().setLocalPosition(kWashPlace);
    if (core::Object* panel = partsPanel())
        panel->setActive(false);
    // Only the colliders go on here; the pictures are left as they are, for the soap to bring out.
    for (core::Object* bubble : bubbles())
        garage::enableFirst<physics::CircleCollider2D>(*bubble, true);

    copyRemainingParts();
    Dnext();

    if (core::Object* black = BlackLayer.get()) {
        tween::stopAll(*black);
        garage::fade(*black, 0, 1);
    }
    co_await routine::seconds(1);
    if (core::Object* soap = SoapTool.get())
        tween::moveLocal(*soap, kToolRest, 0.5f).ease(tween::Ease::linear);
    // Each stage offers its tool (and the end its next control) to the keyboard's focus ring.
    ui::focus::offer(SoapTool.get());
    voice::say("soap");
}

// Counts one soaping step, and at the bubble count less two ends the stage. With 78 bubbles that
// is the 76th call, when the bar has had 76 steps of 1/76 and is just full.
void AssemblyManager::SoapCounter()
{
    soapCounter += 1;
    addProgress(1 / WaterLength);
    const std::vector<core::Object*> all = bubbles();
    if (soapCounter < static_cast<int>(all.size()) - 2)
        return;

    // The sponge stage uses the same bar and must begin at zero.
    setProgress(0);
    if (SoundManager* s = sounds(); s && s->SoapSound) {
        s->SoapSound->play();
        stopSound(s->SoapSound);
    }
    for (core::Object* bubble : all)
        showBubble(*bubble); // the two never soaped show too
    if (core::Object* soap = SoapTool.get()) {
        // The count is past its limit now, so another contact would run this ending again.
        // Collider and dragging are therefore both switched off.
        garage::enableFirst<physics::BoxCollider2D>(*soap, false);
        if (auto* drag = soap->getComponent<ToolDrag>()) {
            drag->isDone = true;
            drag->setEnabled(false);
        }
    }
    if (core::Object* sponge = Sponge.get()) {
        if (auto* animation = sponge->getComponent<anim::Animation>()) {
            animation->setEnabled(true);
            animation->play();
        }
        garage::enableFirst<physics::BoxCollider2D>(*sponge, true);
        tween::moveLocal(*sponge, kSpongeRest, 0.5f).ease(tween::Ease::linear);
    }
    ui::focus::offer(Sponge.get());
    voice::say("sponge");
    if (core::Object* soap = SoapTool.get())
        tween::moveLocal(*soap, kSoapAway, 0.2f).ease(tween::Ease::linear);
}

// Rubs one bubble a little fainter for each step of contact. Starting from alpha 1, it takes about
// 241 calls at 0.995 each to fall to 0.3, and only then does the bubble count.
void AssemblyManager::spongeCollider(core::Object* dust)
{
    if (!dust)
        return;
    // cl and alphaValue are overwritten on each call and carry nothing from one bubble to the
    // next; the fading is kept in the bubble's own colour.
    cl = garage::colorOf(*dust);
    cl.a *= kSpongeFadeFactor;
    alphaValue = cl.a;
    garage::setColor(*dust, cl);
    if (alphaValue > kSpongeFaintAlpha)
        return;

    dustCounter += 1;
    addProgress(1 / WaterLength);
    garage::enableFirst<physics::CircleCollider2D>(*dust, false); // each bubble counts once
    const std::vector<core::Object*> all = bubbles();
    // Two bubbles may stay unrubbed, as in the soap stage, so the child needn't hunt for the last
    // ones.
    if (dustCounter < static_cast<int>(all.size()) - 2)
        return;

    setProgress(0);
    // Hides the sponge after 0.7 s, when the moves below, 0.5 s at the longest, have taken it out
    // of view.
    routine::invoke(*this, "DeActivateSponge", 0.7f);
    core::Object* sponge = Sponge.get();
    try {
        if (sponge) {
            garage::enableFirst<physics::BoxCollider2D>(*sponge, false);
            garage::enableFirst<anim::Animation>(*sponge, false);
            garage::enableFirst<ToolDrag1>(*sponge, false);
        }
    } catch (const std::exception&) {
        // Tolerated: the sponge may lack any of these.
    }
    if (sponge) {
        // The sponge may still be on its way to its resting place, and that move would pull
        // against this one.
        tween::stopAll(*sponge);
        tween::moveTo(*sponge, kSpongeAway, 0.3f).ease(tween::Ease::linear);
    }
    if (SoundManager* s = sounds(); s && s->spraySound) {
        s->spraySound->stop();
        stopSound(s->spraySound);
    }
    if (sponge) {
        garage::enableFirst<physics::BoxCollider2D>(*sponge, false);
        tween::moveTo(*sponge, kSpongeAway, 0.5f).ease(tween::Ease::linear);
    }
    for (core::Object* bubble : all) {
        // Rubbed and unrubbed bubbles alike get the same faint look and a live collider, so the
        // water stage starts even.
        showBubble(*bubble);
        garage::setAlpha(*bubble, kSpongeFaintAlpha);
        if (core::Object* water = WaterTool.get())
            tween::moveLocal(*water, kToolRest, 1).ease(tween::Ease::linear);
    }
    if (SoundManager* s = sounds(); s && s->spraySound)
        s->spraySound->stop();
    ui::focus::offer(WaterTool.get());
    voice::say("water");
}

void AssemblyManager::DeActivateSponge()
{
    if (core::Object* sponge = Sponge.get())
        sponge->setActive(false);
}

// Counts one washing step, fades the dirt by the bar and at the 75th step ends the wash.
void AssemblyManager::WaterCounter()
{
    waterCounter += 1;
    addProgress(1 / WaterLength);
    const std::vector<core::Object*> spots = dirtSpots();
    // After 19 steps the bar is at 19/76 = 0.25 and the dirt at alpha 0.75.
    for (core::Object* spot : spots)
        garage::setAlpha(*spot, 1 - progress()); // the dirt fades as the wash goes on
    if (waterCounter < WaterLength - 1)
        return;

    setProgress(0);
    // At the 75th step the bar was at 75/76, so a trace of dirt was left. Zero is written out
    // because the bar has just been reset and 1 - progress() would bring the dirt back in full.
    for (core::Object* spot : spots)
        garage::setAlpha(*spot, 0);
    if (SoundManager* s = sounds(); s && s->spraySound) {
        s->spraySound->stop();
        stopSound(s->spraySound);
    }
    for (core::Object* bubble : bubbles())
        core::destroy(*bubble);
    if (core::Object* water = WaterTool.get()) {
        // As with the soap, the tool is shut off so that no late contact runs this ending again.
        garage::enableFirst<physics::BoxCollider2D>(*water, false);
        if (auto* drag = water->getComponent<ToolDrag>()) {
            drag->isDone = true;
            drag->setEnabled(false);
        }
        tween::moveTo(*water, kWaterAway, 1).ease(tween::Ease::linear);
    }
    if (core::Object* smoke = Smoke.get())
        smoke->setActive(false);
    // The engine runs until ClickNext2 stops it, on the way to fuelling.
    if (SoundManager* s = sounds(); s && s->TruckStart)
        s->TruckStart->play();
    if (core::Object* next = NextBtn2.get())
        next->setActive(true);
    ui::focus::offer(NextBtn2.get());
}

} // namespace game
