#pragma once
// What lies under a screen point: user interface first (canvases from the top, later siblings over
// earlier ones), then 2D colliders (topmost by sprite sorting). Objects whose visibility groups do not
// block pointer hits are passed over, so the pointer reaches what lies behind them.
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace core {
class Object;
}

namespace ui {

class Canvas;
class Graphic;

// Graphics of a canvas in drawing order (active objects, sibling order, enabled graphics).
std::vector<Graphic*> graphicsInOrder(Canvas& canvas);

// The topmost raycast-target graphic's object under the point (pixels, y down), or null.
core::Object* raycastUi(core::Vec2 screenPoint);
// The topmost object under the point: a UI graphic, else a 2D collider's object; null when none.
core::Object* raycastAll(core::Vec2 screenPoint);

// Where a finger would touch the object: the centre of its layout rectangle, else its world position through
// the main camera (pixels, y down). Playtests tap and drag here.
core::Vec2 screenPointOf(core::Object& object);

// 2D colliders under a world point, in any order. Physics provides it (physics::objectsAtPoint); without
// it the pointer only reaches user interface. Wired where both modules exist:
//   ui::setColliderQuery(physics::objectsAtPoint);
using ColliderQuery = std::function<std::vector<core::Object*>(core::Vec2 world)>;
void setColliderQuery(ColliderQuery query);
// While this answers true, nothing of the scene takes pointer hits (a full-screen advert covers it).
void setScreenCover(std::function<bool()> covered);

} // namespace ui
