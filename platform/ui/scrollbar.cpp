/*
 * Keeps a value and a handle size, both 0..1, and shows them by spanning the handle's anchors
 * along its track. Pointer input becomes a fraction of the track and goes through setValue(),
 * which scrolls the linked view before firing the actions. The view answers through setSize() and
 * setValueWithoutNotify(), which ends the round trip.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/value_actions.h"

namespace ui {

void Scrollbar::describe(reflect::Type<Scrollbar>& t)
{
    t.base<Selectable>()
        .field("handleRect", &Scrollbar::handleRect)
        .field("direction", &Scrollbar::direction)
        .field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .op("SetValue", &Scrollbar::setValue);
}

void Scrollbar::awake()
{
    Selectable::awake();
    value_ = clampValue(value_);
    updateVisuals();
}

void Scrollbar::lateUpdate()
{
    Selectable::lateUpdate();
    updateVisuals();
}

float Scrollbar::clampValue(float v) const
{
    v = std::clamp(v, 0.0f, 1.0f);
    // Steps include both ends: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1)
        v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::setValueWithoutNotify(float v)
{
    value_ = clampValue(v);
    updateVisuals();
}

void Scrollbar::setValue(float v)
{
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping and stepping, so a drag within one step fires nothing.
    if (value_ == before)
        return;
    if (ScrollRect* view = linked_.get())
        view->setNormalizedPosition(linkedAxis_, value_);
    invokeWithValue(onValueChanged, value_);
}

void Scrollbar::setSize(float s)
{
    size_ = std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::updateVisuals()
{
    if (Rect* handle = handleRect.get()) {
        // The handle's start travels over what its size leaves free: value 0.5 and size 0.2 span
        // 0.4 to 0.6.
        float from = value_ * (1 - size_);
        detail::spanAnchors(*handle, direction, from, from + size_);
    }
}

Rect* Scrollbar::track()
{
    if (Rect* h = handleRect.get(); h && h->object().parent())
        if (Rect* r = h->object().parent()->getComponent<Rect>())
            return r;
    return object().getComponent<Rect>();
}

void Scrollbar::followPointer(core::Vec2 world)
{
    Rect* t = track();
    // A full-size handle has no room to move, and the division below would be by zero.
    if (!t || size_ >= 1)
        return;
    // The handle's start follows the pointer, less where on the handle it was grabbed.
    float start = detail::fractionAlong(*t, direction, world) - grabOffset_;
    setValue(start / (1 - size_));
}

void Scrollbar::onPointerDown(const core::PointerEvent& e)
{
    Selectable::onPointerDown(e);
    if (!isInteractable())
        return;
    Rect* t = track();
    if (!t)
        return;
    float at = detail::fractionAlong(*t, direction, e.worldPosition.xy());
    float start = value_ * (1 - size_);
    // Grabbing the handle does not move it: pressed at 0.45 on a handle spanning 0.4 to 0.6, it
    // keeps an offset of 0.05 for the drag.
    if (at >= start && at <= start + size_) {
        grabOffset_ = at - start;
    } else {
        grabOffset_ = size_ / 2; // a press on the track brings the handle's middle there
        followPointer(e.worldPosition.xy());
    }
}

void Scrollbar::onDrag(const core::PointerEvent& e)
{
    if (isInteractable())
        followPointer(e.worldPosition.xy());
}

} // namespace ui
