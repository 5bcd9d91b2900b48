/*
 * Runs a two-step drag: a tool picks up an item and then puts it down at the first target. start
 * prepares the lists and, with DragOnStart, startTool shows the tool and the targets and opens the
 * items. While the tool is dragged, onDragTool looks for an item until isCatched is set; on
 * release EndDragTool either puts the item down or sends the tool back still loaded.
 * CompletedItems is both the count on screen and the index of the next end place, so it must grow
 * by exactly one per put-down. endCheck closes the activity once the places are full.
 */
#include "kit/cleaning/drag_tool_manager.h"

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/keys.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

namespace {
constexpr const char* kWho = "DragAndDropWithToolManager";
constexpr float kPopSeconds = 0.7f;
constexpr float kLastPopSeconds = 0.5f;
} // namespace

void DragAndDropWithToolManager::describe(reflect::Type<DragAndDropWithToolManager>& t)
{
    t.field("DragObjects", &DragAndDropWithToolManager::DragObjects)
        .field("DragHit", &DragAndDropWithToolManager::DragHit)
        .field("DragEndObjects", &DragAndDropWithToolManager::DragEndObjects)
        .field("ItemSeparator", &DragAndDropWithToolManager::ItemSeparator)
        .field("StarParticle", &DragAndDropWithToolManager::StarParticle)
        .field("HandArrow", &DragAndDropWithToolManager::HandArrow)
        .field("DragOnStart", &DragAndDropWithToolManager::DragOnStart)
        .field("hideEndObjects", &DragAndDropWithToolManager::hideEndObjects)
        .field("TutorialMode", &DragAndDropWithToolManager::TutorialMode)
        .field("DragTool", &DragAndDropWithToolManager::DragTool)
        .field("ToolHit", &DragAndDropWithToolManager::ToolHit)
        .field("hitObjOnTool", &DragAndDropWithToolManager::hitObjOnTool)
        .field("countTxt", &DragAndDropWithToolManager::countTxt)
        .field("onCompleteDrag", &DragAndDropWithToolManager::onCompleteDrag)
        .op("beginDragTool", &DragAndDropWithToolManager::beginDragTool)
        .op("onDragTool", &DragAndDropWithToolManager::onDragTool)
        .op("EndDragTool", &DragAndDropWithToolManager::EndDragTool);
}

void DragAndDropWithToolManager::start()
{
    prepareItems(DragObjects, DragEndObjects, hideEndObjects);
    groupItems(kWho, ItemSeparator, DragObjects, DragHit, tempArr);
    if (hitObjOnTool)
        hitObjOnTool->setActive(false);
    // endCheck compares against the number of places, so with 5 items and 3 places the third
    // put-down finishes the activity and two items stay unplaced.
    if (DragObjects.size() > DragEndObjects.size())
        core::log(kWho, ": ", DragObjects.size(), " items but ", DragEndObjects.size(),
                  " places for them; the activity ends when the places are full");
    if (DragOnStart)
        startTool();
}

void DragAndDropWithToolManager::startTool()
{
    if (DragTool) {
        DragTool->setActive(true);
        ExtensionMethods::EnableDrag(*DragTool, true);
    }
    for (auto& target : DragHit)
        if (target) {
            target->setActive(true);
            ExtensionMethods::popUp(*target, 0, 1, kPopSeconds);
        }
    // Sets up TotalDragItems, which EndDragTool later shows as the total. It stands before the
    // tutorial part because that part can return early.
    openItems(DragObjects, TotalDragItems, RemainingItems);
    if (!TutorialMode)
        return;
    if (!HandArrow) {
        core::log(keys::kHandMissing);
        return;
    }
    core::log(keys::kHandPrint);
    // The first hint pairs the tool with the first item; at the first pick-up onDragTool starts a
    // second one that pairs the item with the target.
    if (DragTool && !DragObjects.empty() && DragObjects[0]) {
        HandArrow->setActive(true);
        ExtensionMethods::arrowhandAnim(*HandArrow, *DragTool, *DragObjects[0], 1);
    }
}

void DragAndDropWithToolManager::beginDragTool(core::Object* obj)
{
    if (finished_ || !obj || !drag_.begin(obj, ui::currentPointer()))
        return;
    if (TutorialMode && HandArrow)
        ExtensionMethods::HideHand(*HandArrow);
}

void DragAndDropWithToolManager::onDragTool()
{
    // The order of the two tests matters: drag_.drag must run even while an item is carried, so
    // that the tool keeps following the finger. Only the search for another item is skipped then.
    if (!drag_.drag(ui::currentPointer()) || isCatched)
        return;
    core::Object* tool = drag_.item();
    core::Object* point = ToolHit ? ToolHit.get() : tool;
    if (!point)
        return;
    for (auto& ref : DragObjects) {
        core::Object* item = ref.get();
        // A picked item is switched off further down, so the active test also keeps it from being
        // picked twice. The first item in list order within reach is taken, not the nearest one.
        if (!item || !item->activeInHierarchy() || distanceBetween(*item, *point) >= kPickDistance)
            continue;
        isCatched = true;
        // isFirst lets this second hint start only once, however many items are picked up later.
        if (!isFirst && HandArrow && !DragHit.empty() && DragHit[0]) {
            isFirst = true;
            HandArrow->setActive(true);
            ExtensionMethods::arrowhandAnim(*HandArrow, *item, *DragHit[0], 1);
        }
        // Kept until the put-down, which sets the same sprite on the end place. An item without an
        // Image leaves it empty: no picture is set, yet the item still counts as placed.
        curSpr = item->getComponent<ui::Image>() ? ExtensionMethods::GetSprite(*item) : render::SpriteRef{};
        item->setActive(false);
        if (hitObjOnTool && curSpr)
            ExtensionMethods::SetSprite(*hitObjOnTool, curSpr, 130, true);
        withSound([](SettingsManager& s) { s.DropSnd(); });
        break;
    }
}

void DragAndDropWithToolManager::EndDragTool()
{
    if (!drag_.end(ui::currentPointer()))
        return;
    core::Object* target = DragHit.empty() ? nullptr : DragHit[0].get();
    // Read before countPlaced raises the count, so the first put-down fills place 0 and the second
    // place 1.
    const auto slot = static_cast<std::size_t>(CompletedItems);
    // The distance is taken from the carried picture, not from the tool, and must be measured
    // before restore sends the tool back. The slot test refuses a put-down when no end place is
    // left.
    if (isCatched && hitObjOnTool && target && distanceBetween(*hitObjOnTool, *target) < kDropDistance &&
        slot < DragEndObjects.size()) {
        if (HandArrow)
            ExtensionMethods::HideHand(*HandArrow);
        isCatched = false;
        drag_.restore();
        hitObjOnTool->setActive(false);
        if (DragEndObjects[slot] && curSpr)
            ExtensionMethods::SetSprite(*DragEndObjects[slot], curSpr, 100, true);
        withSound([](SettingsManager& s) { s.RevealSnd(); });
        if (StarParticle) {
            StarParticle->object().transform().setPosition(target->transform().position());
            StarParticle->play();
        }
        countPlaced(CompletedItems, RemainingItems, countTxt.get(), TotalDragItems);
        endCheck();
    } else {
        drag_.restore(); // a carried item stays on the tool
    }
}

void DragAndDropWithToolManager::endCheck()
{
    if (finished_ || CompletedItems < static_cast<int>(DragEndObjects.size()))
        return;
    // Set before the callbacks run, so they already see finished() as true and beginDragTool
    // refuses a new drag.
    finished_ = true;
    core::log(keys::kDragFinished);
    if (DragTool) {
        ExtensionMethods::EnableDrag(*DragTool, false);
        DragTool->setActive(false);
    }
    // Reverses the pop-in of startTool; the first target takes 0.5 seconds, the others 0.7.
    for (std::size_t g = 0; g < DragHit.size(); ++g)
        if (DragHit[g])
            ExtensionMethods::popUp(*DragHit[g], 1, 0, g == 0 ? kLastPopSeconds : kPopSeconds);
    if (!onCompleteDrag.empty())
        onCompleteDrag.invoke();
}

} // namespace kit::cleaning
