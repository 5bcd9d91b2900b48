/*
 * Counts the pointers that are down on the widget and inside it, and derives the target graphic's
 * tint from those counts and the interactable state. The pointer handlers only adjust a count and
 * then call applyTransition, which works the tint out afresh. lateUpdate repeats that, so a
 * changed flag, colour or visibility group shows without a call here.
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace ui {

void Selectable::describe(reflect::Type<Selectable>& t)
{
    t.field("interactable", &Selectable::interactable)
        .field("transition", &Selectable::transition)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .op("SetInteractable", &Selectable::setInteractable)
        .op("Select", &Selectable::select);
}

bool Selectable::isInteractable() const { return interactable && effectiveGroup(object()).interactable; }

void Selectable::select() { EventSystem::setSelected(&object()); }

void Selectable::awake()
{
    if (!targetGraphic)
        targetGraphic = object().getComponent<Graphic>();
    applyTransition();
}

void Selectable::lateUpdate() { applyTransition(); }

void Selectable::onDisable()
{
    // Both counts are dropped, so the widget does not come back pressed or highlighted when it is
    // enabled again.
    pointersDown_ = pointersInside_ = 0;
    applyTransition();
}

void Selectable::onPointerDown(const core::PointerEvent&)
{
    ++pointersDown_;
    applyTransition();
}

void Selectable::onPointerUp(const core::PointerEvent&)
{
    // A release after onDisable has cleared the count would otherwise leave -1, and the next press
    // would only reach 0 and not show as pressed.
    pointersDown_ = std::max(0, pointersDown_ - 1);
    applyTransition();
}

void Selectable::onPointerEnter(const core::PointerEvent&)
{
    ++pointersInside_;
    applyTransition();
}

void Selectable::onPointerExit(const core::PointerEvent&)
{
    pointersInside_ = std::max(0, pointersInside_ - 1);
    applyTransition();
}

void Selectable::applyTransition()
{
    Graphic* g = targetGraphic.get();
    if (!g)
        return;
    if (transition != Transition::ColorTint) {
        g->setTint(core::Color::white());
        return;
    }
    core::Color tint = normalColor;
    // The order is the priority: disabled wins over pressed, pressed over highlighted.
    if (!isInteractable())
        tint = disabledColor;
    else if (isPressed())
        tint = pressedColor;
    else if (pointersInside_ > 0)
        tint = highlightedColor;
    g->setTint(tint);
}

} // namespace ui
