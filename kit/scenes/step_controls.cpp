/*
 * Runs the small steps that scenes wire together, each handing control on through a list of
 * actions. A click step counts taps and a move step waits for its glide, and both then invoke
 * OnComplete; an animation event runs the front action of NextStep. The grade step has no
 * follow-up: it reads the stored grade and dresses its object to match. Sounds go through
 * withSound, so these steps also work in a scene without a sound manager.
 */
#include "kit/scenes/step_controls.h"

#include "kit/scenes/flags.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

using services::common::ExtensionMethods;
using services::common::SettingsManager;

void MyClickControl::describe(reflect::Type<MyClickControl>& t)
{
    t.field("arrow", &MyClickControl::arrow)
        .field("doneBtn", &MyClickControl::doneBtn)
        .field("nextBtn", &MyClickControl::nextBtn)
        .field("moreBtn", &MyClickControl::moreBtn)
        .field("hAd", &MyClickControl::hAd)
        .field("defaultStart", &MyClickControl::defaultStart)
        .field("isClickable", &MyClickControl::isClickable)
        .field("sprs", &MyClickControl::sprs)
        .field("OnComplete", &MyClickControl::OnComplete)
        .op("StartClick", &MyClickControl::StartClick)
        .op("MyClick", &MyClickControl::MyClick)
        .op("LevelFinished1", &MyClickControl::LevelFinished1);
}

void MyClickControl::start()
{
    // Touch goes off before the defaultStart check, because StartClick turns it on again; in the
    // other order a step that starts by itself would never take a tap.
    ExtensionMethods::EnableDrag(object(), false);
    if (defaultStart)
        StartClick();
}

void MyClickControl::StartClick()
{
    object().setActive(true);
    if (defaultStart) {
        // The scale is read before the pop-up begins, so that the object grows to its own size and
        // not to a fixed one.
        const float s = object().transform().localScale().x;
        ExtensionMethods::popUp(object(), 0, s, 1);
    }
    ExtensionMethods::VisibleObj(object(), true);
    ExtensionMethods::EnableDrag(object(), true);
    if (arrow)
        ExtensionMethods::SetPositionAndVisible(*arrow, object(), true);
    isClickable = true;
    count = 0;
}

// Each tap shows the next picture, and the tap that shows the last one ends the step. With three
// pictures, taps 1 and 2 show sprs[0] and sprs[1]; tap 3 shows sprs[2], makes count 3 and
// completes. An empty list completes on the first tap, and an unset entry uses up a tap without
// changing the picture.
void MyClickControl::MyClick()
{
    if (!isClickable)
        return;
    if (doneBtn)
        doneBtn->setActive(true);
    withSound([](SettingsManager& s) { s.DropSnd(); });
    const auto i = static_cast<std::size_t>(count);
    if (i < sprs.size() && sprs[i])
        ExtensionMethods::ChangSprite(object(), sprs[i]);
    ++count;
    if (count >= static_cast<int>(sprs.size())) {
        if (arrow)
            arrow->setActive(false);
        // The step is closed and reset before OnComplete runs, so an action that calls StartClick
        // again finds a clean state and its restart is not undone afterwards.
        isClickable = false;
        count = 0;
        ExtensionMethods::EnableDrag(object(), false);
        OnComplete.invoke();
    }
}

// Shared by the click and move steps; each object may be null and is then skipped, while the
// finish sound is asked for either way.
void levelFinished(core::Object* nextBtn, core::Object* moreBtn, core::Object* hAd)
{
    if (nextBtn)
        nextBtn->setActive(true);
    withSound([](SettingsManager& s) { s.LevelFinishSnd(); });
    if (hAd)
        hAd->setActive(true);
    if (moreBtn)
        moreBtn->setActive(true);
}

void MyClickControl::LevelFinished1() { levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

void MyMoveControl::describe(reflect::Type<MyMoveControl>& t)
{
    t.field("startPos", &MyMoveControl::startPos)
        .field("endPos", &MyMoveControl::endPos)
        .field("time", &MyMoveControl::time)
        .field("defaultStart", &MyMoveControl::defaultStart)
        .field("nextBtn", &MyMoveControl::nextBtn)
        .field("moreBtn", &MyMoveControl::moreBtn)
        .field("doneBtn", &MyMoveControl::doneBtn)
        .field("hAd", &MyMoveControl::hAd)
        .field("OnComplete", &MyMoveControl::OnComplete)
        .op("StartMove", &MyMoveControl::StartMove)
        .op("Invoke", &MyMoveControl::Invoke)
        .op("LevelFinished1", &MyMoveControl::LevelFinished1);
}

void MyMoveControl::start()
{
    if (defaultStart)
        StartMove();
}

void MyMoveControl::StartMove()
{
    // Without both marks no glide starts, so OnComplete does not run from here and the chain waits
    // at this step.
    if (!startPos || !endPos) {
        core::log("MyMoveControl: ", object().path(), " needs startPos and endPos");
        return;
    }
    // The object and the op name go along so that the end of the glide can call Invoke, which
    // passes control to OnComplete.
    ExtensionMethods::moveTo(object(), *startPos, *endPos, time, object(), keys::kInvoke);
}

void MyMoveControl::Invoke()
{
    core::log(keys::kInvokeLog);
    OnComplete.invoke();
}

void MyMoveControl::LevelFinished1() { levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

void ObjAnimControl::describe(reflect::Type<ObjAnimControl>& t)
{
    t.field("NextStep", &ObjAnimControl::NextStep)
        .op("PlaySound", &ObjAnimControl::PlaySound)
        .op("GotoNextStep", &ObjAnimControl::GotoNextStep);
}

void ObjAnimControl::PlaySound(int n)
{
    withSound([n](SettingsManager& s) { s.PlayAtOnce(n); });
}

void ObjAnimControl::GotoNextStep()
{
    // Only the first wired action runs, through a temporary list; any further entries are ignored.
    // The check has to come first because front() on an empty vector is undefined.
    if (NextStep.list.empty())
        return;
    reflect::Actions first;
    first.list.push_back(NextStep.list.front());
    first.invoke();
}

void GradeControl::describe(reflect::Type<GradeControl>& t)
{
    t.field("mySprs", &GradeControl::mySprs)
        .field("myPoses", &GradeControl::myPoses)
        .field("isVisible", &GradeControl::isVisible)
        .field("isEnable", &GradeControl::isEnable)
        .field("myClrs", &GradeControl::myClrs)
        .field("objs", &GradeControl::objs)
        .op("InitSetup", &GradeControl::InitSetup);
}

void GradeControl::start() { InitSetup(); }

// The grade indexes every list, and a list too short for it leaves that trait as it is. The cast
// to an unsigned type would turn a negative grade into a huge index, which fails the same range
// checks.
void GradeControl::InitSetup()
{
    const auto g = static_cast<std::size_t>(storedGrade(keys::kFreshGrade));
    if (g < mySprs.size() && mySprs[g])
        ExtensionMethods::SetSprite(object(), mySprs[g], 100, true);
    if (g < myPoses.size() && myPoses[g])
        ExtensionMethods::SetPosition(object(), *myPoses[g]);
    if (g < isVisible.size())
        object().setActive(isVisible[g]);
    if (g < isEnable.size())
        ExtensionMethods::EnableDrag(object(), isEnable[g]);
    if (g < myClrs.size())
        ExtensionMethods::SetColor(object(), myClrs[g]);
    // The whole group goes off before one object comes on, so at most one shows. With two objects
    // and grade 3, none does.
    if (!objs.empty()) {
        ExtensionMethods::Active(objs, false);
        if (g < objs.size() && objs[g])
            objs[g]->setActive(true);
    }
}

} // namespace kit::scenes
