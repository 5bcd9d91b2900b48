#pragma once
// What pointer, trigger and collision callbacks receive.
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace core {

class Object;

struct PointerEvent {
    int pointerId = 0;       // 0 for the mouse, the finger index for touches
    Vec2 screenPosition;     // pixels, y down, as the window reports them
    Vec2 delta;              // pixels moved since the last event of this pointer
    Vec3 worldPosition;      // screenPosition through the main camera
    Ref<Object> target;      // the object the event is delivered to
    Ref<Object> pressObject; // the object the pointer went down on
};

// The other side of a trigger or collision contact.
struct Contact {
    Ref<Object> other;          // the other collider's object: its name and tag identify it
    Ref<Handled> otherCollider; // the other collider component
    Vec2 point;                 // a contact point in world units, when Box2D reports one
    Vec2 relativeVelocity;      // world units per second
};

} // namespace core
