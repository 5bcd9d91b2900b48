/*
 * Carries one item with one pointer at a time: begin records where the item was, drag moves it,
 * end closes the drag and restore puts the item back.
 */
#include "platform/ui/drag_protocol.h"

#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/ui/event_system.h"

namespace ui {

bool DragProtocol::isOurs(const core::PointerEvent* event) const
{
    return open_ && event && event->pointerId == pointerId_ && item_;
}

bool DragProtocol::begin(core::Object* item, const core::PointerEvent* event, core::Object* dragParent)
{
    if (!item || !event)
        return false;
    if (open_) {
        // An open drag whose finger has lifted without its end reaching us (its object went inactive)
        // would lock every later drag out: put it back and take the new one.
        if (item_ && EventSystem::isPointerDown(pointerId_))
            return false;
        // Runs before the new start is recorded, so picking up the same item again records the
        // place it was put back to.
        restore();
    }
    item_ = item;
    startPosition_ = item->transform().position();
    startParent_ = item->parent();
    startSibling_ = item->siblingIndex();
    reparented_ = dragParent && dragParent != item->parent();
    if (reparented_) {
        item->setParent(dragParent, true);
        // Last among its siblings, so in a canvas it is drawn over them.
        item->setAsLastSibling();
    }
    pointerId_ = event->pointerId;
    open_ = true;
    return true;
}

bool DragProtocol::drag(const core::PointerEvent* event)
{
    if (!isOurs(event))
        return false;
    item_->transform().setPosition(screenToWorldAtDepth(event->screenPosition, depth));
    return true;
}

bool DragProtocol::end(const core::PointerEvent* event)
{
    if (!isOurs(event))
        return false;
    // The item and its start are kept, so restore can still put it back after the end.
    open_ = false;
    return true;
}

void DragProtocol::restore()
{
    open_ = false;
    core::Object* item = item_.get();
    if (!item)
        return;
    if (reparented_) {
        item->setParent(startParent_.get(), true);
        item->setSiblingIndex(startSibling_);
        reparented_ = false;
    }
    // Written after the parent is back, because this is a world position.
    item->transform().setPosition(startPosition_);
}

} // namespace ui
