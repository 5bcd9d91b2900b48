/*
 * Ties each pointer event kind to one action list and registers the eight lists for reflection
 * under their member names. A kind is handled exactly while its list is non-empty; nothing is
 * cached, so a change to a list shows in the next query.
 */
#include "platform/ui/event_trigger.h"

#include "platform/reflect/type.h"

namespace ui {

void EventTrigger::describe(reflect::Type<EventTrigger>& t)
{
    t.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("pointerClick", &EventTrigger::pointerClick)
        .field("pointerEnter", &EventTrigger::pointerEnter)
        .field("pointerExit", &EventTrigger::pointerExit)
        .field("beginDrag", &EventTrigger::beginDrag)
        .field("drag", &EventTrigger::drag)
        .field("endDrag", &EventTrigger::endDrag);
}

const reflect::Actions& EventTrigger::actionsFor(PointerEventKind kind) const
{
    switch (kind) {
    case PointerEventKind::Down: return pointerDown;
    case PointerEventKind::Up: return pointerUp;
    case PointerEventKind::Click: return pointerClick;
    case PointerEventKind::Enter: return pointerEnter;
    case PointerEventKind::Exit: return pointerExit;
    case PointerEventKind::BeginDrag: return beginDrag;
    case PointerEventKind::Drag: return drag;
    case PointerEventKind::EndDrag: return endDrag;
    }
    // A kind with no case above gets the pointerDown list, since the function must return a
    // reference to something that outlives the call.
    return pointerDown;
}

bool EventTrigger::handlesPointerEvent(PointerEventKind kind) const { return !actionsFor(kind).empty(); }

} // namespace ui
