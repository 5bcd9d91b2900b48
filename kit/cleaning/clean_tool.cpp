/*
 * Turns drag callbacks into cleaning progress and, once scaleVal reaches kLoadingEnd, into
 * completion. StartCleanTool leads to ShowTool, which sets isCleanStart; BeginDrag then sets
 * held_, and the rubbing and zoom handlers test both flags before they act. Rubbing, loosening and
 * zooming feed setProgress and then ProgressEndCheck, which puts the tool away, clears
 * isCleanStart and goes on to DoInvoke. A shampoo bottle passes DoInvoke twice: the first pass
 * opens the finger stage, the second leads to OnComplete. The two subclasses at the end supply the
 * hooks for rotation, showing and finishing.
 */
#include "kit/cleaning/clean_tool.h"

#include <algorithm>

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/keys.h"
#include "kit/cleaning/squirt.h"
#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"
#include "services/common/vibration.h"

namespace kit::cleaning {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;
using services::common::Vibration;

namespace {
constexpr float kDwellSlack = 1e-4f; // ten steps of 0.1 reach a dwell of 1 despite rounding
}

// The strings are the lookup names, and they can differ from the members: onDragTool is published
// as onDrag. A renamed member keeps its callers by name only while its string stays the same.
void CleanTool::describe(reflect::Type<CleanTool>& t)
{
    t.field("cleanId", &CleanTool::cleanId)
        .field("isRigBodyMode", &CleanTool::isRigBodyMode)
        .field("isPlusMode", &CleanTool::isPlusMode)
        .field("dust", &CleanTool::dust)
        .field("dust1", &CleanTool::dust1)
        .field("hitValue", &CleanTool::hitValue)
        .field("fadeValue", &CleanTool::fadeValue)
        .field("toolHit", &CleanTool::toolHit)
        .field("loader", &CleanTool::loader)
        .field("bar", &CleanTool::bar)
        .field("hand", &CleanTool::hand)
        .field("arrow", &CleanTool::arrow)
        .field("startPos", &CleanTool::startPos)
        .field("defaultStart", &CleanTool::defaultStart)
        .field("isFirstMove", &CleanTool::isFirstMove)
        .field("isLastHide", &CleanTool::isLastHide)
        .field("isLastMove", &CleanTool::isLastMove)
        .field("myPopup", &CleanTool::myPopup)
        .field("dragSpr", &CleanTool::dragSpr)
        .field("animator", &CleanTool::animator)
        .field("dragParent", &CleanTool::dragParent)
        .field("cleanParticle", &CleanTool::cleanParticle)
        .field("particleEmitRate", &CleanTool::particleEmitRate)
        .field("isParticleOnType", &CleanTool::isParticleOnType)
        .field("soundIndex", &CleanTool::soundIndex)
        .field("isVibrate", &CleanTool::isVibrate)
        .field("myPart", &CleanTool::myPart)
        .field("eyes", &CleanTool::eyes)
        .field("dreamCtrl", &CleanTool::dreamCtrl)
        .field("rewP", &CleanTool::rewP)
        .field("shamppastParent", &CleanTool::shamppastParent)
        .field("bloodParent", &CleanTool::bloodParent)
        .field("animShamp", &CleanTool::animShamp)
        .field("runObj", &CleanTool::runObj)
        .field("OnComplete", &CleanTool::OnComplete)
        .field("nextBtn", &CleanTool::nextBtn)
        .field("moreBtn", &CleanTool::moreBtn)
        .field("hAd", &CleanTool::hAd)
        .op("StartCleanTool", &CleanTool::StartCleanTool)
        .op("BeginDrag", &CleanTool::BeginDrag)
        .op("onDrag", &CleanTool::onDragTool)
        .op("EndDrag", &CleanTool::EndDrag)
        .op("EndDragZoom", &CleanTool::EndDragZoom)
        .op("BeginDragShamp", &CleanTool::BeginDragShamp)
        .op("onDragShamp", &CleanTool::onDragShamp)
        .op("EndDragShamp", &CleanTool::EndDragShamp)
        .op("BeginDragfinger", &CleanTool::BeginDragfinger)
        .op("onDragFinger", &CleanTool::onDragFinger)
        .op("EndDragFinger", &CleanTool::EndDragFinger)
        .op("LevelFinished1", &CleanTool::LevelFinished1)
        .op("DoInvoke1", &CleanTool::DoInvoke1);
}

void CleanTool::start()
{
    // The pieces are prepared even when defaultStart is off, so a later StartCleanTool finds the
    // bodies switched off and the dwell counters at zero.
    if (isRigBodyMode) {
        dustRigs.clear();
        for (std::size_t i = 0; i < dust.size(); ++i) {
            physics::Rigidbody2D* body = dust[i] ? dust[i]->getComponent<physics::Rigidbody2D>() : nullptr;
            if (!body)
                core::log("CleanTool: ", object().path(), " piece ", i,
                          " has no 2D physics body; it is hidden when it comes loose");
            else
                body->setEnabled(false); // a piece hangs on until it is knocked loose
            // A null is stored for a piece without a body, which keeps dustRigs, dustHitTimes and
            // dust on the same index.
            dustRigs.emplace_back(body);
        }
        dustHitTimes.assign(dust.size(), 0);
    }
    if (!defaultStart)
        return;
    // With an entrance move StartCleanTool is handed over as a key and not called here, so the
    // tool is not yet open for dragging when start returns.
    if (isFirstMove && startPos && object().parent())
        ExtensionMethods::moveFromEffect(*object().parent(), *startPos, tween::Ease::easeOutBack, 1, object(),
                                         keys::kStartCleanTool);
    else
        StartCleanTool();
}

// A tool disabled in mid-drag may get no release, and the vibration asked for in setSounds is ten
// seconds long, so it is cut here.
void CleanTool::onDisable() { stopVibrating(); }

void CleanTool::StartCleanTool()
{
    if (myPopup) {
        myPopup->setActive(true);
        return;
    }
    ShowTool();
}

// Opens the tool for dragging and rebuilds the paste and spot lists from the children their
// parents have at this moment. Progress and cleanId are left as they are.
void CleanTool::ShowTool()
{
    object().setActive(true);
    ExtensionMethods::VisibleObj(object(), true);
    isCleanStart = true;
    endObj = nullptr;
    shampPastes.clear();
    bloods.clear();
    if (shamppastParent) {
        shampPastes.resize(static_cast<std::size_t>(shamppastParent->childCount()));
        ExtensionMethods::getObjectsFromGroup(shampPastes, *shamppastParent);
    }
    if (bloodParent) {
        bloods.resize(static_cast<std::size_t>(bloodParent->childCount()));
        ExtensionMethods::getObjectsFromGroup(bloods, *bloodParent);
    }
    // endObj is where the hint hand points and, for the setup twin, where the bottle has to be
    // dropped. Dirt goes before paste: with both lists filled it is dust[0].
    if (!dust.empty())
        endObj = dust[0];
    else if (!shampPastes.empty())
        endObj = shampPastes[0];
    if (bloods.size() < shampPastes.size())
        core::log("CleanTool: ", object().path(), " has ", shampPastes.size(), " pastes but ", bloods.size(),
                  " spots under them; pastes without one fade alone");
    if (endObj && hand) {
        hand->setActive(true);
        ExtensionMethods::arrowhandAnim(*hand, object(), *endObj, 1);
    }
    onShown();
}

void CleanTool::setSounds()
{
    withSound([this](SettingsManager& s) { s.PlayParticleSnd(soundIndex); });
    if (isVibrate) {
        Vibration::Vibrate(kVibrateMs);
        vibrating_ = true;
    }
}

// The flag limits Cancel to a vibration this tool asked for, so disabling an idle tool does not
// cut off one begun elsewhere.
void CleanTool::stopVibrating()
{
    if (vibrating_) {
        Vibration::Cancel();
        vibrating_ = false;
    }
}

void CleanTool::BeginDrag()
{
    if (!isCleanStart || fingerOpen_)
        return;
    // Refused (another finger holds the tool): nothing is opened, shown or started.
    if (!drag_.begin(&object(), ui::currentPointer(), dragParent.get()))
        return;
    // Set only after drag_ has accepted the pointer; the later handlers rely on it to ignore a
    // drag that was refused.
    held_ = true;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    if (arrow && isSetup())
        arrow->setActive(false);
    curObj = &object();
    showProgress(loader.get(), bar.get(), scaleVal);
    setSounds();
    turnForDrag();
    showHeld(object(), look(), mySpr);
    // onDragTool measures from toolHit when there is one, so the working point can lie away from
    // the tool's own origin.
    curHitObj = toolHit ? toolHit.get() : &object();
}

HeldLook CleanTool::look() const { return {cleanParticle.get(), dragSpr, animator.get()}; }

// The clamp matters where progress is added up, as in the zoom, since three steps of 1/3 may round
// to slightly over 1. The loader is passed as null because BeginDrag has already dealt with it.
void CleanTool::setProgress(float p)
{
    scaleVal = std::clamp(p, 0.0f, 1.0f);
    showProgress(nullptr, bar.get(), scaleVal);
}

void CleanTool::onDragTool()
{
    // drag_.drag has to run before the zoom exit below: the zoom tool must still follow the
    // pointer although it does not rub.
    if (!isCleanStart || !held_ || !drag_.drag(ui::currentPointer()) || !curHitObj)
        return;
    if (cleanId == 5)
        return; // the zoom tool is dropped on its spots, it does not rub them
    const core::Vec2 hit = curHitObj->transform().position().xy();
    const float n = static_cast<float>(dust.size());
    if (isRigBodyMode) {
        // isCleanStart is tested on each round because the piece that fills the bar runs
        // ProgressEndCheck inside this loop, and the pieces after it must then be left alone.
        for (std::size_t i = 0; i < dust.size() && isCleanStart; ++i) {
            core::Object* piece = dust[i].get();
            physics::Rigidbody2D* body = i < dustRigs.size() ? dustRigs[i].get() : nullptr;
            // An enabled body marks a loose piece. Without a body the dwell counter does, since it
            // is pushed above kRigBodyHitTime when the piece comes loose.
            const bool loose = body ? body->enabled() : (i < dustHitTimes.size() && dustHitTimes[i] > kRigBodyHitTime);
            if (!piece || loose || i >= dustHitTimes.size() ||
                core::distance(piece->transform().position().xy(), hit) >= hitValue)
                continue;
            // A piece gathers its dwell first and falls on the next event in reach. With fadeValue
            // 0.1, ten events bring it to about 1.0 and leave through this branch; the eleventh
            // gets past it and frees the piece. Dwell is kept when the tool moves away or is
            // released.
            if (dustHitTimes[i] < kRigBodyHitTime - kDwellSlack) {
                dustHitTimes[i] += fadeValue;
                continue;
            }
            dustHitTimes[i] = kRigBodyHitTime + 1; // loose: it does not count twice
            if (body)
                body->setEnabled(true);
            dustRigCount += 1;
            // Progress counts fallen pieces, not dwell: with 10 pieces the bar stands still until
            // one falls and then moves by 0.1.
            setProgress(dustRigCount / n);
            DestroyRigObj(i);
            ProgressEndCheck();
        }
        return;
    }
    auto act = [this](std::size_t) {
        if (cleanParticle && !isParticleOnType)
            cleanParticle->emit(particleEmitRate);
        EyeClose();
    };
    const RubRule rule{&dust, isPlusMode, hitValue, fadeValue, &dust1, isPlusMode ? -fadeValue : fadeValue};
    const RubResult r = rub(rule, hit, act);
    if (r.changed) {
        setProgress(r.progress);
        // myPart takes the progress as its alpha: 0.3 gives 0.3, but 0.7 for the setup twin in
        // plus mode, where it fades out while the new picture appears.
        if (myPart)
            setAlphaOf(*myPart, isPlusMode && isSetup() ? 1 - r.progress : r.progress);
    }
    // Handled apart from changed, and scaleVal is assigned again, so that ProgressEndCheck tests
    // this event's value even if no item changed.
    if (r.done) {
        scaleVal = r.progress;
        ProgressEndCheck();
    }
}

// Gives a loose piece one second to fall before it is hidden. The index is checked after the wait
// because dust may have changed in the meantime.
routine::Routine CleanTool::DestroyRigObj(std::size_t n)
{
    co_await routine::seconds(1);
    if (n < dust.size() && dust[n])
        dust[n]->setActive(false);
}

// Called from rub events, so eyes that are already closed are passed over. endDragNow opens them
// again.
void CleanTool::EyeClose()
{
    for (auto& e : eyes)
        if (e && !e->isEyeClose)
            e->CloseEye();
}

void CleanTool::EyeOpen()
{
    for (auto& e : eyes)
        if (e && e->isEyeClose)
            e->OpenEye();
}

void CleanTool::EndDrag()
{
    if (!isCleanStart || !held_ || !drag_.end(ui::currentPointer()))
        return;
    endDragNow();
}

// Shared by the normal release and by ProgressEndCheck, which can run in the middle of a drag.
// Clearing held_ makes a second call return at once, as happens after the zoom drop that finds the
// last spot.
void CleanTool::endDragNow()
{
    if (!held_)
        return;
    held_ = false;
    showPutAway(&object(), look(), mySpr);
    stopVibrating();
    EyeOpen();
    withSound([](SettingsManager& s) { s.StopSounds(); });
    drag_.restore(); // its own parent, place among its siblings and position
    turnBack();
}

void CleanTool::EndDragZoom()
{
    if (!isCleanStart || !held_ || !drag_.end(ui::currentPointer()))
        return;
    const float n = static_cast<float>(dust.size());
    // Distances are taken from the tool itself, so it must still lie where it was dropped. Finding
    // the last spot sends it home through ProgressEndCheck, and the isCleanStart test then ends
    // the loop.
    for (std::size_t i = 0; i < dust.size() && isCleanStart; ++i) {
        core::Object* spot = dust[i].get();
        // A found spot is inactive from then on, so a second drop on it counts for nothing.
        if (!spot || !spot->activeInHierarchy() || ExtensionMethods::getDistance(object(), *spot) >= hitValue)
            continue;
        spot->setActive(false);
        if (rewP) {
            rewP->object().transform().setPosition(spot->transform().position());
            rewP->play();
        }
        withSound([](SettingsManager& s) { s.RevealSnd(); });
        showProgress(loader.get(), nullptr, 0);
        // Each spot adds an equal share: with three spots scaleVal goes to 1/3, 2/3 and 1.
        setProgress(scaleVal + 1 / n);
        ProgressEndCheck();
    }
    endDragNow();
}

void CleanTool::ProgressEndCheck()
{
    if (scaleVal < kLoadingEnd || !isCleanStart)
        return;
    // The tool is put away before onDone, so the end picture is set after showPutAway has dealt
    // with the sprite and is not replaced by it.
    endDragNow();
    scaleVal = 0;
    ++curStep;
    // Reaching the threshold does not prove that each item is at zero, so what is left of the dirt
    // is wiped here. Plus mode is spared because its items are meant to stay visible.
    if (!isPlusMode)
        for (auto& d : dust)
            if (d)
                setAlphaOf(*d, 0);
    // Loose pieces go now: their one-second hide dies with the tool when it is put away.
    if (isRigBodyMode)
        for (auto& d : dust)
            if (d)
                d->setActive(false);
    if (curObj)
        onDone();
    if (dreamCtrl)
        dreamCtrl->ShowDream();
    resetProgress(loader.get(), bar.get());
    if (curObj)
        ExtensionMethods::EnableDrag(*curObj, false);
    // Both flags fall before DoInvoke, so a listener of OnComplete finds the tool closed, and a
    // finger stage opened by DoInvoke is not shut again.
    isCleanStart = false;
    fingerOpen_ = false;
    DoInvoke();
}

core::Object* CleanTool::shampooTarget() const { return isSetup() ? endObj.get() : shamppastParent.get(); }

void CleanTool::DoInvoke()
{
    // The squirt does not finish a bottle. cleanId goes from 1 to 2, so the next pass, after the
    // finger rub, skips this branch and completes the tool.
    if (cleanId == 1) {
        cleanId = 2;
        if (arrow && !shampPastes.empty() && shampPastes[0])
            ExtensionMethods::SetPositionAndVisible(*arrow, *shampPastes[0], true);
        if (shamppastParent)
            ExtensionMethods::EnableDrag(*shamppastParent, true);
        if (!isSetup())
            ExtensionMethods::EnableDrag(object(), false);
        fingerOpen_ = true;
        return;
    }
    ExtensionMethods::EnableDrag(object(), false);
    // With an exit move DoInvoke1 is passed on as a key; the return keeps OnComplete from being
    // raised here as well.
    if (isLastHide && isLastMove && startPos && object().parent()) {
        ExtensionMethods::moveToEffect(*object().parent(), *object().parent(), *startPos, tween::Ease::easeInBack, 1,
                                       object(), keys::kDoInvoke1);
        return;
    }
    if (isLastHide) {
        if (isSetup())
            object().setActive(false);
        else if (curObj)
            curObj->setActive(false);
    }
    DoInvoke1();
}

void CleanTool::DoInvoke1() { OnComplete.invoke(); }

void CleanTool::BeginDragShamp(core::Object* obj)
{
    // squirting_ is needed besides isCleanStart, which stays true until the last paste is out and
    // so would let the bottle be picked up again during the squirt.
    if (!isCleanStart || squirting_ || !obj || !drag_.begin(obj, ui::currentPointer(), dragParent.get()))
        return;
    held_ = true;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    curObj = obj;
}

void CleanTool::onDragShamp()
{
    if (held_)
        drag_.drag(ui::currentPointer());
}

void CleanTool::EndDragShamp()
{
    if (!held_ || !drag_.end(ui::currentPointer()))
        return;
    held_ = false;
    core::Object* bottle = drag_.item();
    core::Object* target = shampooTarget();
    // Measured before restore, which takes the bottle home and would make the distance
    // meaningless.
    const bool near = bottle && target && ExtensionMethods::getDistance(*bottle, *target) < hitValue;
    withSound([](SettingsManager& s) { s.StopSounds(); });
    drag_.restore();
    if (near && bottle) {
        ExtensionMethods::EnableDrag(*bottle, false);
        ExtensionMethods::VisibleObj(*bottle, false);
        withSound([](SettingsManager& s) { s.DropSnd(); });
        AnimShamp();
    }
}

void CleanTool::AnimShamp()
{
    // The callback runs when the squirt is over: it closes the bottle for dragging, shows it
    // again, and DoInvoke then opens the finger stage.
    squirtPastes(*this, {&shampPastes, &animShamp, kSquirtSeconds, &squirting_}, [this] {
        isCleanStart = false;
        if (curObj) {
            ExtensionMethods::VisibleObj(*curObj, true);
            ExtensionMethods::EnableDrag(*curObj, false);
        }
        DoInvoke();
    });
}

void CleanTool::BeginDragfinger()
{
    if (!fingerOpen_ || cleanId != 2)
        return; // the finger stage acts only in its stage
    setSounds();
    if (runObj)
        runObj->setActive(false);
    showProgress(loader.get(), bar.get(), scaleVal);
    if (arrow)
        arrow->setActive(false);
}

void CleanTool::onDragFinger()
{
    if (!fingerOpen_ || cleanId != 2 || !runObj)
        return;
    core::Vec3 at;
    if (!pointerPoint(at))
        return;
    runObj->transform().setPosition(at);
    // The paste and the spots under it fade together, hence the negative second step; onDragTool
    // passes a positive one when it wipes.
    const RubRule rule{&shampPastes, false, kFingerReach, fadeValue, &bloods, -fadeValue};
    const RubResult r = rub(rule, at.xy());
    if (r.changed)
        setProgress(r.progress);
    if (r.done) {
        scaleVal = r.progress;
        isCleanStart = true; // the finger stage finishes the tool like any other
        ProgressEndCheck();
    }
}

// Lifting the finger only pauses the stage: scaleVal and fingerOpen_ are kept, so the next rub
// goes on from the same bar.
void CleanTool::EndDragFinger()
{
    if (!fingerOpen_)
        return;
    stopVibrating();
    withSound([](SettingsManager& s) { s.StopSounds(); });
}

void CleanTool::LevelFinished1() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

void CleanToolSetup::describe(reflect::Type<CleanToolSetup>& t)
{
    t.base<CleanTool>()
        .field("rotZ", &CleanToolSetup::rotZ)
        .field("endSpr", &CleanToolSetup::endSpr)
        .field("enableObjs", &CleanToolSetup::enableObjs);
}

void CleanToolSetup::awake()
{
    // Read before a drag can turn the tool, because turnBack restores this angle. With a start
    // angle of 10 and rotZ 30 the tool is held at 30 and put back at 10.
    startRotZ = object().transform().eulerAngles().z;
    ExtensionMethods::EnableDrag(object(), false);
}

void CleanToolSetup::onShown()
{
    if (arrow && !dust.empty() && dust[0])
        ExtensionMethods::SetPositionAndVisible(*arrow, *dust[0], true);
    else if (arrow && !shampPastes.empty() && shampPastes[0])
        ExtensionMethods::SetPositionAndVisible(*arrow, *shampPastes[0], true);
    ExtensionMethods::Active(enableObjs, true);
}

void CleanToolSetup::turnForDrag() { ExtensionMethods::SetRotation(object(), 0, 0, rotZ); }

void CleanToolSetup::turnBack() { ExtensionMethods::SetRotation(object(), 0, 0, startRotZ); }

void CleanToolSetup::onDone()
{
    if (endSpr)
        ExtensionMethods::SetSprite(object(), endSpr, 100, true);
    withSound([](SettingsManager& s) { s.RevealSnd(); });
}

void CleanToolControl::describe(reflect::Type<CleanToolControl>& t) { t.base<CleanTool>(); }

// A tool with another cleanId keeps its present angle while it is held; turnBack sets zero on
// release whatever the id.
void CleanToolControl::turnForDrag()
{
    if (cleanId == 0)
        ExtensionMethods::SetRotation(object(), 0, 0, 0);
}

void CleanToolControl::turnBack() { ExtensionMethods::SetRotation(object(), 0, 0, 0); }

} // namespace kit::cleaning
