#pragma once
// The layout rectangle of a user-interface object, in canvas units (100 per world unit on the camera
// canvas). Its box is placed in the parent's box by anchors (fractions of the parent's size), a pivot
// (the fraction of its own box that sits on its position) and an anchored position (the pivot's offset
// from the anchor reference point). The object's local position follows the anchored position; moving
// the transform directly (a tween, a drag) moves the anchored position with it.
#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

// A box in some object's local space, canvas units.
struct Box {
    float x = 0, y = 0, width = 0, height = 0; // x, y: bottom-left corner
    core::Vec2 min() const { return {x, y}; }
    core::Vec2 max() const { return {x + width, y + height}; }
    core::Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(core::Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class Rect : public core::Component {
public:
    core::Vec2 anchorMin{0.5f, 0.5f};
    core::Vec2 anchorMax{0.5f, 0.5f};
    core::Vec2 pivot{0.5f, 0.5f};
    core::Vec2 anchoredPosition;    // canvas units, pivot relative to the anchor reference point
    core::Vec2 sizeDelta{100, 100}; // canvas units added to the anchors' share of the parent's size

    static void describe(reflect::Type<Rect>& t);
    void awake() override;

    // Size in canvas units: the anchors' share of the parent's size plus sizeDelta.
    core::Vec2 size() const;
    void setSize(core::Vec2 size); // changes sizeDelta so that size() == size
    // The box in the object's own space (the pivot at the origin).
    Box rect() const;

    // Brings the local position in line with the anchored position (or takes over a moved transform).
    // Queries below call it first, with the parents'.
    void layout();
    // Bottom-left, top-left, top-right, bottom-right, world units.
    std::array<core::Vec3, 4> worldCorners();
    core::Vec3 worldCenter();
    bool containsWorld(core::Vec2 world);
    // A screen point (pixels, y down) through the main camera.
    bool contains(core::Vec2 screenPoint);
    // The centre of the box on the screen, pixels (what a playtest taps).
    core::Vec2 screenCenter();

private:
    friend class Canvas;
    core::Vec2 anchorReference() const; // in the parent's local space
    core::Vec2 parentSize() const;
    Box parentRect() const;

    bool drivenByCanvas_ = false; // a root canvas places its own transform
    bool synced_ = false;
    core::Vec2 lastAnchored_;
    core::Vec2 lastLocal_;
};

// The nearest Rect on the object or above it (null outside any canvas).
Rect* rectOf(const core::Object& object);

} // namespace ui
