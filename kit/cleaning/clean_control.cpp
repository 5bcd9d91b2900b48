/*
 * Leads the player through a sequence of cleaning tools, one step at a time. StartClean turns
 * cleaningOrder into cleanOrderAry, and curStep points at the tool whose turn it is; EnableObj
 * brings that tool out and arms it in rub, and only an armed tool can be picked up. Dragging or
 * dropping it raises scaleVal, the progress of the current step, which survives letting go and
 * picking up again. ProgressEndCheck closes a full step and checkCleaningEnd either opens the next
 * one or raises OnComplete. The bottle step differs: its drop squirts paste, and the finger rub
 * then finishes that same step.
 */
#include "kit/cleaning/clean_control.h"

#include <algorithm>

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/squirt.h"
#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "platform/core/log.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

namespace {
constexpr const char* kWho = "CleanControl";
constexpr float kToolPopSeconds = 0.7f;
constexpr float kPanelPopSeconds = 1;
} // namespace

void CleanControl::describe(reflect::Type<CleanControl>& t)
{
    // The names on the left are what wired events use, and onDrag leads to onDragTool. EndDragZoom
    // has no begin of its own: it ends a drag that BeginDrag took.
    t.field("cleanObjs", &CleanControl::cleanObjs)
        .field("cleaningOrder", &CleanControl::cleaningOrder)
        .field("cleanId", &CleanControl::cleanId)
        .field("hitValues", &CleanControl::hitValues)
        .field("fadeValues", &CleanControl::fadeValues)
        .field("isParticleOnTypes", &CleanControl::isParticleOnTypes)
        .field("cleanParticles", &CleanControl::cleanParticles)
        .field("cleanObjHit", &CleanControl::cleanObjHit)
        .field("cleanObjDragSprs", &CleanControl::cleanObjDragSprs)
        .field("cleanObjAnimators", &CleanControl::cleanObjAnimators)
        .field("popups", &CleanControl::popups)
        .field("cleanIconBtn", &CleanControl::cleanIconBtn)
        .field("soundIds", &CleanControl::soundIds)
        .field("dustMinus", &CleanControl::dustMinus)
        .field("dustMinus1", &CleanControl::dustMinus1)
        .field("dustPlus", &CleanControl::dustPlus)
        .field("shampMinus", &CleanControl::shampMinus)
        .field("dustMinus2", &CleanControl::dustMinus2)
        .field("shamppastParent", &CleanControl::shamppastParent)
        .field("shampPastes", &CleanControl::shampPastes)
        .field("animShamp", &CleanControl::animShamp)
        .field("runObj", &CleanControl::runObj)
        .field("rewP", &CleanControl::rewP)
        .field("hand", &CleanControl::hand)
        .field("loader", &CleanControl::loader)
        .field("bar", &CleanControl::bar)
        .field("panel", &CleanControl::panel)
        .field("isIconClean", &CleanControl::isIconClean)
        .field("isPopupAvailable", &CleanControl::isPopupAvailable)
        .field("isDefaultStart", &CleanControl::isDefaultStart)
        .field("isLastHide", &CleanControl::isLastHide)
        .field("OnComplete", &CleanControl::OnComplete)
        .field("nextBtn", &CleanControl::nextBtn)
        .field("moreBtn", &CleanControl::moreBtn)
        .field("hAd", &CleanControl::hAd)
        .op("StartClean", &CleanControl::StartClean)
        .op("EnableObj", &CleanControl::EnableObj)
        .op("BeginDrag", &CleanControl::BeginDrag)
        .op("onDrag", &CleanControl::onDragTool)
        .op("EndDrag", &CleanControl::EndDrag)
        .op("EndDragZoom", &CleanControl::EndDragZoom)
        .op("BeginDragShamp", &CleanControl::BeginDragShamp)
        .op("onDragShamp", &CleanControl::onDragShamp)
        .op("EndDragShamp", &CleanControl::EndDragShamp)
        .op("onDragFinger", &CleanControl::onDragFinger)
        .op("LevelFinished", &CleanControl::LevelFinished);
}

void CleanControl::start()
{
    ExtensionMethods::Active(cleanObjs, false);
    if (isDefaultStart)
        StartClean();
}

// Covers lists shorter than the tool list: a missing entry yields the fallback instead of a read
// past the end.
float CleanControl::valueOf(const std::vector<float>& list, int id, float fallback) const
{
    if (id >= 0 && static_cast<std::size_t>(id) < list.size())
        return list[static_cast<std::size_t>(id)];
    return fallback;
}

void CleanControl::StartClean()
{
    // A second start would reset curStep and the armed flags in the middle of a step, so it is
    // only logged.
    if (started_) {
        core::log(kWho, ": ", object().path(), " has started already");
        return;
    }
    started_ = true;
    rub.assign(cleanObjs.size(), false);
    cleanOrderAry.clear();
    // Each character is one tool index, so an order can name tools 0 to 9 only. With four tools,
    // "0315" becomes 0, 3, 1 and the 5 is logged and left out. Repeats are kept as separate steps.
    for (char c : cleaningOrder) {
        const int id = c - '0';
        if (c < '0' || c > '9' || static_cast<std::size_t>(id) >= cleanObjs.size() ||
            !cleanObjs[static_cast<std::size_t>(id)]) {
            core::log(kWho, ": cleaning order \"", cleaningOrder, "\" names tool '", std::string(1, c),
                      "' but there are ", cleanObjs.size(), " tools; that step is left out");
            continue;
        }
        // The step stays in the order even so; ruleFor then works with 0 for the missing value.
        if (static_cast<std::size_t>(id) >= hitValues.size() || static_cast<std::size_t>(id) >= fadeValues.size())
            core::log(kWho, ": tool ", id, " has no reach or strength (", hitValues.size(), " reaches, ",
                      fadeValues.size(), " strengths); it does not clean");
        cleanOrderAry.push_back(id);
    }
    // Sounds belong to steps, not to tools, hence the comparison with the order's length.
    if (soundIds.size() < cleanOrderAry.size())
        core::log(kWho, ": ", cleanOrderAry.size(), " steps but ", soundIds.size(), " sounds; the others are silent");
    if (dustPlus.size() > shampMinus.size())
        core::log(kWho, ": ", dustPlus.size(), " patches to fill but ", shampMinus.size(), " under them");
    curStep = 0;
    if (shamppastParent) {
        shampPastes.assign(static_cast<std::size_t>(shamppastParent->childCount()), nullptr);
        ExtensionMethods::getObjectsFromGroup(shampPastes, *shamppastParent);
    }
    // With no steps checkCleaningEnd finishes immediately, so OnComplete is still raised.
    if (cleanOrderAry.empty()) {
        core::log(kWho, ": no tool to take out (cleaning order \"", cleaningOrder, "\")");
        checkCleaningEnd();
        return;
    }
    curID = cleanOrderAry[0];
    // With icons the tool waits until EnableObj is called for it; without them the first tool
    // comes out at once.
    if (isIconClean) {
        EnableBtn();
        if (panel) {
            panel->setActive(true);
            ExtensionMethods::popUp(*panel, 0, 1, kPanelPopSeconds);
        }
        for (auto& icon : cleanIconBtn)
            if (icon)
                ExtensionMethods::popUp(*icon, 0, 1, kPanelPopSeconds);
    } else {
        EnableObj(cleanOrderAry[0]);
    }
}

// Gives -1 when curStep is past the order. Callers compare against it or check the sign, so no
// tool matches then.
int CleanControl::stepTool() const
{
    const auto s = static_cast<std::size_t>(curStep);
    return curStep >= 0 && s < cleanOrderAry.size() ? cleanOrderAry[s] : -1;
}

bool CleanControl::armed(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < rub.size() && rub[static_cast<std::size_t>(id)];
}

// All icons are locked first, so at most the current step's icon can be used. A step without an
// icon leaves them all locked.
void CleanControl::EnableBtn()
{
    ExtensionMethods::EnableDrag(cleanIconBtn, false);
    const int id = stepTool();
    if (id >= 0 && static_cast<std::size_t>(id) < cleanIconBtn.size() && cleanIconBtn[static_cast<std::size_t>(id)])
        ExtensionMethods::EnableDrag(*cleanIconBtn[static_cast<std::size_t>(id)], true);
}

void CleanControl::EnableObj(int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= cleanObjs.size() || !cleanObjs[static_cast<std::size_t>(n)]) {
        core::log(kWho, ": EnableObj(", n, ") names no tool (", cleanObjs.size(), " tools)");
        return;
    }
    // Only the step's own tool comes out, once.
    if (finished_ || n != stepTool() || armed(n))
        return;
    core::Object& tool = *cleanObjs[static_cast<std::size_t>(n)];
    tool.setActive(true);
    ExtensionMethods::EnableDrag(tool, true);
    ExtensionMethods::popUp(tool, 0, 1, kToolPopSeconds);
    // From here takeStepTool accepts the tool. The flag also makes a repeated EnableObj return
    // early, until ProgressEndCheck clears it.
    rub[static_cast<std::size_t>(n)] = true;
    if (isIconClean && static_cast<std::size_t>(n) < cleanIconBtn.size() && cleanIconBtn[static_cast<std::size_t>(n)])
        ExtensionMethods::EnableDrag(*cleanIconBtn[static_cast<std::size_t>(n)], false);
    withSound([](SettingsManager& s) { s.BtnClickSnd(); });
    if (isPopupAvailable && static_cast<std::size_t>(n) < popups.size() && popups[static_cast<std::size_t>(n)])
        popups[static_cast<std::size_t>(n)]->setActive(true);
}

bool CleanControl::takeStepTool(core::Object* obj)
{
    // The drag-begin reads the step's own tool: only that tool, armed, is taken.
    if (!obj || targetNumber(*obj) != stepTool() || !armed(stepTool()))
        return false;
    if (!drag_.begin(obj, ui::currentPointer()))
        return false;
    // State changes only after drag_ has accepted the drag, so a refused begin leaves curID and
    // curObj as they were.
    held_ = true;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    curID = stepTool();
    curObj = obj;
    return true;
}

// Progress is shown from the current scaleVal, so picking the tool up again continues where the
// last drag stopped.
void CleanControl::BeginDrag(core::Object* obj)
{
    if (!takeStepTool(obj))
        return;
    showProgress(loader.get(), bar.get(), scaleVal);
    const auto s = static_cast<std::size_t>(curStep);
    // Indexed by step: for order "31" with sounds {7, 9}, tool 3 plays 7 and tool 1 plays 9.
    if (s < soundIds.size())
        withSound([n = soundIds[s]](SettingsManager& m) { m.PlayParticleSnd(n); });
    if (curID == 0)
        ExtensionMethods::SetRotation(*obj, 0, 0, 0);
    showHeld(*obj, lookOf(curID), mySpr);
    const auto id = static_cast<std::size_t>(curID);
    // Rubbing is measured from the tool's separate hit object, or from the tool itself when it has
    // none.
    curObjHit = id < cleanObjHit.size() && cleanObjHit[id] ? cleanObjHit[id].get() : obj;
}

// Gathers what the tool shows while held. BeginDrag and endDragNow both build it from curID, so
// curID must not change between them. Missing entries keep the HeldLook defaults.
HeldLook CleanControl::lookOf(int id) const
{
    const auto i = static_cast<std::size_t>(id);
    HeldLook look;
    if (id < 0)
        return look;
    if (i < cleanParticles.size())
        look.particle = cleanParticles[i].get();
    if (i < cleanObjDragSprs.size())
        look.dragSprite = cleanObjDragSprs[i];
    if (i < cleanObjAnimators.size())
        look.animator = cleanObjAnimators[i].get();
    return look;
}

// Maps a tool number to the spots it works on; the rule points at the member lists, so rubbing
// acts on them directly. Tool 3 works on two lists with opposite strengths: with f at 0.1,
// dustPlus gets 0.1 and shampMinus -0.1. Tool 4 then works on the same dustPlus the other way.
// Numbers without a case, such as 2, return false and rub nothing.
bool CleanControl::ruleFor(int id, RubRule& rule) const
{
    const float reach = valueOf(hitValues, id, 0), f = valueOf(fadeValues, id, 0);
    switch (id) {
    case 0: rule = {&dustMinus, false, reach, f}; return true;
    case 1: rule = {&dustMinus1, false, reach, f}; return true;
    case 3: rule = {&dustPlus, true, reach, f, &shampMinus, -f}; return true;
    case 4: rule = {&dustPlus, false, reach, f}; return true;
    case 5: rule = {&dustMinus2, false, reach, f}; return true;
    default: return false;
    }
}

void CleanControl::onDragTool()
{
    // The tool is moved before cleanId is looked at, so it follows the finger even in modes where
    // dragging does not rub.
    if (!held_ || !armed(curID) || !drag_.drag(ui::currentPointer()))
        return;
    if (cleanId != 0 || !curObjHit)
        return;
    RubRule rule;
    if (!ruleFor(curID, rule))
        return;
    const auto id = static_cast<std::size_t>(curID);
    anim::ParticleSystem* particle = id < cleanParticles.size() ? cleanParticles[id].get() : nullptr;
    // A particle system marked as running by itself gets no extra bursts from the rub.
    const bool selfRunning = id < isParticleOnTypes.size() && isParticleOnTypes[id];
    const bool done = rubStep(rule, curObjHit->transform().position().xy(), scaleVal, bar.get(), [&](std::size_t) {
        if (particle && !selfRunning)
            particle->emit(kParticlesPerAct);
    });
    if (done)
        ProgressEndCheck();
}

void CleanControl::ProgressEndCheck()
{
    if (scaleVal < kStepDone)
        return;
    // The drag ends first, while curID still names the finished tool, so the right look is put
    // away. It also clears held_, so the later finger release does nothing in EndDrag. After a
    // finger rub nothing is held and this call has no effect.
    endDragNow();
    scaleVal = 0;
    if (armed(curID))
        rub[static_cast<std::size_t>(curID)] = false;
    ++curStep;
    resetProgress(loader.get(), bar.get());
    // Hidden before checkCleaningEnd, because an order such as "00" brings the same tool straight
    // out again and hiding it afterwards would undo that. Clearing its rub flag above is needed
    // for the same reason.
    if (curObj)
        curObj->setActive(false);
    checkCleaningEnd();
}

void CleanControl::EndDrag()
{
    if (!held_ || !drag_.end(ui::currentPointer()))
        return;
    endDragNow();
}

// Shared end for a normal release and for a step that completes in mid-drag. The held_ test lets
// both call it without putting the tool away twice. scaleVal is left alone, so progress is kept.
void CleanControl::endDragNow()
{
    if (!held_)
        return;
    held_ = false;
    showPutAway(curObj.get(), lookOf(curID), mySpr);
    withSound([](SettingsManager& s) { s.StopSounds(); });
    drag_.restore();
    if (curObj)
        ExtensionMethods::SetRotation(*curObj, 0, 0, 0);
}

void CleanControl::checkCleaningEnd()
{
    if (finished_)
        return;
    if (static_cast<std::size_t>(curStep) < cleanOrderAry.size()) {
        if (isIconClean)
            EnableBtn();
        else
            EnableObj(cleanOrderAry[static_cast<std::size_t>(curStep)]);
        return;
    }
    finished_ = true;
    // stepTool names the first tool again after this, but finished_ stops EnableObj and the
    // cleared rub flags stop takeStepTool.
    curStep = 0;
    ExtensionMethods::EnableDrag(object(), false);
    if (isLastHide)
        object().setActive(false);
    // Handlers run after the object may have been hidden by isLastHide, and before the panel
    // starts to close.
    OnComplete.invoke();
    if (panel)
        ExtensionMethods::popUp(*panel, 1, 0, kPanelPopSeconds);
}

void CleanControl::EndDragZoom()
{
    if (!held_ || !drag_.end(ui::currentPointer()))
        return;
    if (cleanId == 5 && curID == 0 && curObj) {
        // Every listed spot counts, including those already gone, so each is worth an equal share:
        // with 4 spots, 0.25. An empty list skips the loop, so there is no division by 0.
        const float n = static_cast<float>(dustMinus.size());
        for (auto& ref : dustMinus) {
            core::Object* spot = ref.get();
            // held_ is tested on each pass because ProgressEndCheck can complete the step inside
            // the loop; further spots would otherwise count towards the next step. Inactive spots
            // are skipped, so none counts twice.
            if (!held_ || !spot || !spot->activeInHierarchy() ||
                ExtensionMethods::getDistance(*curObj, *spot) >= kZoomReach)
                continue;
            spot->setActive(false);
            if (rewP) {
                rewP->object().transform().setPosition(spot->transform().position());
                rewP->play();
            }
            withSound([](SettingsManager& s) { s.RevealSnd(); });
            scaleVal = std::min(1.0f, scaleVal + 1 / n);
            showProgress(loader.get(), bar.get(), scaleVal);
            ProgressEndCheck();
        }
    }
    // Does nothing if the loop has already completed the step.
    endDragNow();
}

void CleanControl::BeginDragShamp(core::Object* obj)
{
    // No bottle is taken while a squirt is still running.
    if (!squirting_)
        takeStepTool(obj);
}

void CleanControl::onDragShamp()
{
    if (held_ && armed(curID))
        drag_.drag(ui::currentPointer());
}

void CleanControl::EndDragShamp()
{
    if (!held_ || !drag_.end(ui::currentPointer()))
        return;
    held_ = false;
    core::Object* bottle = drag_.item();
    // Measured before restore, which gives the bottle's drag position up.
    const bool near =
        bottle && shamppastParent && ExtensionMethods::getDistance(*bottle, *shamppastParent) < kBottleDrop;
    withSound([](SettingsManager& s) { s.StopSounds(); });
    drag_.restore();
    // Played after StopSounds, which would otherwise be called on top of the drop sound.
    withSound([](SettingsManager& s) { s.DropSnd(); });
    if (near) {
        // The bottle goes, but its rub flag, curID and curObj stay, so ProgressEndCheck can close
        // this step after the finger rub. Until the squirt's callback sets pasteReady_,
        // onDragFinger does nothing. A drop too far away skips all this and the bottle can be
        // dragged again.
        ExtensionMethods::EnableDrag(*bottle, false);
        bottle->setActive(false);
        // The bottle's step goes on with the finger rub: it completes when the paste is rubbed in.
        squirtPastes(*this, {&shampPastes, &animShamp, kSquirtSeconds, &squirting_}, [this] { pasteReady_ = true; });
    }
}

void CleanControl::onDragFinger()
{
    if (!pasteReady_ || !runObj)
        return; // the finger rub acts only once the paste is on
    core::Vec3 at;
    if (!pointerPoint(at))
        return;
    runObj->transform().setPosition(at);
    const RubRule rule{&shampPastes, false, kFingerReach, kFingerFade};
    // Qualified because the member rub, the list of armed flags, hides the free function of that
    // name here.
    const RubResult r = kit::cleaning::rub(rule, at.xy());
    if (r.changed) {
        scaleVal = r.progress;
        showProgress(loader.get(), bar.get(), scaleVal);
    }
    if (r.done) {
        // Cleared first, so further finger moves cannot complete the step again. scaleVal is set
        // here too, because done may come without changed and ProgressEndCheck returns early on a
        // value below kStepDone.
        pasteReady_ = false;
        scaleVal = r.progress;
        ProgressEndCheck();
    }
}

// Leaves the cleaning state untouched; only the buttons and hAd are handed on.
void CleanControl::LevelFinished() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

} // namespace kit::cleaning
