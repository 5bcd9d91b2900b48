#pragma once
// A slider: a value between minValue and maxValue, shown by a fill and a handle, set by pressing or
// dragging along it.
#include "platform/reflect/call.h"
#include "platform/ui/direction.h"
#include "platform/ui/selectable.h"

namespace ui {

class Slider : public Selectable {
public:
    core::Ref<Rect> fillRect;   // stretched from the start to the value
    core::Ref<Rect> handleRect; // placed at the value; its parent is the track the pointer moves on
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    reflect::Actions onValueChanged; // an action without argument receives the new value

    static void describe(reflect::Type<Slider>& t);

    float value() const { return value_; }
    void setValue(float v); // clamped (and rounded for wholeNumbers); runs onValueChanged when it changes
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void awake() override;
    void lateUpdate() override;
    void onPointerDown(const core::PointerEvent& e) override;
    void onDrag(const core::PointerEvent& e) override;

private:
    float clampValue(float v) const;
    void updateVisuals();
    Rect* track();
    void followPointer(core::Vec2 world);
    float value_ = 0;
    float grabOffset_ = 0; // where on the handle it was grabbed, so the handle does not jump
};

} // namespace ui
