/*
 * Runs both phases of the activity in one component. start() groups the items and hides the tools,
 * then InitGame() opens the items for dragging or goes straight to startCleaningProcess(). The
 * item handlers raise dragCount until checkDragItemEnd() closes the drag phase; the tool handlers
 * let rubStep() raise scaleVal until ProgressEndCheck() puts the tool away. checkCleaningEnd()
 * then hands out the next step of tempArr2 or raises onCompleteCleaning. curBtn counts the steps
 * handed out and rub tells which tools are armed, so startCleaningProcess() has to set up both
 * before a tool comes out.
 */
#include "kit/cleaning/cleaning_manager.h"

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/keys.h"
#include "kit/scenes/counter.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/device/clock.h"
#include "platform/routine/invoke.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

namespace {
constexpr const char* kWho = "CleaningManager";
constexpr float kClockSeconds = 1;      // game seconds between clock updates
constexpr float kPopSeconds = 2;        // the activity's pop-up
constexpr float kToolPopSeconds = 0.7f; // a tool coming out
constexpr float kIconPopSeconds = 1;
constexpr float kHandSeconds = 1.5f;

// Gives null both for an index outside the list and for an empty entry, so callers need one check.
// An id that is still -1 is covered too.
template <class T>
T* entry(const std::vector<core::Ref<T>>& list, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}
} // namespace

void CleaningManager::describe(reflect::Type<CleaningManager>& t)
{
    // The strings are the names used from outside. They match the members except for "onDrag",
    // which leads to onDragClean; the run-time state is not exposed.
    t.field("DragObjects", &CleaningManager::DragObjects)
        .field("DragHit", &CleaningManager::DragHit)
        .field("dragItemsSeperator", &CleaningManager::dragItemsSeperator)
        .field("DragEndObjs", &CleaningManager::DragEndObjs)
        .field("dragCountText", &CleaningManager::dragCountText)
        .field("StarParticle", &CleaningManager::StarParticle)
        .field("handArrow", &CleaningManager::handArrow)
        .field("dragItemPopup", &CleaningManager::dragItemPopup)
        .field("popup", &CleaningManager::popup)
        .field("CleanObjects", &CleaningManager::CleanObjects)
        .field("CleanHit", &CleaningManager::CleanHit)
        .field("CleanParticle", &CleaningManager::CleanParticle)
        .field("CleanPopup", &CleaningManager::CleanPopup)
        .field("cleanIconBtn", &CleaningManager::cleanIconBtn)
        .field("cleanObjPanel", &CleaningManager::cleanObjPanel)
        .field("dust1", &CleaningManager::dust1)
        .field("sprayWater", &CleaningManager::sprayWater)
        .field("dirtyMud", &CleaningManager::dirtyMud)
        .field("floorWater", &CleaningManager::floorWater)
        .field("dummy", &CleaningManager::dummy)
        .field("loader", &CleaningManager::loader)
        .field("bar", &CleaningManager::bar)
        .field("secondStick", &CleaningManager::secondStick)
        .field("MinuteStick", &CleaningManager::MinuteStick)
        .field("HourStick", &CleaningManager::HourStick)
        .field("cleaningOrder", &CleaningManager::cleaningOrder)
        .field("showerMode", &CleaningManager::showerMode)
        .field("soundStartIndex", &CleaningManager::soundStartIndex)
        .field("isDragObjAtStart", &CleaningManager::isDragObjAtStart)
        .field("isPopupAvailable", &CleaningManager::isPopupAvailable)
        .field("isSelfStart", &CleaningManager::isSelfStart)
        .field("proceedToClean", &CleaningManager::proceedToClean)
        .field("isIconClean", &CleaningManager::isIconClean)
        .field("onCompleteDragItem", &CleaningManager::onCompleteDragItem)
        .field("onCompleteCleaning", &CleaningManager::onCompleteCleaning)
        .op("beginDragItems", &CleaningManager::beginDragItems)
        .op("onDragItems", &CleaningManager::onDragItems)
        .op("EndDragItems", &CleaningManager::EndDragItems)
        .op("BeginClean", &CleaningManager::BeginClean)
        .op("onDrag", &CleaningManager::onDragClean)
        .op("EndClean", &CleaningManager::EndClean)
        .op("startCleaningProcess", &CleaningManager::startCleaningProcess)
        .op("EnableObj", &CleaningManager::EnableObj)
        .op("GetDate", &CleaningManager::GetDate);
}

void CleaningManager::start()
{
    // Called once directly because the first repeat comes a second later; until then the clock
    // hands would stand at whatever angle they were given.
    GetDate();
    routine::invokeRepeating(*this, keys::kGetDate, kClockSeconds, kClockSeconds);
    prepareItems(DragObjects, DragEndObjs, false);
    if (cleanObjPanel)
        cleanObjPanel->setActive(false);
    else
        core::log(keys::kPanelNotSet);
    // Tools stay hidden and closed to dragging until EnableObj() takes them out.
    for (auto& tool : CleanObjects)
        if (tool) {
            checkCanvasGroup(*tool);
            ExtensionMethods::EnableDrag(*tool, false);
            tool->setActive(false);
        }
    ExtensionMethods::Active(DragEndObjs, false);
    ExtensionMethods::Active(CleanPopup, false);
    // From here on an item's name carries its group and index, which readItemName() takes apart
    // again. With separators "2" and "3" the item at index 3 becomes "DragObjects-1-3": group 1,
    // index 3. This has to precede InitGame(), which reads the first item's name.
    groupItems(kWho, dragItemsSeperator, DragObjects, DragHit, tempArr);
    if (isSelfStart)
        InitGame();
}

// A second or minute is 6 degrees and an hour 30, negative to turn clockwise. 10:09:30 gives -300,
// -54 and -180. Minutes do not enter the hour angle, so that hand jumps from hour to hour; hour 13
// gives -390, the same direction as -30.
void CleaningManager::GetDate()
{
    const device::WallTime now = device::wallClock();
    hours = now.hours;
    mins = now.minutes;
    secs = now.seconds;
    if (secondStick)
        ExtensionMethods::SetRotation(*secondStick, 0, 0, -6.0f * static_cast<float>(secs));
    if (MinuteStick)
        ExtensionMethods::SetRotation(*MinuteStick, 0, 0, -6.0f * static_cast<float>(mins));
    if (HourStick)
        ExtensionMethods::SetRotation(*HourStick, 0, 0, -30.0f * static_cast<float>(hours));
}

void CleaningManager::InitGame()
{
    if (popup)
        ExtensionMethods::popUp(*popup, 0, 1, kPopSeconds);
    // Without a drag phase the cleaning starts at once, and neither the item pop-up nor the hand
    // is touched.
    if (!isDragObjAtStart) {
        startCleaningProcess();
        return;
    }
    core::log(keys::kDragStarted);
    if (isPopupAvailable) {
        if (dragItemPopup)
            dragItemPopup->setActive(true);
        else
            core::log(keys::kDragPopupNotSet);
    }
    if (DragObjects.empty())
        core::log(keys::kDragObjectsNotSet);
    else
        ExtensionMethods::EnableDrag(DragObjects, true);
    // Only the hint is left to set up below, so returning early does not keep the items from being
    // dragged.
    if (!handArrow) {
        core::log(keys::kArrowHandNotSet);
        return;
    }
    if (DragObjects.empty() || !DragObjects[0]) {
        core::log(keys::kDragObjectsNotSet);
        return;
    }
    // The hand shows the first item its own place (the one its drop reveals), not a fixed entry.
    ItemName n;
    // If the name cannot be read, the first end object serves instead; if that is missing too, the
    // hand is not shown.
    core::Object* end = readItemName(*DragObjects[0], n) ? entry(DragEndObjs, n.index) : entry(DragEndObjs, 0);
    if (end) {
        handArrow->setActive(true);
        ExtensionMethods::arrowhandAnim(*handArrow, *DragObjects[0], *end, kHandSeconds);
    }
}

void CleaningManager::beginDragItems(core::Object* obj)
{
    // The hint goes away on the first press, even if that press is then refused.
    if (handArrow)
        ExtensionMethods::HideHand(*handArrow);
    if (DragObjects.empty()) {
        core::log(keys::kDragObjectNotSet);
        return;
    }
    ItemName n;
    if (!obj || dragDone_ || !readItemName(*obj, n))
        return;
    if (!itemDrag_.begin(obj, ui::currentPointer()))
        return; // another finger holds an item: nothing changes
    // Written only once begin() has accepted the press. EndDragItems() judges the drop by these
    // ids, so a second finger must not replace them while the first still holds an item.
    curObj = obj;
    curDragID = n.group;
    curEndID = n.index;
}

void CleaningManager::onDragItems()
{
    if (!DragObjects.empty())
        itemDrag_.drag(ui::currentPointer());
}

// Decides a drop by where the item itself is, not the pointer. A target counts only if it belongs
// to the item's group and is nearer than kDropDistance: exactly 2.0 away is a miss, and so is
// another group's target at distance 0.
void CleaningManager::EndDragItems()
{
    if (!itemDrag_.end(ui::currentPointer()))
        return;
    core::Object* item = itemDrag_.item();
    if (DragHit.empty()) {
        core::log(keys::kDragHitNotSet);
    } else if (item && findTarget(DragHit, item->transform().position().xy(), curDragID, kDropDistance) >= 0) {
        if (StarParticle) {
            StarParticle->object().transform().setPosition(item->transform().position());
            StarParticle->play();
        } else {
            core::log(keys::kStarNotSet);
        }
        item->setActive(false);
        if (core::Object* end = entry(DragEndObjs, curEndID))
            end->setActive(true);
        else
            core::log(keys::kDragEndNotSet);
        // Counted even when the end object is missing, so a gap in DragEndObjs cannot keep the
        // phase from ending.
        ++dragCount;
        // The counter shows the real number of items.
        kit::scenes::showCount(dragCountText.get(), dragCount, static_cast<long>(DragObjects.size()));
        withSound([](SettingsManager& s) { s.RevealSnd(); });
    }
    checkDragItemEnd();
    itemDrag_.restore(); // a miss springs back; a placed item is hidden already
    curObj = nullptr;
}

// Closes the drag phase when every item is placed. An empty list never counts as finished, and
// after a miss the count is still short, so the call returns at once.
void CleaningManager::checkDragItemEnd()
{
    if (dragDone_ || DragObjects.empty() || dragCount < static_cast<int>(DragObjects.size()))
        return;
    // Set before the listeners run, so that a listener which leads back here cannot end the phase
    // twice.
    dragDone_ = true;
    if (popup)
        ExtensionMethods::popUp(*popup, 1, 0, kPopSeconds);
    core::log(keys::kDragFinished);
    if (!onCompleteDragItem.empty())
        onCompleteDragItem.invoke();
    // Comes after the listeners. If one of them has already started the cleaning, cleanStarted_
    // turns this call into a log line.
    if (proceedToClean)
        startCleaningProcess();
}

// Checks the order once and builds the list of steps that the rest of the phase walks through. It
// can follow the drag phase or be called from outside.
void CleaningManager::startCleaningProcess()
{
    if (cleanStarted_) {
        core::log(kWho, ": the cleaning phase has started already");
        return;
    }
    cleanStarted_ = true;
    core::log(keys::kCleaningStarted);
    checkCanvasGroups(cleanIconBtn);
    nameTargets(CleanObjects);
    // One flag per tool, all disarmed. EnableObj() indexes this list by tool id, so it gets its
    // size before the first tool is taken out.
    rub.assign(CleanObjects.size(), false);
    tempArr2.clear();
    // Each character is one step, so only ids 0 to 9 can be named. With four tools, "0x9" leaves
    // just step 0: 'x' is no digit and 9 is past the last tool.
    for (char c : cleaningOrder) {
        const int id = c - '0';
        if (c < '0' || c > '9' || !validTool(id)) {
            core::log(kWho, ": cleaning order \"", cleaningOrder, "\" names tool '", std::string(1, c),
                      "' but there are ", CleanObjects.size(), " tools; that step is left out");
            continue;
        }
        RubRule r;
        // Such a tool is logged but stays in the order, so it still comes out at its turn.
        if (!ruleFor(id, r))
            core::log(kWho, ": tool ", id, " only follows the finger; its step cannot complete");
        tempArr2.push_back(id);
    }
    if (dirtyMud.size() < sprayWater.size())
        core::log(kWho, ": ", sprayWater.size(), " water drops but ", dirtyMud.size(),
                  " mud patches; drops without mud clean only themselves");
    curBtn = 0;
    // With no steps curBtn equals the list size, so checkCleaningEnd() goes straight to the finish
    // and the completion listeners are still called.
    if (tempArr2.empty()) {
        core::log(kWho, ": no tool to take out (cleaning order \"", cleaningOrder, "\")");
        checkCleaningEnd();
        return;
    }
    curID = tempArr2[0];
    // With icons only the icon of the step is opened, and EnableObj() has to be called from
    // outside to bring the tool. Otherwise the tool comes out here. EnableBtn() moves curBtn on
    // itself, while EnableObj() leaves that to its caller.
    if (isIconClean) {
        EnableBtn();
        if (cleanObjPanel)
            cleanObjPanel->setActive(true);
        for (auto& icon : cleanIconBtn)
            if (icon)
                ExtensionMethods::popUp(*icon, 0, 1, kIconPopSeconds);
    } else {
        EnableObj(tempArr2[0]);
        ++curBtn;
    }
}

// Opens the icon of the next step and closes all others. Icons are found by tool id, not by step:
// in order "021" the second step opens icon 2.
void CleaningManager::EnableBtn()
{
    ExtensionMethods::EnableDrag(cleanIconBtn, false);
    if (static_cast<std::size_t>(curBtn) >= tempArr2.size())
        return;
    if (core::Object* icon = entry(cleanIconBtn, tempArr2[static_cast<std::size_t>(curBtn)]))
        ExtensionMethods::EnableDrag(*icon, true);
    ++curBtn;
}

void CleaningManager::EnableObj(int n)
{
    if (!validTool(n) || !CleanObjects[static_cast<std::size_t>(n)]) {
        core::log(kWho, ": EnableObj(", n, ") names no tool (", CleanObjects.size(), " tools)");
        return;
    }
    if (cleanDone_ || rub[static_cast<std::size_t>(n)])
        return; // out already, or all done: a second press takes out nothing
    core::Object& tool = *CleanObjects[static_cast<std::size_t>(n)];
    tool.setActive(true);
    ExtensionMethods::EnableDrag(tool, true);
    ExtensionMethods::popUp(tool, 0, 1, kToolPopSeconds);
    if (isPopupAvailable) {
        if (core::Object* p = entry(CleanPopup, n))
            p->setActive(true);
        else
            core::log(keys::kCleanPopupNotSet);
    }
    // Arms the tool: BeginClean() and onDragClean() ignore a tool whose flag is not set.
    rub[static_cast<std::size_t>(n)] = true;
}

// Picks up an armed tool. The id comes from the object itself, and nothing is changed until the
// press has been accepted.
void CleaningManager::BeginClean(core::Object* obj)
{
    if (!obj)
        return;
    const int id = targetNumber(*obj);
    if (!validTool(id) || static_cast<std::size_t>(id) >= rub.size() || !rub[static_cast<std::size_t>(id)])
        return; // not an armed tool: nothing is opened
    if (!toolDrag_.begin(obj, ui::currentPointer()))
        return;
    curID = id;
    curObj = obj;
    if (loader) {
        // Shows the present scaleVal rather than an empty bar, because progress survives a
        // release.
        showProgress(loader.get(), bar.get(), scaleVal);
    } else {
        core::log(keys::kLoaderNotSet);
    }
    showParticle(curID, true);
    setSounds(curID);
    // A CleanHit entry moves the rubbing point away from the tool's own position; without one the
    // tool itself is the point.
    core::Object* hit = entry(CleanHit, curID);
    curCleanHit = hit ? hit : obj;
}

void CleaningManager::onDragClean()
{
    // Also stops the remaining drag events of a press whose step has just been completed, since
    // ProgressEndCheck() clears the flag.
    if (!validTool(curID) || static_cast<std::size_t>(curID) >= rub.size() || !rub[static_cast<std::size_t>(curID)])
        return;
    if (!toolDrag_.drag(ui::currentPointer()))
        return;
    // Tested after the drag, so in shower mode tool 0 still follows the finger but rubs nothing.
    if (curID == 0 && showerMode != 0)
        return;
    RubRule rule;
    if (!ruleFor(curID, rule) || !curCleanHit)
        return;
    anim::ParticleSystem* particle = entry(CleanParticle, curID);
    const bool emits = curID <= 3;
    // Adds one rub at the hit point and reports whether the step is complete. With steps of 0.2 on
    // a single drop, four rubs bring the bar to 0.8 and the fifth finishes. Tools above 3 rub
    // without emitting particles.
    const bool done = rubStep(rule, curCleanHit->transform().position().xy(), scaleVal, bar.get(), [&](std::size_t) {
        if (particle && emits)
            particle->emit(1);
    });
    if (done)
        ProgressEndCheck();
}

void CleaningManager::ProgressEndCheck()
{
    if (scaleVal < kStepDone)
        return;
    if (curID == 0)
        ++showerMode;
    showParticle(curID, false);
    scaleVal = 0;
    // Disarmed and hidden before checkCleaningEnd(), which may take out the same tool again. In
    // order "11", EnableObj() would otherwise find it still armed and do nothing, or the fresh
    // tool would be hidden right away.
    if (validTool(curID))
        rub[static_cast<std::size_t>(curID)] = false;
    resetProgress(loader.get(), bar.get());
    withSound([](SettingsManager& s) { s.StopSounds(); });
    toolDrag_.restore();
    if (core::Object* tool = entry(CleanObjects, curID))
        tool->setActive(false);
    checkCleaningEnd();
}

// Puts the tool back but leaves scaleVal and its rub flag alone, so the next press carries on from
// the same progress.
void CleaningManager::EndClean()
{
    if (!toolDrag_.end(ui::currentPointer()))
        return;
    withSound([](SettingsManager& s) { s.StopSounds(); });
    toolDrag_.restore();
    showParticle(curID, false);
}

void CleaningManager::checkCleaningEnd()
{
    if (cleanDone_)
        return;
    // curBtn already points past the step just finished. For "021" it is 1 after tool 0, which
    // brings tool 2, then 2, which brings tool 1, and then 3, which equals the size and ends the
    // phase.
    if (static_cast<std::size_t>(curBtn) < tempArr2.size()) {
        if (isIconClean) {
            EnableBtn();
        } else {
            EnableObj(tempArr2[static_cast<std::size_t>(curBtn)]);
            ++curBtn;
        }
        return;
    }
    cleanDone_ = true;
    core::log(keys::kCleaningFinished);
    if (!onCompleteCleaning.empty())
        onCompleteCleaning.invoke();
}

void CleaningManager::setSounds(int n)
{
    // The sound number is the tool id shifted by soundStartIndex: tool 2 with a start of 4 plays
    // 6.
    withSound([n, this](SettingsManager& s) { s.PlayParticleSnd(n + soundStartIndex); });
}

void CleaningManager::showParticle(int id, bool on)
{
    if (anim::ParticleSystem* p = entry(CleanParticle, id))
        p->object().setActive(on);
}

// The rule points at the manager's own lists and copies nothing, so it must not outlive the
// manager. Tools 1 and 2 share the drops: the first makes them appear, the second wipes them and
// takes the mud along. A step of 0.005 means about 200 rubs for one fully visible patch.
bool CleaningManager::ruleFor(int id, RubRule& rule) const
{
    switch (id) {
    case 0: rule = {&dust1, false, 1.5f, 0.005f}; return true;
    case 1: rule = {&sprayWater, true, 1.5f, 0.2f}; return true;
    case 2: rule = {&sprayWater, false, 1.5f, 0.005f, &dirtyMud, -0.005f}; return true;
    case 3: rule = {&floorWater, false, 3.0f, 0.005f}; return true;
    case 6:
    case 8:
    case 9: rule = {&dummy, true, 3.5f, 0.005f}; return true;
    default: return false;
    }
}

} // namespace kit::cleaning
