#pragma once
// Binds pointer events of its object to wired actions. It answers only the events it has actions for, so
// the others still bubble to its parents (a trigger with drag actions on a button's child leaves the
// click to the button). For drag protocols the argument is often the object itself: {"object": path}.
#include "platform/reflect/call.h"
#include "platform/ui/pointer_events.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class EventTrigger : public core::Component, public PointerEventFilter {
public:
    reflect::Actions pointerDown;
    reflect::Actions pointerUp;
    reflect::Actions pointerClick;
    reflect::Actions pointerEnter;
    reflect::Actions pointerExit;
    reflect::Actions beginDrag;
    reflect::Actions drag;
    reflect::Actions endDrag;

    static void describe(reflect::Type<EventTrigger>& t);

    bool handlesPointerEvent(PointerEventKind kind) const override;
    const reflect::Actions& actionsFor(PointerEventKind kind) const;

    void onPointerDown(const core::PointerEvent&) override { pointerDown.invoke(); }
    void onPointerUp(const core::PointerEvent&) override { pointerUp.invoke(); }
    void onPointerClick(const core::PointerEvent&) override { pointerClick.invoke(); }
    void onPointerEnter(const core::PointerEvent&) override { pointerEnter.invoke(); }
    void onPointerExit(const core::PointerEvent&) override { pointerExit.invoke(); }
    void onBeginDrag(const core::PointerEvent&) override { beginDrag.invoke(); }
    void onDrag(const core::PointerEvent&) override { drag.invoke(); }
    void onEndDrag(const core::PointerEvent&) override { endDrag.invoke(); }
};

} // namespace ui
