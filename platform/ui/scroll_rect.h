#pragma once
// A scroll view: dragging moves its content inside the viewport, on the axes allowed. Clamped keeps the
// content covering the viewport; elastic lets it overshoot while dragged and springs back; inertia keeps
// it gliding after release. The normalised position (0..1 per axis, 0 = left / bottom) is what linked
// scrollbars show and set. Disabling the component stops it scrolling (drags then reach its parents).
// The content is expected to be a child of the viewport (or scaled like it).
#include "platform/core/math.h"
#include "platform/reflect/call.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class Rect;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public core::Component {
public:
    core::Ref<Rect> content;
    core::Ref<Rect> viewport; // defaults to this object's Rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    core::Ref<Scrollbar> horizontalScrollbar;
    core::Ref<Scrollbar> verticalScrollbar;
    reflect::Actions onValueChanged; // on every change of the normalised position

    static void describe(reflect::Type<ScrollRect>& t);

    core::Vec2 normalizedPosition();
    void setNormalizedPosition(core::Vec2 n);
    void setNormalizedPosition(int axis, float value); // axis 0 horizontal, 1 vertical
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedPosition(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition(1, v); }
    core::Vec2 velocity() const { return velocity_; } // canvas units per second
    void stopMovement() { velocity_ = {}; }

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onBeginDrag(const core::PointerEvent& e) override;
    void onDrag(const core::PointerEvent& e) override;
    void onEndDrag(const core::PointerEvent& e) override;

private:
    struct Bounds {
        core::Vec2 min, max;
        core::Vec2 size() const { return max - min; }
    };
    Rect* view();
    Bounds viewBounds();
    Bounds contentBounds(); // in the viewport's space, grown to the view where smaller
    core::Vec2 calculateOffset(core::Vec2 delta);
    core::Vec2 pointerInView(const core::PointerEvent& e);
    void setContentPosition(core::Vec2 anchored);
    void linkScrollbars();
    void updateScrollbars();

    bool dragging_ = false;
    core::Vec2 pointerStart_;
    core::Vec2 contentStart_;
    core::Vec2 velocity_;
    core::Vec2 previousPosition_;
    core::Vec2 lastNotified_{-1, -1};
};

} // namespace ui
