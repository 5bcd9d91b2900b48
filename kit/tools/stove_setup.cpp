/*
 * Takes a part through a drag and then through a two-press button. BeginDragRunObj, DragRunObj and
 * endCopy work on the drag held in copy_, and a hit may go straight to EnableStove, which opens
 * the button. StoveControl or MixerControl then reads isStoveOn to choose between starting and
 * stopping, and both end in switched(), which flips that flag and shuts the button. A start also
 * schedules EnableStove, so the stopping press becomes possible after kOnSeconds. Meanwhile
 * update() shakes mixerP around posY for as long as isStoveOn holds.
 */
#include "kit/tools/stove_setup.h"

#include <cmath>

#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "kit/tools/keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/routine/invoke.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

// EndDrag is left out because each form registers it under its own name. The op under
// keys::kEnableStove must stay, since the delayed call in StoveControl and MixerControl uses that
// same key.
void StoveCore::describe(reflect::Type<StoveCore>& t)
{
    using T = StoveCore;
    t.field("arrow", &T::arrow)
        .field("hand", &T::hand)
        .field("loader", &T::loader)
        .field("bar", &T::bar)
        .field("nextBtn", &T::nextBtn)
        .field("doneBtn", &T::doneBtn)
        .field("moreBtn", &T::moreBtn)
        .field("runObj", &T::runObj)
        .field("dragObj", &T::dragObj)
        .field("targetObj", &T::targetObj)
        .field("btn", &T::btn)
        .field("fryP", &T::fryP)
        .field("mixerP", &T::mixerP)
        .field("mixerItems", &T::mixerItems)
        .field("btnsprs", &T::btnsprs)
        .field("Steps", &T::Steps)
        .field("mixerSoundIndex", &T::mixerSoundIndex)
        .op("EnableDragObj", &T::EnableDragObj)
        .op("BeginDragRunObj", &T::BeginDragRunObj)
        .op("DragRunObj", &T::DragRunObj)
        .op("EndDragPlate", &T::EndDragPlate)
        .op(keys::kEnableStove, &T::EnableStove)
        .op("StoveControl", &T::StoveControl)
        .op("MixerControl", &T::MixerControl)
        .op("ShowDoneBtn", &T::ShowDoneBtn)
        .op(keys::kLevelFinished1, &T::LevelFinished1);
}

void StoveSetup::describe(reflect::Type<StoveSetup>& t)
{
    // The cast is needed because soundIndex is declared in StoveCore, so its member pointer has
    // the type int StoveCore::*. DragControl does not register the field, as its policy plays
    // kFixedSound instead.
    t.base<StoveCore>()
        .field("soundIndex", static_cast<int StoveSetup::*>(&StoveSetup::soundIndex))
        .op("EndDrag", &StoveSetup::EndDrag);
}

void DragControl::describe(reflect::Type<DragControl>& t)
{
    t.base<StoveCore>()
        .field("groups", &DragControl::groups)
        .op("EndDragCap", &DragControl::EndDrag)
        .op("ShowFinalGroup", &DragControl::ShowFinalGroup);
}

void StoveCore::start()
{
    if (core::Object* ad = object().world().find(keys::kHouseAd)) {
        hAd = ad;
        ExtensionMethods::HAdHideAndSetDefaultPos(*ad);
    }
    if (mixerP)
        posY = mixerP->transform().position().y;
}

void StoveCore::update()
{
    // The shake goes on past kOnSeconds, until the stopping press clears isStoveOn.
    if (!isStoveOn || !mixerP)
        return;
    shakeTime_ += core::time().deltaTime;
    core::Vec3 p = mixerP->transform().position();
    // Each frame computes y from posY rather than from the last y, so the shake cannot drift. With
    // posY 1 it stays between 0.93 and 1.07.
    p.y = posY + kShake * std::sin(150 * shakeTime_);
    mixerP->transform().setPosition(p);
}

void StoveCore::EnableDragObj()
{
    if (!dragObj)
        return;
    ExtensionMethods::popUp(*dragObj, 0, 1, 1);
    if (hand && targetObj)
        ExtensionMethods::arrowhandAnim(*hand, *dragObj, *targetObj, 1);
}

void StoveCore::BeginDragRunObj(core::Object* obj)
{
    if (!obj)
        return;
    // The fixed form drags its plate by a copy that keeps its own picture and leaves the plate seen.
    const bool plate = policy_.fixedForm && obj->name() == "Plate";
    // A refused begin returns before the hint or the alpha is touched, so there is nothing to
    // undo.
    if (!copy_.begin(*obj, runObj.get(), !plate))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    if (!plate)
        ExtensionMethods::setAlpha(*obj, 0);
}

void StoveCore::DragRunObj() { copy_.follow(); }

// Finishes a drag and returns true on a hit. thenStove decides whether a hit also opens the
// button; EndDragPlate passes false, so there EnableStove has to be called separately.
bool StoveCore::endCopy(bool thenStove)
{
    if (!copy_.end())
        return false;
    core::Object* obj = copy_.part();
    core::Object* run = copy_.copy();
    // The copy is measured, not the part itself, which has not followed the finger. The comparison
    // is strict: 3.9 units is a hit, exactly 4 is a miss, and so is a null target.
    const bool hit = obj && run && targetObj && ExtensionMethods::getDistance(*run, *targetObj) < kDropDistance;
    if (hit) {
        obj->setActive(false);
        targetObj->setActive(true);
        withSound([](SettingsManager& s) { s.DropSnd(); });
    } else if (obj) {
        kit::assembly::showPicture(*obj, copy_.picture);
    }
    // Restored after a hit too, so that the part is opaque if something activates it again.
    if (obj)
        ExtensionMethods::setAlpha(*obj, 1);
    copy_.hideCopy();
    if (hit && thenStove)
        EnableStove();
    return hit;
}

void StoveCore::EndDragPlate() { endCopy(false); }

void StoveCore::EndDrag() { endCopy(true); }

// Reached at once after a drop and again kOnSeconds after a start, which is why it also hides the
// loader that the start has shown.
void StoveCore::EnableStove()
{
    if (loader)
        loader->setActive(false);
    if (arrow && btn) {
        ExtensionMethods::SetPosition(*arrow, *btn);
        arrow->setActive(true);
    }
    if (btn)
        ExtensionMethods::EnableDrag(*btn, true);
}

void StoveCore::setButton(int sprite)
{
    // A negative index turns into a huge unsigned value and fails the size check, so it leaves the
    // picture alone just as a missing sprite does.
    const auto i = static_cast<std::size_t>(sprite);
    if (btn && i < btnsprs.size() && btnsprs[i])
        ExtensionMethods::ChangSprite(*btn, btnsprs[i]);
}

void StoveCore::runStep(int i)
{
    const auto u = static_cast<std::size_t>(i);
    if (i < 0 || u >= Steps.size()) {
        core::log(object().path(), ": no step ", i);
        return;
    }
    Steps[u].invoke();
}

void StoveCore::StoveControl()
{
    if (!isStoveOn) {
        if (mixerP) // where it rests now: it may have been hidden, and so not laid out, before the first frame
            posY = mixerP->transform().position().y;
        if (fryP)
            fryP->setActive(true);
        // The bar below grows over the same kOnSeconds, so it is full when the button opens again.
        routine::invoke(*this, keys::kEnableStove, kOnSeconds);
        setButton(1);
        const int n = policy_.fixedForm ? kFixedSound : soundIndex;
        withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
        if (loader)
            loader->setActive(true);
        if (bar) {
            ExtensionMethods::SetScale(*bar, 0, 1, 1);
            ExtensionMethods::scaleTo(*bar, 1, 1, 1, kOnSeconds);
        }
    } else {
        if (fryP)
            fryP->setActive(false);
        withSound([](SettingsManager& s) { s.StopSounds(); });
        if (mixerP) {
            core::Vec3 p = mixerP->transform().position();
            p.y = posY; // rest where it was
            mixerP->transform().setPosition(p);
        }
        // The step runs before count moves on, so the first stop runs Steps[0] and the second
        // Steps[1]. isStoveOn is still true during the step, and the switched() that follows shuts
        // the button even if the step opened it.
        runStep(count);
        ++count;
        setButton(0);
    }
    switched();
}

void StoveCore::switched()
{
    isStoveOn = !isStoveOn;
    if (arrow)
        arrow->setActive(false);
    if (btn)
        ExtensionMethods::EnableDrag(*btn, false);
    withSound([](SettingsManager& s) { s.BtnClickSnd(); });
}

void StoveCore::MixerControl()
{
    if (!isStoveOn) {
        if (mixerP)
            posY = mixerP->transform().position().y;
        const int n = policy_.fixedForm ? kFixedSound : soundIndex;
        withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
        routine::invoke(*this, keys::kEnableStove, kOnSeconds);
        setButton(1);
        // The check also protects size() - 1 below, which would wrap around on an empty list.
        if (!mixerItems.empty()) {
            // The fixed form fades exactly items 0..2 out and 3 in; the other fades all but the last.
            const std::size_t last = policy_.fixedForm ? 3 : mixerItems.size() - 1;
            // Both bounds matter: with two items in the fixed form, last is 3, items 0 and 1 fade
            // out and the shortage is logged. With one item in the other form, nothing fades out
            // and item 0 fades in.
            for (std::size_t i = 0; i < last && i < mixerItems.size(); ++i)
                if (mixerItems[i])
                    ExtensionMethods::FadeTo(*mixerItems[i], 1, 0, kOnSeconds);
            if (last < mixerItems.size() && mixerItems[last]) {
                mixerItems[last]->setActive(true);
                ExtensionMethods::FadeTo(*mixerItems[last], 0, 1, kOnSeconds);
            } else if (policy_.fixedForm) {
                core::log(object().path(), ": the mixer needs four items");
            }
        }
        if (loader)
            loader->setActive(true);
        if (bar) {
            ExtensionMethods::SetScale(*bar, 0, 1, 1);
            ExtensionMethods::scaleTo(*bar, 1, 1, 1, kOnSeconds);
        }
        const int m = mixerSoundIndex;
        withSound([m](SettingsManager& s) { s.PlayParticleSnd(m); });
    } else {
        withSound([](SettingsManager& s) { s.StopSounds(); });
        // count is not advanced here, so the fixed form repeats Steps[0] at each stop.
        runStep(policy_.fixedForm ? 0 : count);
        setButton(0);
    }
    switched();
}

void StoveCore::ShowDoneBtn()
{
    if (doneBtn)
        doneBtn->setActive(true);
    withSound([](SettingsManager& s) { s.BtnClickSnd(); });
}

void StoveCore::LevelFinished1() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

void DragControl::ShowFinalGroup()
{
    // The groups are hidden before the size check, so with fewer than two of them nothing is left
    // showing and the log tells why.
    ExtensionMethods::Active(groups, false);
    if (groups.size() < 2 || !groups[1]) {
        core::log(object().path(), ": no final group");
        return;
    }
    groups[1]->setActive(true);
    ExtensionMethods::SetScale(*groups[1], 0.5f);
    // Grows from half to full size in 2 seconds, handing over the key under which describe()
    // registers LevelFinished1.
    ExtensionMethods::scaleTo(*groups[1], 1, 1, 1, 2, object(), keys::kLevelFinished1);
}

} // namespace kit::tools
