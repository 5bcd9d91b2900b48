#pragma once
// A scrollbar: a handle of `size` (fraction of the track) at `value` (0..1) along its track. Linked to a
// scroll view, its value is the view's normalised position on that axis, both ways.
#include "platform/reflect/call.h"
#include "platform/ui/direction.h"
#include "platform/ui/selectable.h"

namespace ui {

class ScrollRect;

class Scrollbar : public Selectable {
public:
    core::Ref<Rect> handleRect; // its parent is the track
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;           // 0 or 1: continuous
    reflect::Actions onValueChanged; // an action without argument receives the new value

    static void describe(reflect::Type<Scrollbar>& t);

    float value() const { return value_; }
    void setValue(float v); // clamped 0..1 (and stepped); moves a linked scroll view; notifies on change
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);

    void awake() override;
    void lateUpdate() override;
    void onPointerDown(const core::PointerEvent& e) override;
    void onDrag(const core::PointerEvent& e) override;

private:
    friend class ScrollRect;
    float clampValue(float v) const;
    void updateVisuals();
    Rect* track();
    void followPointer(core::Vec2 world);
    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;
    core::Ref<ScrollRect> linked_;
    int linkedAxis_ = 0;
};

} // namespace ui
