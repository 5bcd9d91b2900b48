/*
 * Implements tools that are dragged onto a target. DragToolCore holds the common flow: start
 * records the home place, ShowTool arms the tool through isDragStart, and EndDrag measures the
 * distance and calls onHit or onMiss. TargetDragTool completes a hit directly or after a flight,
 * AnimDragTool first shows its animation objects for fadeTime. Both finish through DoInvoke, often
 * called by its registered name once a move or delay is over. Derived start methods prepare their
 * own state and then call the base one.
 */
#include "kit/tools/drag_tool.h"

#include "kit/assembly/group_slots.h"
#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "kit/tools/keys.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/routine/invoke.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;
using tween::Ease;

// The ops under kStartTool and kDoInvoke use the same keys that the move effects and delayed calls
// receive, so both sides must keep matching names.
void DragToolCore::describe(reflect::Type<DragToolCore>& t)
{
    using T = DragToolCore;
    t.field("soundIndex", &T::soundIndex)
        .field("hitValue", &T::hitValue)
        .field("startRotateZ", &T::startRotateZ)
        .field("isLastHide", &T::isLastHide)
        .field("isFirstMove", &T::isFirstMove)
        .field("isLastMove", &T::isLastMove)
        .field("toolHit", &T::toolHit)
        .field("animator", &T::animator)
        .field("myPopup", &T::myPopup)
        .field("startPos", &T::startPos)
        .field("hand", &T::hand)
        .field("nextBtn", &T::nextBtn)
        .field("moreBtn", &T::moreBtn)
        .field("hAd", &T::hAd)
        .field("dragParent", &T::dragParent)
        .field("dragSpr", &T::dragSpr)
        .field("OnComplete", &T::OnComplete)
        .op(keys::kStartTool, &T::StartTool)
        .op("ShowTool", &T::ShowTool)
        .op("BeginDrag", &T::BeginDrag)
        .op("onDrag", &T::OnDragOp)
        .op("EndDrag", &T::EndDrag)
        .op(keys::kDoInvoke, &T::DoInvoke)
        .op("setSounds", &T::setSounds)
        .op("LevelFinished1", &T::LevelFinished1);
}

void DragToolCore::start()
{
    // The home place a missed tool returns to, read before the entrance move below can shift the
    // tool.
    Pos = object().transform().position();
    // A tool the scene showed before its first frame (activated and started by one wired action) stays
    // touchable.
    if (!isDragStart)
        ExtensionMethods::EnableDrag(object(), false);
    if (!defaultStart && !alwaysStarts())
        return;
    if (isFirstMove && startPos) {
        // The parent, when there is one, is moved in place of the tool and carries it along.
        core::Object& mover = object().parent() ? *object().parent() : object();
        ExtensionMethods::moveFromEffect(mover, *startPos, Ease::easeOutBack, 1, object(), keys::kStartTool);
    } else {
        StartTool();
    }
}

void DragToolCore::StartTool()
{
    // With a popup this call only opens it; the tool is not armed until something calls ShowTool.
    if (myPopup) {
        myPopup->setActive(true);
        return;
    }
    ShowTool();
}

void DragToolCore::ShowTool()
{
    object().setActive(true);
    if (popsOnShow()) {
        // A tool at scale 0.8 pops up to 0.8. One at scale 0 uses 1, as popping up to its own
        // scale would leave it invisible.
        const float s = object().transform().localScale().x;
        ExtensionMethods::popUp(object(), 0, s == 0 ? 1 : s, 1);
    }
    ExtensionMethods::VisibleObj(object(), true);
    ExtensionMethods::EnableDrag(object(), true);
    isDragStart = true;
    if (hand && target())
        ExtensionMethods::arrowhandAnim(*hand, object(), *target(), 1);
}

void DragToolCore::BeginDrag()
{
    if (!isDragStart || !drag_.begin(&object(), ui::currentPointer(), dragParent.get()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    // Comes after the drag is accepted, so a refused pointer does not change the tool's look.
    look_.take(object(), startRotateZ, dragSpr, animator.get());
}

void DragToolCore::OnDragOp()
{
    if (isDragStart)
        drag_.drag(ui::currentPointer());
}

void DragToolCore::onMiss() { look_.giveBack(object()); }

void DragToolCore::EndDrag()
{
    if (!isDragStart || !drag_.end(ui::currentPointer()))
        return;
    core::Object* hit = toolHit ? toolHit.get() : &object();
    core::Object* to = target();
    // Without a target the distance is set to hitValue, and since a hit must be strictly closer,
    // the drop counts as a miss. With hitValue 1, a distance of 0.99 hits and 1 misses.
    dist = to ? ExtensionMethods::getDistance(*hit, *to) : hitValue;
    // Parent and sibling place back first: a hit's fly-out starts from the tool's own place.
    const core::Vec3 droppedAt = object().transform().position();
    drag_.restore();
    look_.letGo(object(), restAngle(), animator.get());
    if (dist < hitValue) {
        // Restoring the parent can shift the tool, so a hit gets its drop position back before
        // onHit runs.
        object().transform().setPosition(droppedAt);
        onHit();
    } else {
        onMiss();
        object().transform().setPosition(Pos);
    }
}

void DragToolCore::flyOut(const char* op)
{
    if (!startPos) {
        // With nowhere to fly to, the op is still called, so the step completes either way.
        routine::invoke(*this, op, 0);
        return;
    }
    core::Object& mover = object().parent() ? *object().parent() : object();
    ExtensionMethods::moveToEffect(mover, mover, *startPos, Ease::easeInBack, 1, object(), op);
}

void DragToolCore::DoInvoke() { onInvoke(); }

void DragToolCore::setSounds()
{
    const int n = soundIndex;
    withSound([n](SettingsManager& s) { s.PlayAtOnce(n); });
}

void DragToolCore::LevelFinished1() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

void TargetDragTool::describe(reflect::Type<TargetDragTool>& t)
{
    using T = TargetDragTool;
    // defaultStart is inherited, so its member pointer has the base class's type; the cast turns
    // it into one of this class for registration.
    t.base<DragToolCore>()
        .field("defaultStart", static_cast<bool T::*>(&T::defaultStart))
        .field("isDrop", &T::isDrop)
        .field("endObj", &T::endObj)
        .field("rewP", &T::rewP)
        .op("CommonStep", &T::CommonStep)
        .op("PlayReveal", &T::PlayReveal);
}

void TargetDragTool::start()
{
    // Read before any drag can turn the tool to startRotateZ.
    restAngle_ = object().transform().eulerAngles().z;
    DragToolCore::start();
}

void TargetDragTool::onHit()
{
    // A single_ tool is only made invisible and stays active; CommonStep decides when to
    // deactivate it.
    if (single_)
        ExtensionMethods::VisibleObj(object(), false);
    else
        object().setActive(false);
    if (endObj)
        endObj->setActive(true);
    CommonStep();
    if (isDrop)
        withSound([](SettingsManager& s) { s.DropSnd(); });
    else
        PlayReveal(endObj.get());
}

// Each path reaches DoInvoke once: directly, or through the move when the tool flies off, which is
// why those branches return. When single_ is off, isLastMove counts only together with isLastHide.
void TargetDragTool::CommonStep()
{
    withSound([](SettingsManager& s) { s.DropSnd(); });
    ExtensionMethods::EnableDrag(object(), false);
    if (single_) {
        if (isLastMove) {
            flyOut(keys::kDoInvoke);
            return;
        }
        object().setActive(false);
        DoInvoke();
        return;
    }
    if (isLastHide) {
        if (isLastMove) {
            // onHit has switched the tool off, so it must be active again to be seen flying.
            object().setActive(true);
            if (object().parent())
                ExtensionMethods::SetPosition(object(), *object().parent());
            ExtensionMethods::moveToEffect(object(), object(), *startPos, Ease::easeInBack, 1, object(),
                                           keys::kDoInvoke);
            return;
        }
        object().setActive(false);
    }
    DoInvoke();
}

// The order matters if OnComplete shows the tool again: normally the hiding is already done and
// the tool stays visible, but with single_ and isLastHide it is hidden afterwards.
void TargetDragTool::onInvoke()
{
    if (!single_ && isLastHide)
        object().setActive(false);
    OnComplete.invoke();
    if (single_ && isLastHide)
        object().setActive(false);
}

void TargetDragTool::PlayReveal(core::Object* obj)
{
    withSound([](SettingsManager& s) { s.RevealSnd(); });
    if (rewP && obj) {
        ExtensionMethods::SetPosition(rewP->object(), *obj);
        rewP->play();
    }
}

void AnimDragTool::describe(reflect::Type<AnimDragTool>& t)
{
    using T = AnimDragTool;
    t.base<DragToolCore>()
        .field("endHit", &T::endHit)
        .field("fadeTime", &T::fadeTime)
        .field("finalSpr", &T::finalSpr)
        .field("animObjs", &T::animObjs)
        .op(keys::kStopAnimation, &T::StopAnimation);
}

void AnimDragTool::start()
{
    // The fallback target is set before the base start, which may arm the tool straight away.
    if (!endHit && !animObjs.empty())
        endHit = animObjs[0];
    ExtensionMethods::Active(animObjs, false);
    DragToolCore::start();
}

void AnimDragTool::hitSound()
{
    // A hit with a duration gets the particle sound, which StopAnimation cuts off after fadeTime;
    // without one, a drop sound is enough.
    if (fadeTime != 0) {
        const int n = soundIndex;
        withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
    } else {
        withSound([](SettingsManager& s) { s.DropSnd(); });
    }
}

void AnimDragTool::onHit()
{
    object().setActive(false);
    if (!animObjs.empty()) {
        ExtensionMethods::Active(animObjs, true);
        hitSound();
    }
    onMixHit();
    routine::invoke(*this, keys::kStopAnimation, fadeTime);
    // The tool goes home while hidden, so if StopAnimation shows it again with finalSpr it stands
    // at its starting place.
    object().transform().setPosition(Pos);
}

void AnimDragTool::StopAnimation()
{
    ExtensionMethods::Active(animObjs, false);
    withSound([](SettingsManager& s) { s.StopSounds(); });
    ExtensionMethods::EnableDrag(object(), false);
    if (isLastHide) {
        if (isLastMove) {
            object().setActive(false);
            flyOut(keys::kDoInvoke);
            // The flight calls DoInvoke itself; going on would complete the step twice.
            return;
        }
        object().setActive(false);
    } else if (finalSpr) {
        // The picture is changed before the tool reappears. With neither isLastHide nor finalSpr
        // the tool stays inactive, as onHit left it.
        kit::assembly::showPicture(object(), finalSpr);
        object().setActive(true);
    }
    DoInvoke();
}

} // namespace kit::tools
