/*
 * Runs a sorting activity in which items are dragged onto the target of their group. start()
 * schedules startSetup(), which names the items and may call InitDragFunction() to open them and
 * show the hint. A press stores the item's group and index, and EndDragItems() uses them to tell a
 * placed item from a missed or refused one. Placed items raise CompletedItems until endCheck()
 * closes the activity and calls the listeners. isFreeze and finished_ both block new presses.
 */
#include "kit/cleaning/drag_and_drop_manager.h"

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/routine/invoke.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

namespace {
constexpr const char* kWho = "DragAndDropManager";
constexpr float kSetupDelay = 1; // game seconds
constexpr float kSlideSeconds = 1;
} // namespace

void DragAndDropManager::describe(reflect::Type<DragAndDropManager>& t)
{
    t.field("DragObjects", &DragAndDropManager::DragObjects)
        .field("DragHit", &DragAndDropManager::DragHit)
        .field("ItemSeparator", &DragAndDropManager::ItemSeparator)
        .field("DragEndObjects", &DragAndDropManager::DragEndObjects)
        .field("dragCountText", &DragAndDropManager::dragCountText)
        .field("StarParticle", &DragAndDropManager::StarParticle)
        .field("HandArrow", &DragAndDropManager::HandArrow)
        .field("handStartObj", &DragAndDropManager::handStartObj)
        .field("dragPopup", &DragAndDropManager::dragPopup)
        .field("OuterParent", &DragAndDropManager::OuterParent)
        .field("InnerParent", &DragAndDropManager::InnerParent)
        .field("dustbinMovePoses", &DragAndDropManager::dustbinMovePoses)
        .field("DragOnStart", &DragAndDropManager::DragOnStart)
        .field("TutorialMode", &DragAndDropManager::TutorialMode)
        .field("EndObjectVisible", &DragAndDropManager::EndObjectVisible)
        .field("hideEndObjects", &DragAndDropManager::hideEndObjects)
        .field("Isonebyone", &DragAndDropManager::Isonebyone)
        .field("isFreezeMode", &DragAndDropManager::isFreezeMode)
        .field("isFreeze", &DragAndDropManager::isFreeze)
        .field("isStartMove", &DragAndDropManager::isStartMove)
        .field("isEndMove", &DragAndDropManager::isEndMove)
        .field("isLastHide", &DragAndDropManager::isLastHide)
        .field("CustomEndMode", &DragAndDropManager::CustomEndMode)
        .field("LevelName", &DragAndDropManager::LevelName)
        .field("onCompleteDrag", &DragAndDropManager::onCompleteDrag)
        .op("startSetup", &DragAndDropManager::startSetup)
        .op("InitDragFunction", &DragAndDropManager::InitDragFunction)
        .op("beginDragItems", &DragAndDropManager::beginDragItems)
        .op("onDragItems", &DragAndDropManager::onDragItems)
        .op("EndDragItems", &DragAndDropManager::EndDragItems);
}

void DragAndDropManager::start()
{
    // One flag per end object, ready before any drop; the one-by-one rule reads them.
    isPlaced.assign(DragEndObjects.size(), false);
    routine::invoke(*this, keys::kStartSetup, kSetupDelay);
}

// Grouping comes before opening, because the hint and each press read the group from the item's
// name. Without DragOnStart, InitDragFunction() has to be called from outside.
void DragAndDropManager::startSetup()
{
    prepareItems(DragObjects, DragEndObjects, hideEndObjects);
    groupItems(kWho, ItemSeparator, DragObjects, DragHit, tempArr);
    if (DragOnStart)
        InitDragFunction();
}

void DragAndDropManager::InitDragFunction()
{
    if (started_)
        return; // started once: the counters are not counted again
    started_ = true;
    // Lets a manager whose object was hidden be started by this call.
    object().setActive(true);
    openItems(DragObjects, TotalDragItems, RemainingItems);
    if (TutorialMode) {
        // The hand goes from the chosen item to the target of that item's own group.
        const auto i = static_cast<std::size_t>(handStartObj);
        ItemName n;
        core::Object* item = handStartObj >= 0 && i < DragObjects.size() ? DragObjects[i].get() : nullptr;
        core::Object* target = nullptr;
        // DragHit is indexed by group here, so an item named with group 1 sends the hand to the
        // second target. A group without a target leaves the hand unshown, but the pop-up below
        // still appears.
        if (item && readItemName(*item, n) && n.group >= 0 && static_cast<std::size_t>(n.group) < DragHit.size())
            target = DragHit[static_cast<std::size_t>(n.group)].get();
        if (!HandArrow)
            core::log(keys::kHandMissing);
        else if (item && target) {
            HandArrow->setActive(true);
            ExtensionMethods::arrowhandAnim(*HandArrow, *item, *target, 1);
        }
        if (dragPopup)
            dragPopup->setActive(true);
    }
    if (isStartMove)
        slide(true);
}

// Moves only the first target, between two marks: in goes from mark 0 to mark 1, out goes back the
// other way.
void DragAndDropManager::slide(bool in)
{
    if (dustbinMovePoses.size() < 2 || !dustbinMovePoses[0] || !dustbinMovePoses[1] || DragHit.empty() || !DragHit[0]) {
        core::log(kWho, ": the first target's slide needs two marks (outside, inside) and a target");
        return;
    }
    core::Object& from = *dustbinMovePoses[in ? 0 : 1];
    core::Object& to = *dustbinMovePoses[in ? 1 : 0];
    ExtensionMethods::moveTo(*DragHit[0], from, to, kSlideSeconds);
}

void DragAndDropManager::beginDragItems(core::Object* obj)
{
    // Comes before the hint is hidden, so a press during a freeze leaves the hand as it is.
    if (isFreeze || finished_)
        return;
    if (TutorialMode && HandArrow)
        ExtensionMethods::HideHand(*HandArrow);
    if (DragObjects.empty()) {
        core::log(keys::kDragObjectNotSet);
        return;
    }
    ItemName n;
    if (!obj || !readItemName(*obj, n))
        return;
    if (!drag_.begin(obj, ui::currentPointer(), OuterParent.get()))
        return;
    // Kept for EndDragItems(), and written only after begin() has accepted the press, so a refused
    // press cannot change the ids of an item already held.
    curDragID = n.group;
    CurEndID = n.index;
}

void DragAndDropManager::onDragItems()
{
    if (!isFreeze && !DragObjects.empty())
        drag_.drag(ui::currentPointer());
}

// Sorts a release into placed, missed or refused. The drag is ended first, so even a frozen
// manager lets go of the item.
void DragAndDropManager::EndDragItems()
{
    if (!drag_.end(ui::currentPointer()))
        return;
    core::Object* item = drag_.item();
    // A freeze that set in during the drag sends the item back without counting it.
    if (isFreeze || !item) {
        drag_.restore();
        return;
    }
    bool placed = false;
    bool refused = false;
    if (DragHit.empty()) {
        core::log(keys::kDragHitNotSet);
    } else if (findTarget(DragHit, item->transform().position().xy(), curDragID, kDropDistance) >= 0) {
        // Item 3 needs isPlaced[2] to be set, while item 0 never waits. CurEndID is tested to be
        // above 0 before idx - 1 is formed, as an unsigned 0 would wrap round.
        const auto idx = static_cast<std::size_t>(CurEndID);
        // One by one: an item waits for the one before it, whatever EndObjectVisible says.
        if (Isonebyone && CurEndID > 0 && !(idx - 1 < isPlaced.size() && isPlaced[idx - 1])) {
            // The item was on its proper target but out of turn: it springs back like a miss and
            // the end check is skipped.
            refused = true;
        } else {
            placed = true;
            item->setActive(false);
            if (idx < isPlaced.size())
                isPlaced[idx] = true;
            // With a freezeCount of 3 the third placed item sets isFreeze and the count starts
            // again from 0. Nothing here clears isFreeze, so dragging resumes only when it is
            // reset from outside.
            if (isFreezeMode && ++curFreezeCount >= freezeCount) {
                isFreeze = true;
                curFreezeCount = 0;
            }
            if (dragPopup)
                dragPopup->setActive(false);
            // Without EndObjectVisible neither the end object nor the star is shown, but the item
            // still counts.
            if (EndObjectVisible) {
                if (idx < DragEndObjects.size() && DragEndObjects[idx]) {
                    DragEndObjects[idx]->setActive(true);
                    curEndObj = DragEndObjects[idx];
                    if (StarParticle) {
                        StarParticle->object().transform().setPosition(item->transform().position());
                        StarParticle->play();
                    } else {
                        core::log(keys::kStarNotSet);
                    }
                } else {
                    core::log(keys::kDragEndNotSet);
                }
            }
            if (CustomEndMode && LevelName == keys::kFridge && curEndObj)
                ExtensionMethods::SetColor(*curEndObj, core::Color{1, 1, 1, 1});
            // Has to run before endCheck(), which compares CompletedItems with the number of
            // items.
            countPlaced(CompletedItems, RemainingItems, dragCountText.get(), static_cast<long>(DragObjects.size()));
            withSound([](SettingsManager& s) { s.RevealSnd(); });
        }
    }
    if (!refused)
        endCheck();
    // A placed item is hidden and may rest under the inner parent; a missed one goes back to its own
    // parent and place.
    drag_.restore();
    // Must follow restore(), which would otherwise put the item back under its own parent. item is
    // not null here, since placed is set only after that was checked.
    if (placed && InnerParent)
        item->setParent(InnerParent.get(), true);
}

// Ends the activity once, when every item is placed; an empty list never ends it.
void DragAndDropManager::endCheck()
{
    if (finished_ || DragObjects.empty() || CompletedItems < static_cast<int>(DragObjects.size()))
        return;
    core::log(keys::kDragFinished);
    if (onCompleteDrag.empty())
        return; // without a listener the manager only logs
    // Set before the listeners run, so a listener that leads back here finds the activity closed.
    finished_ = true;
    ExtensionMethods::EnableDrag(object(), false);
    if (isLastHide)
        object().setActive(false);
    // The object is closed to dragging and perhaps hidden by now, so a listener that shows it
    // again has the last word. The slide out starts only after the listeners return.
    onCompleteDrag.invoke();
    if (isEndMove)
        slide(false);
}

} // namespace kit::cleaning
