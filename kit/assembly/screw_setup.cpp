/*
 * Runs a two-phase task on shared slots: parts are carried into their groups by a copy, then a
 * driver is dragged to the slots to screw them. StartDrag names the slots and clears the state,
 * and each group drag goes through BeginDragGroup, Drag and EndDragGroup until endCheck raises
 * Steps[0]. The driver then goes through BeginDragObj, DragObj and one of the two end operations,
 * and a delayed call raises Steps[1] after the last screw. Both phases use the same filled flags
 * and the same counter, so endCheck resets them in between.
 */
#include "kit/assembly/screw_setup.h"

#include "kit/assembly/keys.h"
#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/routine/invoke.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::assembly {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

// The two hide operations must stay registered under the names in keys.h, because endDriver calls
// them by name after a delay.
void ScrewCore::describe(reflect::Type<ScrewCore>& t)
{
    using T = ScrewCore;
    t.base<GroupSlots>()
        .field("dragObjs", &T::dragObjs)
        .field("endObjs", &T::endObjs)
        .field("hitValue", &T::hitValue)
        .field("isDefaultStart", &T::isDefaultStart)
        .field("isOnebyone", &T::isOnebyone)
        .field("hand", &T::hand)
        .field("runObj", &T::runObj)
        .field("rewP", &T::rewP)
        .field("screwDriver", &T::screwDriver)
        .field("screwDriverHit", &T::screwDriverHit)
        .field("screwAnimObjs", &T::screwAnimObjs)
        .field("nextBtn", &T::nextBtn)
        .field("moreBtn", &T::moreBtn)
        .field("hAd", &T::hAd)
        .field("screwSoundIndex", &T::screwSoundIndex)
        .op("StartDrag", &T::StartDrag)
        .op("BeginDragGroup", &T::BeginDragGroup)
        .op("Drag", &T::Drag)
        .op("EndDragGroup", &T::EndDragGroup)
        .op("BeginDragObj", &T::BeginDragObj)
        .op("DragObj", &T::DragObj)
        .op("EndDragDriver", &T::EndDragDriver)
        .op("EndDragDriver1", &T::EndDragDriver1)
        .op("BeginDrag", &T::BeginDrag)
        .op("LevelFinished1", &T::LevelFinished1)
        .op(keys::kHideScrewAnim, &T::HideScrewAnim)
        .op(keys::kHideScrewAnim1, &T::HideScrewAnim1);
}

void ScrewSetup::describe(reflect::Type<ScrewSetup>& t)
{
    // Steps is inherited, so the address has the base class's member type; the cast turns it into
    // a member of the class being described.
    t.base<ScrewCore>()
        .field("Steps", static_cast<std::vector<reflect::Actions> ScrewSetup::*>(&ScrewSetup::Steps))
        .op("EnableScewDriver", &ScrewSetup::EnableScewDriver);
}

void DragGroupTool::describe(reflect::Type<DragGroupTool>& t)
{
    // The same inherited list under another field name: its first entry is raised when the group
    // phase ends.
    t.base<ScrewCore>().field("OnComplete",
                              static_cast<std::vector<reflect::Actions> DragGroupTool::*>(&DragGroupTool::Steps));
}

void ScrewCore::start()
{
    groupObjCount.fill(0);
    isGroupPlaced.fill(false);
    // Sizes the flags even when StartDrag is not called, so that the driver phase can find slots
    // by itself.
    clearSlotFlags();
    if (policy_.hidesAtStart) {
        hideSlots();
        ExtensionMethods::Active(dragObjs, false);
    }
    if (isDefaultStart)
        StartDrag();
}

void ScrewCore::StartDrag()
{
    object().setActive(true);
    ExtensionMethods::VisibleObj(object(), true);
    doHandAnim();
    for (const auto& p : dragObjs)
        if (p) {
            p->setActive(true);
            ExtensionMethods::VisibleObj(*p, true);
        }
    for (const auto& e : endObjs)
        if (e)
            ExtensionMethods::SetColor(*e, core::Color{1, 1, 1, 1});
    nameSlots();
    groupObjCount.fill(0);
    // A group without slots has nothing to wait for and counts as placed from the start.
    for (int g = 0; g < kGroups; ++g)
        isGroupPlaced[static_cast<std::size_t>(g)] = slots(g).empty();
    count = 0;
}

// The hint points from the first part to the first entry of endObjs, or to the first slot of group
// 0 when that is missing. With neither, the hand does nothing.
void ScrewCore::doHandAnim()
{
    if (!hand || dragObjs.empty() || !dragObjs[0])
        return;
    if (!endObjs.empty() && endObjs[0])
        ExtensionMethods::arrowhandAnim(*hand, *dragObjs[0], *endObjs[0], 1);
    else if (!group0EndObjs.empty() && group0EndObjs[0])
        ExtensionMethods::arrowhandAnim(*hand, *dragObjs[0], *group0EndObjs[0], 1);
}

void ScrewCore::BeginDragGroup(core::Object* obj)
{
    // Checked before the name is read, so a second finger cannot change curId and curGId under a
    // running drag.
    if (!obj || copy_.open())
        return; // one drag at a time
    int id = 0, g = 0;
    if (!parseIdGroup(obj->name(), id, g)) {
        core::log(object().path(), ": part \"", obj->name(), "\" is not named id-group; not taken");
        return;
    }
    if (!copy_.begin(*obj, runObj.get()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    curId = id;
    curGId = g;
    curFlags_ = filled(g); // the group state of this drag, fresh at each begin
    // The part turns transparent but stays active while the copy moves; showPartAgain undoes this
    // after a miss.
    ExtensionMethods::setAlpha(*obj, 0);
}

void ScrewCore::BeginDrag(core::Object* obj)
{
    if (!obj || copy_.open())
        return;
    if (!copy_.begin(*obj, runObj.get()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    curGId = -1; // not a group drag: EndDragGroup places nothing for it
    int id = 0;
    // A name that is not a number is allowed here; curId then keeps its earlier value.
    if (parseId(obj->name(), id))
        curId = id;
    ExtensionMethods::setAlpha(*obj, 0);
}

void ScrewCore::Drag() { copy_.follow(); }

void ScrewCore::showPartAgain()
{
    if (core::Object* p = copy_.part())
        ExtensionMethods::setAlpha(*p, 1);
    copy_.hideCopy();
}

void ScrewCore::EndDragGroup()
{
    // False for a finger that did not begin the drag, which then goes on undisturbed.
    if (!copy_.end())
        return;
    core::Object* part = copy_.part();
    core::Object* run = copy_.copy();
    if (!part || !run || curGId < 0) {
        showPartAgain();
        return;
    }
    const int i = freeSlotNear(curGId, *run, hitValue, curFlags_);
    // In one-by-one mode a part of group 2 needs group 1 complete. Group 0 is exempt, as there is
    // no group before it.
    if (i < 0 || (isOnebyone && curGId >= 1 && !groupComplete(curGId - 1))) {
        showPartAgain();
        return;
    }
    core::log(keys::kGroupLog, curGId);
    part->setActive(false);
    const auto si = static_cast<std::size_t>(i);
    curFlags_[si] = true;
    // The flag is set in the drag's own copy and in the group's list; the list is what later drags
    // and groupComplete read.
    filled(curGId)[si] = true;
    auto& n = groupObjCount[static_cast<std::size_t>(curGId)];
    ++n;
    if (n >= static_cast<int>(slots(curGId).size()))
        isGroupPlaced[static_cast<std::size_t>(curGId)] = true;
    core::Object& slot = *slots(curGId)[si];
    slot.setActive(true);
    if (rewP)
        ExtensionMethods::SetPosition(rewP->object(), slot);
    endCheck();
    copy_.hideCopy();
}

// Counts one placed part. With groups of 2 and 1 slots, the third call reaches slotCount() and
// raises the first step.
void ScrewCore::endCheck()
{
    withSound([](SettingsManager& s) { s.DropSnd(); });
    if (rewP)
        rewP->play();
    ++count;
    if (count < slotCount())
        return;
    // Reset before the step is raised, so that a step which opens the screw phase at once finds a
    // clean count.
    count = 0;
    core::log(keys::kFinishedLog);
    clearSlotFlags(); // the screw phase uses the same slots
    if (!Steps.empty())
        Steps[0].invoke();
    else
        core::log(object().path(), ": no step to raise after the group phase");
}

void ScrewCore::EnableScewDriver()
{
    if (!screwDriver)
        return;
    ExtensionMethods::popUp(*screwDriver, 0, 1, 1);
    if (hand && !group0EndObjs.empty() && group0EndObjs[0])
        ExtensionMethods::arrowhandAnim(*hand, *screwDriver, *group0EndObjs[0], 1);
}

void ScrewCore::BeginDragObj(core::Object* obj)
{
    if (!obj || !driverDrag_.begin(obj, ui::currentPointer()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
}

void ScrewCore::DragObj() { driverDrag_.drag(ui::currentPointer()); }

void ScrewCore::EndDragDriver() { endDriver(0, true, policy_.driverScrewSound0, keys::kHideScrewAnim); }

void ScrewCore::EndDragDriver1()
{
    // One policy flag chooses between the two sounds, so this variant plays either the drop or the
    // screw sound, not both.
    endDriver(1, policy_.driverDropSound1, !policy_.driverDropSound1, keys::kHideScrewAnim1);
}

void ScrewCore::endDriver(int group, bool dropSound, bool screwSound, const char* hideOp)
{
    if (!driverDrag_.end(ui::currentPointer()))
        return;
    core::Object* driver = driverDrag_.item();
    const core::Object* tip = screwDriverHit ? screwDriverHit.get() : driver;
    // Measured before the driver is put back, since restoring it moves it away from the drop
    // point. The separate tip object is used when one is set.
    const int i = driver && tip ? freeSlotNear(group, *tip, hitValue, filled(group)) : -1;
    driverDrag_.restore(); // hit or miss, back where its drag began
    if (i < 0)
        return;
    if (dropSound)
        withSound([](SettingsManager& s) { s.DropSnd(); });
    driver->setActive(false);
    filled(group)[static_cast<std::size_t>(i)] = true;
    ++count;
    // Remembered for the delayed call, which gets no arguments and needs to know which animation
    // to hide.
    curI = i;
    if (screwSound) {
        const int n = screwSoundIndex;
        withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
    }
    const auto ai = static_cast<std::size_t>(i);
    if (ai < screwAnimObjs.size() && screwAnimObjs[ai])
        screwAnimObjs[ai]->setActive(true);
    else
        core::log(object().path(), ": no screwing animation for slot ", i);
    // Two seconds of screwing, then the named operation hides the animation and decides whether
    // the driver returns.
    routine::invoke(*this, hideOp, 2);
}

void ScrewCore::HideScrewAnim() { hideScrew(0); }

void ScrewCore::HideScrewAnim1() { hideScrew(1); }

// Ends one screwing. With two slots in the group, the first call sees 1 < 2 and shows the driver
// again; the second leaves it hidden and raises Steps[1].
void ScrewCore::hideScrew(int group)
{
    if (policy_.stopsSounds)
        withSound([](SettingsManager& s) { s.StopSounds(); });
    const auto ai = static_cast<std::size_t>(curI);
    if (ai < screwAnimObjs.size() && screwAnimObjs[ai])
        screwAnimObjs[ai]->setActive(false);
    if (count < static_cast<int>(slots(group).size())) {
        if (screwDriver)
            screwDriver->setActive(true);
        return;
    }
    if (Steps.size() < 2) {
        core::log(object().path(), ": no second step to raise after the screwing");
        return;
    }
    Steps[1].invoke();
}

void ScrewCore::LevelFinished1() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

} // namespace kit::assembly
