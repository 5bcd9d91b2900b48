/*
 * Keeps a value within a range, places the fill and handle from it, and turns pointer positions
 * back into values. Pointer input ends in setValue, so a drag is clamped, rounded and notified
 * like a call from code. The visuals are derived from the value and are also rebuilt in
 * lateUpdate, so a changed range or direction shows without a setter.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/rect.h"
#include "platform/ui/value_actions.h"

namespace ui {

void Slider::describe(reflect::Type<Slider>& t)
{
    t.base<Selectable>()
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
}

void Slider::awake()
{
    Selectable::awake();
    // The reflected value field writes value_ directly, so it is clamped here; no action runs for
    // this.
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::lateUpdate()
{
    Selectable::lateUpdate();
    updateVisuals();
}

float Slider::clampValue(float v) const
{
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v)
{
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v)
{
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping: setting 1.5 on a 0..1 slider that is already at 1 runs nothing.
    if (value_ != before)
        invokeWithValue(onValueChanged, value_);
}

float Slider::normalizedValue() const
{
    // An empty range gives 0 instead of dividing by zero. A reversed range works too: from 10 to
    // 0, the value 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0 : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::updateVisuals()
{
    float n = normalizedValue();
    if (Rect* fill = fillRect.get())
        detail::spanAnchors(*fill, direction, 0, n);
    if (Rect* handle = handleRect.get())
        detail::spanAnchors(*handle, direction, n, n);
}

Rect* Slider::track()
{
    // The handle's parent is preferred, then the fill's, and last the slider's own rect.
    for (Rect* part : {handleRect.get(), fillRect.get()})
        if (part && part->object().parent())
            if (Rect* r = part->object().parent()->getComponent<Rect>())
                return r;
    return object().getComponent<Rect>();
}

void Slider::followPointer(core::Vec2 world)
{
    if (Rect* t = track())
        setNormalizedValue(detail::fractionAlong(*t, direction, world) - grabOffset_);
}

void Slider::onPointerDown(const core::PointerEvent& e)
{
    Selectable::onPointerDown(e);
    if (!isInteractable())
        return;
    grabOffset_ = 0;
    Rect* handle = handleRect.get();
    Rect* t = track();
    // A press on the handle leaves the value alone and remembers the offset: at 0.5, grabbed at
    // 0.53, it is 0.03, so dragging to 0.73 gives 0.7. A press elsewhere jumps there with no
    // offset.
    if (handle && t && handle->containsWorld(e.worldPosition.xy()))
        grabOffset_ = detail::fractionAlong(*t, direction, e.worldPosition.xy()) - normalizedValue();
    else
        followPointer(e.worldPosition.xy());
}

void Slider::onDrag(const core::PointerEvent& e)
{
    if (isInteractable())
        followPointer(e.worldPosition.xy());
}

} // namespace ui
