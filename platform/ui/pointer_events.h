#pragma once
// How pointer events find their receiver. An event goes to the object under the pointer or, when none of
// its components handles that event, to the nearest ancestor that does (a press on a button's label
// reaches the button; a drag on an item of a scroll view reaches the scroll view).
//
// A component handles an event when its type overrides the matching core::Component virtual
// (onPointerDown, onPointerClick, onBeginDrag, ...) and it is active and enabled. A component that
// overrides them all but answers only some (EventTrigger answers the events it has actions for) also
// implements ui::PointerEventFilter.
#include "platform/core/events.h"

namespace core {
class Component;
class Object;
} // namespace core

namespace ui {

enum class PointerEventKind { Down, Up, Click, Enter, Exit, BeginDrag, Drag, EndDrag };

class PointerEventFilter {
public:
    virtual ~PointerEventFilter() = default;
    virtual bool handlesPointerEvent(PointerEventKind kind) const = 0;
};

bool handles(const core::Component& component, PointerEventKind kind);
// The object itself or its nearest ancestor with a component that handles the event; null if none.
core::Object* findHandler(core::Object* from, PointerEventKind kind);
// Calls the event's virtual on every component of the object that handles it. Exceptions are logged with
// the object path and the frame goes on.
void deliver(core::Object& object, PointerEventKind kind, const core::PointerEvent& event);

} // namespace ui
