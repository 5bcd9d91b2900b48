/*
 * Runs an activity scene step by step: it shows the pop-up and background of the stored grade,
 * points the arrow at the current object, and plays the win effects after the last step. stepCount
 * chooses the object and pop-up, while activityCount walks separately through the wired
 * activities. A chained move or pop calls GotoActivity when it ends, so a sequence carries itself
 * forward. Dragging holds one object's state from BeginDrag to EndDrag, and the ways out go
 * through LoadScene.
 */
#include "kit/scenes/scene_activity.h"

#include "kit/scenes/flags.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "services/ads/family_rules.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

using services::common::ExtensionMethods;
using services::common::SettingsManager;

void SceneActivity::describe(reflect::Type<SceneActivity>& t)
{
    // The drag operations are registered twice under one name, without and with the dragged
    // object. FillUpdate, FillUpdate1, LoadHome and GotoActivity are called by tweens through the
    // names in keys.h, so both places must agree.
    t.field("hitValue", &SceneActivity::hitValue)
        .field("moveTime", &SceneActivity::moveTime)
        .field("nextBtn", &SceneActivity::nextBtn)
        .field("arrow", &SceneActivity::arrow)
        .field("hand", &SceneActivity::hand)
        .field("winParticle", &SceneActivity::winParticle)
        .field("dragEndObj", &SceneActivity::dragEndObj)
        .field("startPos", &SceneActivity::startPos)
        .field("bg", &SceneActivity::bg)
        .field("dragParent", &SceneActivity::dragParent)
        .field("isFinalLevel", &SceneActivity::isFinalLevel)
        .field("objs", &SceneActivity::objs)
        .field("popups", &SceneActivity::popups)
        .field("Doors", &SceneActivity::Doors)
        .field("bgSprs", &SceneActivity::bgSprs)
        .field("activities", &SceneActivity::activities)
        .op("GotoNextstep", &SceneActivity::GotoNextstep)
        .op("ShowPopup", &SceneActivity::ShowPopup)
        .op("BeginDrag", &SceneActivity::BeginDrag)
        .op("onDrag", &SceneActivity::OnDragMove)
        .op("onDrag", &SceneActivity::OnDragMoveOf)
        .op("EndDrag", &SceneActivity::EndDrag)
        .op("EndDrag", &SceneActivity::EndDragOf)
        .op("MoveObj", &SceneActivity::MoveObj)
        .op("MoveObjWithFun", &SceneActivity::MoveObjWithFun)
        .op("MoveToObj", &SceneActivity::MoveToObj)
        .op("MoveToObjWithFun", &SceneActivity::MoveToObjWithFun)
        .op("ShowObj", &SceneActivity::ShowObj)
        .op("ShowObjWithFun", &SceneActivity::ShowObjWithFun)
        .op("HideObj", &SceneActivity::HideObj)
        .op("HideObjWithFun", &SceneActivity::HideObjWithFun)
        .op("GotoActivity", &SceneActivity::GotoActivity)
        .op("PlayParticleSound", &SceneActivity::PlayParticleSound)
        .op("StopSounds", &SceneActivity::StopSounds)
        .op("opendoor", &SceneActivity::opendoor)
        .op("FillUpdate", &SceneActivity::FillUpdate)
        .op("FillUpdate1", &SceneActivity::FillUpdate1)
        .op("LoadHome", &SceneActivity::LoadHome)
        .op("LoadScene", &SceneActivity::LoadScene)
        .op("LevelDone", &SceneActivity::LevelDone);
}

void SceneActivity::start()
{
    stepCount = 0;
    enableStep();
    if (!popups.empty()) {
        // Hides the whole list first, so that the grade's own pop-up is the one left showing.
        ExtensionMethods::Active(popups, false);
        // One grade default for a fresh store: the start pop-up agrees with the background and the flags.
        const auto g = static_cast<std::size_t>(storedGrade(keys::kFreshGrade));
        if (g < popups.size() && popups[g])
            popups[g]->setActive(true);
        else
            core::log("SceneActivity: ", object().path(), " has no start pop-up for grade ", g);
    }
    if (bg) {
        const auto g = static_cast<std::size_t>(storedGrade(keys::kFreshGrade));
        if (g < bgSprs.size() && bgSprs[g])
            ExtensionMethods::SetSprite(*bg, bgSprs[g], 100, true);
        else
            core::log("SceneActivity: ", object().path(), " has no background sprite for grade ", g);
    }
}

void SceneActivity::enableStep()
{
    if (objs.empty())
        return;
    // Turns dragging off for the whole list, the current object included; the arrow then marks
    // whose turn it is.
    ExtensionMethods::EnableDrag(objs, false);
    const auto i = static_cast<std::size_t>(stepCount);
    if (i < objs.size() && objs[i] && arrow)
        ExtensionMethods::SetPositionAndVisible(*arrow, *objs[i], true);
}

void SceneActivity::GotoNextstep()
{
    // With 3 objects, the first two calls move to steps 1 and 2 and the third finishes the level.
    // Without objects the first call finishes it.
    ++stepCount;
    if (stepCount < static_cast<int>(objs.size()))
        enableStep();
    else
        finishLevel();
}

void SceneActivity::finishLevel()
{
    services::notePlayed(); // from now on a scene hand-over may show its big advert
    if (winParticle)
        winParticle->setActive(true);
    if (isFinalLevel) {
        // A grade outside 0..3 records nothing (finishGrade refuses it).
        finishGrade(prefs::store().getInt(keys::kGrade, keys::kFreshGrade));
    }
    if (nextBtn)
        nextBtn->setActive(true);
    withSound([](SettingsManager& s) { s.LevelFinishSnd(); });
}

void SceneActivity::ShowPopup()
{
    withSound([](SettingsManager& s) { s.BtnClickSnd(); });
    if (arrow)
        arrow->setActive(false);
    // The objects take no drags while the pop-up is open.
    ExtensionMethods::EnableDrag(objs, false);
    // Here the pop-up is chosen by step, while start() picks from the same list by grade.
    const auto i = static_cast<std::size_t>(stepCount);
    if (i < popups.size() && popups[i])
        popups[i]->setActive(true);
    else
        core::log("SceneActivity: ", object().path(), " has no pop-up for step ", stepCount);
}

void SceneActivity::BeginDrag(core::Object* obj)
{
    if (!obj)
        return;
    if (curObj && curObj.get() != obj)
        return; // one drag at a time: a second finger does not take over
    curObj = obj;
    curHitObj = obj;
    // EndDrag puts the object back here wherever it is let go.
    Pos = obj->transform().position();
    if (hand)
        ExtensionMethods::HideHand(*hand);
    ExtensionMethods::SetRotation(*obj, 0, 0, 0);
    if (dragParent) {
        // The place among the siblings and the parent must be read before setParent changes them;
        // EndDrag restores both.
        childIndex = obj->siblingIndex();
        tempParent = obj->parent();
        obj->setParent(dragParent.get(), true);
    }
}

void SceneActivity::OnDragMove()
{
    if (curObj)
        ExtensionMethods::getMousePosition(*curObj);
}

void SceneActivity::OnDragMoveOf(core::Object* obj)
{
    // Moves of an object other than the one held, such as one under a second finger, are ignored.
    if (curObj && curObj.get() == obj)
        OnDragMove();
}

void SceneActivity::EndDragOf(core::Object* obj)
{
    if (curObj && curObj.get() == obj)
        EndDrag();
}

void SceneActivity::EndDrag()
{
    core::Object* obj = curObj.get();
    if (!obj)
        return;
    // Measured before the object goes back to Pos; afterwards the distance would be that of its
    // starting place.
    if (curHitObj && dragEndObj) {
        dist = ExtensionMethods::getDistance(*curHitObj, *dragEndObj);
        // The distance must be strictly less than hitValue: with a hitValue of 1, 0.9 is a hit and
        // 1 is not.
        if (dist < hitValue) {
            withSound([](SettingsManager& s) { s.DropSnd(); });
            obj->setActive(false);
        }
    }
    if (dragParent) {
        // The parent comes first, because the sibling index counts among that parent's children.
        obj->setParent(tempParent.get(), true);
        obj->setSiblingIndex(childIndex);
    }
    // This also follows a hit, so the hidden object is already back in place if it is shown again.
    obj->transform().setPosition(Pos);
    ExtensionMethods::SetRotation(*obj, 0, 0, 0);
    // Clearing curObj is what lets BeginDrag accept a different object.
    curObj = nullptr;
    curHitObj = nullptr;
}

// The flag to chooses between moving to startPos and coming in from it; chain asks the tween to
// call GotoActivity on this component's object at the end. Without an object or startPos no tween
// starts, so no GotoActivity follows either.
void SceneActivity::move(core::Object* obj, bool to, bool chain)
{
    if (!obj || !startPos)
        return;
    if (to) {
        if (chain)
            ExtensionMethods::moveToEffect(*obj, *obj, *startPos, tween::Ease::easeInBack, moveTime, object(),
                                           keys::kGotoActivity);
        else
            ExtensionMethods::moveToEffect(*obj, *obj, *startPos, tween::Ease::easeInBack, moveTime);
    } else if (chain) {
        ExtensionMethods::moveFromEffect(*obj, *startPos, tween::Ease::easeOutCirc, moveTime, object(),
                                         keys::kGotoActivity);
    } else {
        ExtensionMethods::moveFromEffect(*obj, *startPos, tween::Ease::easeOutCirc, moveTime);
    }
}

// Returns the scale the object had when it was first popped. A hide shrinks it to 0, so reading
// the scale afresh at the next show would grow it from 0 to 0. Only x is read, because popUp takes
// one number for the whole object.
float SceneActivity::ownScale(core::Object& obj)
{
    for (auto& [o, s] : scales_)
        if (o.get() == &obj)
            return s;
    const float s = obj.transform().localScale().x;
    scales_.emplace_back(&obj, s);
    return s;
}

void SceneActivity::pop(core::Object* obj, bool show, bool chain)
{
    if (!obj)
        return;
    const float scale = ownScale(*obj);
    if (show)
        obj->setActive(true);
    // An object whose own scale is 0.8 grows from 0 to 0.8 on show and shrinks from 0.8 to 0 on
    // hide.
    const float from = show ? 0.0f : scale;
    const float to = show ? scale : 0.0f;
    if (chain)
        ExtensionMethods::popUp(*obj, from, to, 1, object(), keys::kGotoActivity);
    else
        ExtensionMethods::popUp(*obj, from, to, 1);
}

// These operations differ only in the flags they pass; the WithFun forms chain to GotoActivity.
void SceneActivity::MoveObj(core::Object* obj) { move(obj, false, false); }
void SceneActivity::MoveObjWithFun(core::Object* obj) { move(obj, false, true); }
void SceneActivity::MoveToObj(core::Object* obj) { move(obj, true, false); }
void SceneActivity::MoveToObjWithFun(core::Object* obj) { move(obj, true, true); }
void SceneActivity::ShowObj(core::Object* obj) { pop(obj, true, false); }
void SceneActivity::ShowObjWithFun(core::Object* obj) { pop(obj, true, true); }
void SceneActivity::HideObj(core::Object* obj) { pop(obj, false, false); }
void SceneActivity::HideObjWithFun(core::Object* obj) { pop(obj, false, true); }

void SceneActivity::GotoActivity()
{
    const auto i = static_cast<std::size_t>(activityCount);
    if (i < activities.list.size()) {
        // The entry is copied into a list of its own so that invoke() runs this one activity and
        // not the whole list.
        reflect::Actions one;
        one.list.push_back(activities.list[i]);
        one.invoke();
    } else {
        core::log("SceneActivity: ", object().path(), " has no activity ", activityCount, " (", activities.list.size(),
                  " wired)");
    }
    // Advanced only after the entry has run, so an activity must not call GotoActivity directly:
    // it would find the old count and run itself again. A call from a tween's end comes later and
    // gets the next entry.
    ++activityCount;
}

void SceneActivity::PlayParticleSound(int n)
{
    withSound([n](SettingsManager& s) { s.PlayParticleSnd(n); });
}

void SceneActivity::StopSounds()
{
    withSound([](SettingsManager& s) { s.StopSounds(); });
}

void SceneActivity::opendoor()
{
    // LoadHome normally follows from the second door's tween; without both doors it is called
    // directly, so the player still gets home.
    if (Doors.size() < 2 || !Doors[0] || !Doors[1]) {
        core::log("SceneActivity: ", object().path(), " needs two doors; going home");
        LoadHome();
        return;
    }
    withSound([](SettingsManager& s) { s.PlayAtOnce(1); });
    // Both doors go from 1 to 0 in one second. Only the second carries the completion call, so
    // home is loaded once.
    tween::value(*Doors[0], 1, 0, 1).ease(tween::Ease::linear).onUpdate(keys::kFillUpdate, object());
    tween::value(*Doors[1], 1, 0, 1)
        .ease(tween::Ease::linear)
        .onUpdate(keys::kFillUpdate1, object())
        .onComplete(keys::kLoadHome, object());
}

// An unset or absent door is skipped, so a late tween update does no harm.
void SceneActivity::fill(std::size_t door, float val)
{
    if (door < Doors.size() && Doors[door])
        ExtensionMethods::FillValue(*Doors[door], val);
}

// The tween passes only a value, not which door it is for, so each door needs an operation of its
// own.
void SceneActivity::FillUpdate(float val) { fill(0, val); }
void SceneActivity::FillUpdate1(float val) { fill(1, val); }

void SceneActivity::LoadHome()
{
    StopSounds();
    LoadScene(keys::kHomeTitleScene);
}

void SceneActivity::LoadScene(const std::string& name)
{
    withSound([](SettingsManager& s) {
        // Sounds stop before the click is played; the other way round, the click would be cut off
        // too.
        s.StopSounds();
        s.BtnClickSnd();
    });
    leaveFor(name);
}

} // namespace kit::scenes
