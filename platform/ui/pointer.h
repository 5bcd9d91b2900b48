#pragma once
// The pointer behind an operation, and screen points at a depth. An operation called from a pointer event
// (an EventTrigger's or a button's wired actions, or a component's own onDrag) takes no event argument;
// it asks for the pointer being delivered:
//
//   void Part::Drag()
//   {
//       if (const core::PointerEvent* p = ui::currentPointer())
//           object().transform().setPosition(ui::screenToWorldAtDepth(p->screenPosition, ui::kCanvasDepth));
//   }
#include "platform/core/events.h"
#include "platform/core/math.h"

namespace ui {

// World units in front of the main camera where camera-space canvases lie (Canvas::planeDistance), the
// depth the kit drags at.
inline constexpr float kCanvasDepth = 100;

// The pointer event being delivered right now (id, screen and world position, delta, target), also
// inside the wired actions and operations it leads to; null outside pointer delivery (a tween callback,
// a delayed call, a playtest's `call`).
const core::PointerEvent* currentPointer();

// A screen point (pixels, y down) as a world point depthFromCamera world units in front of the main camera
// (its z is the camera's z plus the depth; x and y as the pointer event's worldPosition).
core::Vec3 screenToWorldAtDepth(core::Vec2 screenPoint, float depthFromCamera);

namespace detail {
// Makes `event` the current pointer while it lives (pointer delivery); nests.
class CurrentPointerScope {
public:
    explicit CurrentPointerScope(const core::PointerEvent& event);
    ~CurrentPointerScope();
    CurrentPointerScope(const CurrentPointerScope&) = delete;
    CurrentPointerScope& operator=(const CurrentPointerScope&) = delete;

private:
    const core::PointerEvent* previous_;
};
} // namespace detail

} // namespace ui
