/*
 * Runs a rubbing tool through its phases. ShowTool picks the phase's layer lists from
 * activityCount and sets isCleanStart, without which the drag methods do nothing. Each DragObj
 * keeps the tool inside its limits, rubs the layers under the tip and passes the progress to
 * ProgressEndCheck. When that reaches kDone, the tool is disarmed and GotoActivity runs the event
 * wired to the phase; rubbing goes on only after another ShowTool.
 */
#include "kit/tools/drag_limit_control.h"

#include "kit/assembly/group_slots.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

void DragLimitControl::describe(reflect::Type<DragLimitControl>& t)
{
    using T = DragLimitControl;
    t.field("hand", &T::hand)
        .field("loader", &T::loader)
        .field("bar", &T::bar)
        .field("toolHit", &T::toolHit)
        .field("myPart", &T::myPart)
        .field("cleanParticle", &T::cleanParticle)
        .field("defaultStart", &T::defaultStart)
        .field("isResetPosition", &T::isResetPosition)
        .field("isPlusMode", &T::isPlusMode)
        .field("isParticleOnType", &T::isParticleOnType)
        .field("soundIndex", &T::soundIndex)
        .field("particleEmitRate", &T::particleEmitRate)
        .field("activityCount", &T::activityCount)
        .field("rightL", &T::rightL)
        .field("leftL", &T::leftL)
        .field("upL", &T::upL)
        .field("downL", &T::downL)
        .field("fadeValue", &T::fadeValue)
        .field("hitValue", &T::hitValue)
        .field("dust", &T::dust)
        .field("dust1", &T::dust1)
        .field("enableObjs", &T::enableObjs)
        .field("dustGroup", &T::dustGroup)
        .field("dustGroup1", &T::dustGroup1)
        .field("dustGroup2", &T::dustGroup2)
        .field("eyes", &T::eyes)
        .field("activities", &T::activities)
        .op("StartTool", &T::StartTool)
        .op("ShowTool", &T::ShowTool)
        .op("BeginDragObj", &T::BeginDragObj)
        .op("DragObj", &T::DragObj)
        .op("EndDragObj", &T::EndDragObj)
        .op("setSounds", &T::setSounds)
        .op("EyeClose", &T::EyeClose)
        .op("EyeOpen", &T::EyeOpen)
        .op("ProgressEndCheck", &T::ProgressEndCheck)
        .op("GotoActivity", &T::GotoActivity);
}

void DragLimitControl::start()
{
    // ShowTool may have run before this first frame; isCleanStart is then already set and the tool
    // must stay draggable.
    if (!isCleanStart)
        ExtensionMethods::EnableDrag(object(), false);
    if (defaultStart)
        ShowTool();
    const core::Vec3 p = object().transform().position();
    core::log(object().path(), " at ", p.x, " ", p.y);
}

void DragLimitControl::ShowTool()
{
    object().setActive(true);
    ExtensionMethods::VisibleObj(object(), true);
    ExtensionMethods::EnableDrag(object(), true);
    isCleanStart = true;
    if (hand && !dust.empty() && dust[0])
        ExtensionMethods::arrowhandAnim(*hand, object(), *dust[0], 1);
    ExtensionMethods::Active(enableObjs, true);
    // Phase 0 keeps the list in dust but forces plus mode off. Later phases overwrite dust, so its
    // first list is gone from phase 1 on. Phase 3 goes over dustGroup again, with dustGroup2
    // moving the opposite way.
    switch (activityCount) {
    case 0: isPlusMode = false; break;
    case 1:
        dust = dustGroup;
        isPlusMode = true;
        break;
    case 2:
        dust = dustGroup1;
        isPlusMode = false;
        break;
    case 3:
        dust = dustGroup;
        dust1 = dustGroup2;
        isPlusMode = true;
        break;
    default: break; // past the last phase: the lists and mode stay
    }
    // DragObj checks for the end only after a layer has changed, so with nothing to rub the check
    // is never reached.
    if (!kit::cleaning::anyToRub(dust, isPlusMode))
        core::log(object().path(), ": phase ", activityCount, " has no layer left to rub; it cannot end");
}

// With rightL at 1, an x of 1 or 1.3 becomes 0.9, while 0.95 stays. The sides must be more than
// kInset apart, or the value moved in from one border lands on or past the other. The depth is
// left alone.
core::Vec3 DragLimitControl::clamped(core::Vec3 p) const
{
    if (p.x >= rightL)
        p.x = rightL - kInset;
    if (p.x <= leftL)
        p.x = leftL + kInset;
    if (p.y >= upL)
        p.y = upL - kInset;
    if (p.y <= downL)
        p.y = downL + kInset;
    return p;
}

void DragLimitControl::BeginDragObj(core::Object* obj)
{
    if (!isCleanStart || !obj || !drag_.begin(obj, ui::currentPointer()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    setSounds();
    // Taken anew at each drag: with isResetPosition, endRub puts the tool back where this drag
    // began, not where the scene first had it.
    startPos = obj->transform().position();
    if (loader)
        loader->setActive(true);
    int id = 0;
    // A name without an id leaves curId as it was after the earlier drag.
    if (kit::assembly::parseId(obj->name(), id))
        curId = id;
    if (cleanParticle)
        cleanParticle->object().setActive(true);
}

void DragLimitControl::DragObj()
{
    if (!isCleanStart || !drag_.drag(ui::currentPointer()))
        return;
    core::Object& tool = *drag_.item();
    // The limits are applied before the tip is read, so layers are tested against the place where
    // the tool really ends up.
    tool.transform().setPosition(clamped(tool.transform().position()));
    const core::Object& tip = toolHit ? *toolHit : tool;
    // The layers of dust1 move the other way, index by index.
    const kit::cleaning::RubRule rule{&dust,     isPlusMode, hitValue,
                                      fadeValue, &dust1,     isPlusMode ? -fadeValue : fadeValue};
    const kit::cleaning::RubResult r = kit::cleaning::rub(rule, tip.transform().position().xy(), [&](std::size_t) {
        if (cleanParticle && !isParticleOnType)
            cleanParticle->emit(particleEmitRate);
        EyeClose();
    });
    if (!r.changed)
        return; // nothing under the tip: a phase with nothing left to rub does not end by itself
    scaleVal = r.progress;
    if (bar)
        ExtensionMethods::SetScale(*bar, scaleVal, 1, 1);
    // Progress 0.3 gives the part alpha 0.3, or 0.7 in plus mode, where it fades out as the work
    // advances.
    if (myPart)
        ExtensionMethods::setAlpha(*myPart, isPlusMode ? 1 - scaleVal : scaleVal);
    ProgressEndCheck(); // past the event: the rest of the list is left for the next phase
}

// Shared by both ways a rub stops: the child lets go, or the phase completes in the middle of a
// drag.
void DragLimitControl::endRub()
{
    if (cleanParticle)
        cleanParticle->object().setActive(false);
    withSound([](SettingsManager& s) { s.StopSounds(); });
    if (isResetPosition && drag_.item())
        drag_.item()->transform().setPosition(startPos);
    EyeOpen();
}

void DragLimitControl::EndDragObj()
{
    // A phase that completed mid-drag has already cleaned up and cleared isCleanStart, so the
    // release that follows does nothing unless ShowTool has armed the tool again.
    if (!isCleanStart)
        return;
    drag_.end(ui::currentPointer());
    endRub();
}

void DragLimitControl::ProgressEndCheck()
{
    if (scaleVal < kDone)
        return;
    endRub();
    drag_.end(ui::currentPointer());
    // Cleared so that calling this op again without new rubbing stops at the check above and
    // cannot finish a second phase.
    scaleVal = 0;
    // The phase ends at 98 %, so what is left of the layers is removed in one go.
    if (!isPlusMode)
        ExtensionMethods::setAlpha(dust, 0);
    withSound([](SettingsManager& s) { s.RevealSnd(); });
    if (loader)
        loader->setActive(false);
    if (bar)
        ExtensionMethods::SetScale(*bar, 0.01f, 1, 1);
    // Disarming has to come before GotoActivity: its event may call ShowTool, and switching the
    // drag off afterwards would undo that.
    ExtensionMethods::EnableDrag(object(), false);
    isCleanStart = false;
    GotoActivity();
}

void DragLimitControl::GotoActivity()
{
    // The count moves on first: a wired action that shows the tool again at once then starts the next
    // phase, not the one just finished.
    const int finished = activityCount++;
    const auto i = static_cast<std::size_t>(finished);
    // The count has moved on even when no event is wired, so the next ShowTool still gets the
    // following phase.
    if (finished >= 0 && i < activities.size())
        activities[i].invoke();
    else
        core::log(object().path(), ": no activity for phase ", finished);
}

void DragLimitControl::setSounds()
{
    const int n = soundIndex;
    withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
}

// Called for rubbed layers again and again during a drag; eyes already closed are skipped, so they
// are not told to close each time.
void DragLimitControl::EyeClose()
{
    for (const auto& e : eyes)
        if (e && !e->isEyeClose)
            e->CloseEye();
}

void DragLimitControl::EyeOpen()
{
    for (const auto& e : eyes)
        if (e && e->isEyeClose)
            e->OpenEye();
}

} // namespace kit::tools
