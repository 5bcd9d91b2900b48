/*
 * Runs drags of scene items onto targets through two exclusive channels: copy_, where a copy
 * follows the pointer while the item waits, and direct_, where the item itself moves. A begin
 * method opens a channel and records what was taken; the matching end method closes it, measures
 * dist to the target and either gives the item back or applies the success. StartDrag comes before
 * the drops, because it sizes isEndPlaced and zeroes the counters. Drops on own places and slots
 * pass through endCheck, which raises OnComplete via DoInvoke once the last one is filled.
 */
#include "kit/assembly/simple_drag_manager.h"

#include "kit/assembly/keys.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::assembly {

using services::common::ExtensionMethods;

void SimpleDragManager::describe(reflect::Type<SimpleDragManager>& t)
{
    using T = SimpleDragManager;
    // DragRunObj leads to the same Drag as the other copy drags. keys::kFeedEndCheck has to stay
    // registered, because EndDragFeed hands that key to its tween as the call to make when the
    // bite ends.
    t.base<GroupSlots>()
        .field("dragObjs", &T::dragObjs)
        .field("dragObjsParent", &T::dragObjsParent)
        .field("dragObjsCount", &T::dragObjsCount)
        .field("dragObjsEndparent", &T::dragObjsEndparent)
        .field("endObjs", &T::endObjs)
        .field("hitValue", &T::hitValue)
        .field("levelMode", &T::levelMode)
        .field("model", &T::model)
        .field("mouth", &T::mouth)
        .field("animFood", &T::animFood)
        .field("curFoodId", &T::curFoodId)
        .field("rewP", &T::rewP)
        .field("hand", &T::hand)
        .field("runObj", &T::runObj)
        .field("trayL", &T::trayL)
        .field("trayR", &T::trayR)
        .field("isDefaultStart", &T::isDefaultStart)
        .field("OnComplete", &T::OnComplete)
        .op("StartDrag", &T::StartDrag)
        .op("BeginDrag", &T::BeginDrag)
        .op("BeginDragGroup", &T::BeginDragGroup)
        .op("BeginDragRunObj", &T::BeginDragRunObj)
        .op("Drag", &T::Drag)
        .op("DragRunObj", &T::Drag)
        .op("EndDrag", &T::EndDrag)
        .op("EndDragGroup", &T::EndDragGroup)
        .op("EndDragModel", &T::EndDragModel)
        .op("EndDragFeed", &T::EndDragFeed)
        .op("EndDragDress", &T::EndDragDress)
        .op("BeginDragObj", &T::BeginDragObj)
        .op("DragObj", &T::DragObj)
        .op("EndDragModelObj", &T::EndDragModelObj)
        .op(keys::kFeedEndCheck, &T::FeedEndCheck);
}

void SimpleDragManager::start()
{
    clearSlotFlags();
    // A parent overrides the scene's own list: its children become dragObjs and dragObjsCount
    // their number, so StartDrag shows them all.
    if (dragObjsParent) {
        dragObjs.clear();
        for (core::Object* c : dragObjsParent->children())
            dragObjs.emplace_back(c);
        dragObjsCount = static_cast<int>(dragObjs.size());
    }
    if (isDefaultStart)
        StartDrag();
}

void SimpleDragManager::StartDrag()
{
    // trayL alone decides whether trays are in play; trayR counts only beside it. DoInvoke
    // switches the same drags off again.
    if (trayL) {
        ExtensionMethods::EnableDrag(*trayL, true);
        if (trayR)
            ExtensionMethods::EnableDrag(*trayR, true);
    }
    object().setActive(true);
    ExtensionMethods::VisibleObj(object(), true);
    if (hand && !dragObjs.empty() && dragObjs[0]) {
        if (!endObjs.empty() && endObjs[0])
            ExtensionMethods::arrowhandAnim(*hand, *dragObjs[0], *endObjs[0], 1);
        else if (!group0EndObjs.empty() && group0EndObjs[0])
            ExtensionMethods::arrowhandAnim(*hand, *dragObjs[0], *group0EndObjs[0], 1);
    }
    // The count is clamped at 0 before the cast, since a negative int would turn into a huge size
    // and show everything. With 5 items, a count of 3 shows the first three, 9 shows all five and
    // -1 shows none.
    const std::size_t shown = std::min(dragObjs.size(), static_cast<std::size_t>(std::max(dragObjsCount, 0)));
    for (std::size_t i = 0; i < shown; ++i)
        if (dragObjs[i]) {
            dragObjs[i]->setActive(true);
            ExtensionMethods::VisibleObj(*dragObjs[i], true);
        }
    for (const auto& e : endObjs)
        if (e)
            ExtensionMethods::SetColor(*e, core::Color{1, 1, 1, 1});
    nameSlots();
    isEndPlaced.assign(endObjs.size(), false);
    count = 0;
    placedCount = 0;
}

// Common start of the copy drags. On false neither the hand nor the item's alpha has been touched,
// so callers simply return. An item made invisible here gets its alpha back in failure or
// EndDragDress.
bool SimpleDragManager::beginCopy(core::Object* obj, bool takePicture, bool invisible)
{
    if (!obj || copy_.open() || direct_.dragging())
        return false; // one drag at a time
    if (!copy_.begin(*obj, runObj.get(), takePicture))
        return false;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    if (invisible)
        ExtensionMethods::setAlpha(*obj, 0);
    return true;
}

void SimpleDragManager::BeginDrag(core::Object* obj)
{
    if (!beginCopy(obj, true, true))
        return;
    curGId = -1;
    int id = 0;
    // A name without a number gives -1, which EndDrag refuses without a log line.
    curId = parseId(obj->name(), id) ? id : -1;
}

void SimpleDragManager::BeginDragGroup(core::Object* obj)
{
    int id = 0, g = 0;
    // A null obj passes this test on purpose of the order: beginCopy turns it away without a log
    // line.
    if (obj && !parseIdGroup(obj->name(), id, g)) {
        core::log(object().path(), ": item \"", obj->name(), "\" is not named id-group; not taken");
        return;
    }
    // In "Can" mode the item stays visible during the drag, because it is kept for further slots.
    if (!beginCopy(obj, true, !isCan()))
        return;
    curId = id;
    curGId = g;
    // This is a copy of the group's flags as they stand now, so EndDragGroup has to mark a filled
    // slot both here and in the group's own list.
    curFlags_ = filled(g);
}

void SimpleDragManager::BeginDragRunObj(core::Object* obj)
{
    int id = -1;
    const bool named = obj && parseId(obj->name(), id);
    // Items 3 and 4 are dragged by the copy's own picture.
    if (!beginCopy(obj, !(named && (id == 3 || id == 4)), true))
        return;
    curGId = -1;
    curId = named ? id : -1;
}

void SimpleDragManager::Drag() { copy_.follow(); }

// Refused drop: the item becomes visible again where it stands and the copy goes. Neither counter
// changes.
void SimpleDragManager::failure()
{
    if (core::Object* p = copy_.part())
        ExtensionMethods::setAlpha(*p, 1);
    copy_.hideCopy();
}

void SimpleDragManager::reward(core::Object& at)
{
    if (!rewP)
        return;
    ExtensionMethods::SetPosition(rewP->object(), at);
    rewP->play();
}

void SimpleDragManager::EndDrag()
{
    if (!copy_.end())
        return;
    core::Object* run = copy_.copy();
    const auto i = static_cast<std::size_t>(curId);
    // curId is tested for a negative value first, so the wrapped index i is never used for a
    // lookup.
    if (curId < 0 || i >= endObjs.size() || !endObjs[i] || !run) {
        if (curId >= 0)
            core::log(object().path(), ": item ", curId, " has no place");
        failure();
        return;
    }
    dist = ExtensionMethods::getDistance(*run, *endObjs[i]);
    // The reach is exclusive: with hitValue 1, a drop at 0.99 fits and one at exactly 1 is
    // refused.
    if (dist >= hitValue || (i < isEndPlaced.size() && isEndPlaced[i])) {
        failure();
        return;
    }
    if (i < isEndPlaced.size())
        isEndPlaced[i] = true;
    copy_.part()->setActive(false);
    endObjs[i]->setActive(true);
    // Only the position is set here; endCheck plays the effect.
    if (rewP)
        ExtensionMethods::SetPosition(rewP->object(), *endObjs[i]);
    copy_.hideCopy();
    endCheck();
}

void SimpleDragManager::EndDragGroup()
{
    if (!copy_.end())
        return;
    core::Object* run = copy_.copy();
    // Without a copy or a valid group the search is skipped and -1 leads to the same refusal as no
    // free slot in reach.
    const int s = run && curGId >= 0 ? freeSlotNear(curGId, *run, hitValue, curFlags_) : -1;
    if (s < 0) {
        failure();
        return;
    }
    const auto si = static_cast<std::size_t>(s);
    curFlags_[si] = true;
    filled(curGId)[si] = true;
    if (!isCan())
        copy_.part()->setActive(false);
    core::Object& slot = *slots(curGId)[si];
    ExtensionMethods::popUp(slot, 0, 1, 0.7f);
    slot.setActive(true);
    if (isCan())
        showPicture(slot, copy_.picture);
    if (rewP)
        ExtensionMethods::SetPosition(rewP->object(), slot);
    copy_.hideCopy();
    endCheck();
}

void SimpleDragManager::EndDragModel()
{
    if (!copy_.end())
        return;
    core::Object* run = copy_.copy();
    const auto i = static_cast<std::size_t>(curId);
    if (!model || !run || (dist = ExtensionMethods::getDistance(*run, *model)) >= hitValue) {
        failure();
        return;
    }
    // Showing the item's own object is optional: an unnumbered item still succeeds on the model.
    if (curId >= 0 && i < endObjs.size() && endObjs[i])
        endObjs[i]->setActive(true);
    ++count;
    copy_.part()->setActive(false);
    reward(*model);
    copy_.hideCopy();
}

void SimpleDragManager::EndDragFeed()
{
    if (!copy_.end())
        return;
    core::Object* run = copy_.copy();
    // The distance is measured only when mouth, animFood and the copy exist; otherwise dist keeps
    // its earlier value.
    if (!mouth || !animFood || !run || (dist = ExtensionMethods::getDistance(*run, *mouth)) >= hitValue ||
        curId != curFoodId || isEating) {
        failure();
        return;
    }
    // Stays set until FeedEndCheck, so food dropped during a bite is refused.
    isEating = true;
    ++count;
    copy_.part()->setActive(false);
    showPicture(*animFood, copy_.picture);
    ExtensionMethods::SetPosition(*animFood, *mouth);
    // The previous bite shrank animFood to 0, so it needs full size again before the next tween.
    ExtensionMethods::SetScale(*animFood, 1, 1, 1);
    animFood->setActive(true);
    ExtensionMethods::scaleTo(*animFood, 0, 0, 0, kBiteSeconds, object(), keys::kFeedEndCheck);
    reward(*mouth);
    copy_.hideCopy();
}

void SimpleDragManager::FeedEndCheck()
{
    isEating = false;
    if (animFood)
        animFood->setActive(false);
    // Invoked directly, not through DoInvoke, so trays stay draggable and the object stays visible
    // for the next bite.
    OnComplete.invoke();
}

void SimpleDragManager::EndDragDress()
{
    if (!copy_.end())
        return;
    // Measured by this drop (to the model, or the item's own place without one), not the last drag's.
    core::Object* run = copy_.copy();
    const auto i = static_cast<std::size_t>(curId);
    core::Object* target = model ? model.get() : (curId >= 0 && i < endObjs.size() ? endObjs[i].get() : nullptr);
    // Without a target the distance becomes the limit itself, which the test below treats as too
    // far.
    dist = run && target ? ExtensionMethods::getDistance(*run, *target) : kDressDistance;
    core::Object* part = copy_.part();
    if (part && dist >= kDressDistance)
        showPicture(*part, copy_.picture);
    if (part)
        ExtensionMethods::setAlpha(*part, 1);
    copy_.hideCopy();
}

void SimpleDragManager::BeginDragObj(core::Object* obj)
{
    // copy_.open() here and direct_.dragging() in beginCopy keep the two channels from running
    // together.
    if (!obj || copy_.open() || !direct_.begin(obj, ui::currentPointer(), dragObjsEndparent.get()))
        return;
    if (hand)
        ExtensionMethods::HideHand(*hand);
}

void SimpleDragManager::DragObj() { direct_.drag(ui::currentPointer()); }

void SimpleDragManager::EndDragModelObj()
{
    if (!direct_.end(ui::currentPointer()))
        return;
    core::Object* item = direct_.item();
    if (!item || !model || (dist = ExtensionMethods::getDistance(*item, *model)) >= hitValue) {
        direct_.restore();
        return;
    }
    ++count;
    ExtensionMethods::SetPosition(*item, *model);
    item->setActive(true);
    reward(*model);
    // One direct drop completes at once, whatever placedCount says.
    DoInvoke();
}

void SimpleDragManager::endCheck()
{
    if (rewP)
        rewP->play();
    ++count;
    ++placedCount;
    // With 2 own places and 3 slots, the fifth filled place completes.
    const int places = static_cast<int>(endObjs.size()) + slotCount();
    if (placedCount < places)
        return;
    count = 0;
    placedCount = 0;
    core::log(keys::kFinishedLog);
    DoInvoke();
}

void SimpleDragManager::DoInvoke()
{
    // With trays only their dragging ends; without them the whole object is hidden until StartDrag
    // shows it again.
    if (trayL) {
        ExtensionMethods::EnableDrag(*trayL, false);
        if (trayR)
            ExtensionMethods::EnableDrag(*trayR, false);
    } else {
        ExtensionMethods::VisibleObj(object(), false);
    }
    OnComplete.invoke();
}

} // namespace kit::assembly
