/*
 * Runs the scooping activity on state kept in isCatched, curStep, isPlaced and pos. start() leads
 * to StartDragTool(), directly or as the callback of the fly-in. The pointer operations then
 * cycle: ToolBeginDrag() notes a return point, ToolDrag() lifts an item onto the tip,
 * ToolEndDrag() looks for a slot. A filled slot goes through PlayReveal() and HitActivity(), which
 * resets the tool and, after the last slot, leads to DoInvoke(). StartDragTool() has to run before
 * the first drop, because it sets toolstartPos and sizes isPlaced.
 */
#include "kit/tools/drag_tool_manager.h"

#include <string>

#include "kit/assembly/group_slots.h"
#include "kit/scenes/counter.h"
#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "kit/tools/keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

// kStartDragTool and kDoInvoke are also the callback names that start() and HitActivity() hand to
// moveTo(), so both operations must stay registered under these keys.
void DragToolManager::describe(reflect::Type<DragToolManager>& t)
{
    using T = DragToolManager;
    t.field("hand", &T::hand)
        .field("nextBtn", &T::nextBtn)
        .field("moreBtn", &T::moreBtn)
        .field("hAd", &T::hAd)
        .field("dropPos", &T::dropPos)
        .field("moveObj", &T::moveObj)
        .field("toolObj", &T::toolObj)
        .field("toolHitObj", &T::toolHitObj)
        .field("rewP", &T::rewP)
        .field("countTxt", &T::countTxt)
        .field("isDefaultStart", &T::isDefaultStart)
        .field("isFirstMove", &T::isFirstMove)
        .field("isLastMove", &T::isLastMove)
        .field("isLastHide", &T::isLastHide)
        .field("isIndividualEndHitMode", &T::isIndividualEndHitMode)
        .field("pickHitValue", &T::pickHitValue)
        .field("dropHitHitValue", &T::dropHitHitValue)
        .field("items", &T::items)
        .field("endItems", &T::endItems)
        .field("movePoses", &T::movePoses)
        .field("OnComplete", &T::OnComplete)
        .op(keys::kStartDragTool, &T::StartDragTool)
        .op("ToolBeginDrag", &T::ToolBeginDrag)
        .op("ToolDrag", &T::ToolDrag)
        .op("ToolEndDrag", &T::ToolEndDrag)
        .op("UpdateCountTxt", &T::UpdateCountTxt)
        .op("PlayReveal", &T::PlayReveal)
        .op("HitActivity", &T::HitActivity)
        .op(keys::kDoInvoke, &T::DoInvoke)
        .op("DishCooked", &T::DishCooked)
        .op("LevelFinished1", &T::LevelFinished1);
}

void DragToolManager::start()
{
    // The counter counts slots: the end comes when they are filled, whatever the number of items.
    totalCount = static_cast<int>(endItems.size());
    // A pick deactivates its item, so 3 items for 4 slots would leave curStep at 3. The message
    // does not stop the start.
    if (items.size() < endItems.size())
        core::log(object().path(), ": ", items.size(), " items for ", endItems.size(), " slots; it cannot finish");
    if (!isDefaultStart)
        return;
    if (isFirstMove && moves())
        ExtensionMethods::moveTo(*moveObj, *movePoses[0], *movePoses[1], 1, object(), keys::kStartDragTool);
    else
        StartDragTool();
}

void DragToolManager::StartDragTool()
{
    core::log(keys::kPickLog);
    if (!toolObj) {
        core::log(object().path(), ": no tool");
        return;
    }
    // Taken here and not in start(), so that a fly-in is already over. HitActivity() returns the
    // tool to this position after each filled slot.
    toolstartPos = toolObj->transform().localPosition();
    toolObj->setActive(true);
    ExtensionMethods::VisibleObj(*toolObj, true);
    ExtensionMethods::EnableDrag(*toolObj, true);
    if (hand && !items.empty() && items[0])
        ExtensionMethods::arrowhandAnim(*hand, *toolObj, *items[0], 1);
    isPlaced.assign(endItems.size(), false);
    UpdateCountTxt();
}

void DragToolManager::UpdateCountTxt() { kit::scenes::showCount(countTxt.get(), curStep, totalCount); }

void DragToolManager::ToolBeginDrag()
{
    if (!toolObj || !drag_.begin(toolObj.get(), ui::currentPointer()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    pos = toolObj->transform().position();
}

void DragToolManager::ToolDrag()
{
    if (!drag_.drag(ui::currentPointer()) || isCatched || !toolHitObj)
        return; // one item rides the tip at a time
    // List order decides, not nearness: with pickHitValue 1 and items at 0.9 and 0.2, the one
    // listed first is taken. An item at exactly 1 is not picked. The activity check also passes
    // over items picked before.
    for (const auto& item : items) {
        if (!item || !item->activeInHierarchy())
            continue;
        if ((dist = ExtensionMethods::getDistance(*toolHitObj, *item)) >= pickHitValue)
            continue;
        isCatched = true;
        if (!isFirst) {
            isFirst = true;
            if (hand && dropPos)
                ExtensionMethods::arrowhandAnim(*hand, *item, *dropPos, 1);
        }
        curSpr_ = ExtensionMethods::GetSprite(*item);
        pos = item->transform().position();
        item->setActive(false);
        kit::assembly::showPicture(*toolHitObj, curSpr_);
        ExtensionMethods::SetRotation(*toolHitObj, *item);
        ExtensionMethods::SetScale(*toolHitObj, *item);
        toolHitObj->setActive(true);
        withSound([](SettingsManager& s) { s.DropSnd(); });
        return;
    }
}

void DragToolManager::ToolEndDrag()
{
    if (!drag_.end(ui::currentPointer()))
        return;
    // A miss leaves isCatched set, so the item stays on the tip and the next drag can drop it
    // without a new pick.
    if (isCatched && toolHitObj) {
        if (isIndividualEndHitMode) {
            // The first empty slot within reach wins: with slots 0 and 1 both in reach and slot 0
            // filled, the item goes into slot 1.
            for (std::size_t i = 0; i < endItems.size() && i < isPlaced.size(); ++i) {
                core::Object* slot = endItems[i].get();
                if (!slot || isPlaced[i] || ExtensionMethods::getDistance(*toolHitObj, *slot) >= dropHitHitValue)
                    continue;
                isPlaced[i] = true;
                kit::assembly::showPicture(*slot, curSpr_);
                slot->setActive(true);
                PlayReveal(slot);
                HitActivity();
                return;
            }
        } else if (dropPos && ExtensionMethods::getDistance(*toolHitObj, *dropPos) < dropHitHitValue) {
            // With one shared drop place, curStep is also the index of the next slot: after two
            // drops it is 2, so the third item goes into endItems[2].
            const auto i = static_cast<std::size_t>(curStep);
            if (i < endItems.size() && endItems[i]) {
                core::Object& slot = *endItems[i];
                kit::assembly::showPicture(slot, curSpr_);
                slot.setActive(true);
                PlayReveal(&slot);
                HitActivity();
                return;
            }
        }
    }
    toolObj->transform().setPosition(pos); // where the drag began, or where the carried item lay
}

void DragToolManager::PlayReveal(core::Object* obj)
{
    withSound([](SettingsManager& s) { s.RevealSnd(); });
    if (rewP && obj) {
        ExtensionMethods::SetPosition(rewP->object(), *obj);
        rewP->play();
    }
}

void DragToolManager::HitActivity()
{
    if (hand)
        ExtensionMethods::HideHand(*hand);
    isCatched = false;
    toolObj->transform().setLocalPosition(toolstartPos);
    if (toolHitObj)
        toolHitObj->setActive(false);
    ++curStep;
    UpdateCountTxt();
    // With 3 slots the third drop raises curStep to 3, and 3 < 3 fails, so the activity ends. The
    // reset to 0 comes after UpdateCountTxt(), so the text keeps the full count.
    if (curStep < static_cast<int>(endItems.size()))
        return;
    core::log(keys::kSuccessLog);
    curStep = 0;
    ExtensionMethods::EnableDrag(*toolObj, false);
    toolObj->setActive(false);
    if (isLastMove && moves())
        ExtensionMethods::moveTo(*moveObj, *movePoses[1], *movePoses[0], 1, object(), keys::kDoInvoke);
    else
        DoInvoke();
}

void DragToolManager::DoInvoke()
{
    // Hiding waits until here so that a fly-out can finish first. It precedes OnComplete, whose
    // handlers therefore run with the object already switched off.
    if (isLastHide)
        object().setActive(false);
    OnComplete.invoke();
}

void DragToolManager::DishCooked() { core::log(keys::kDishCookedLog); }

void DragToolManager::LevelFinished1() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

} // namespace kit::tools
