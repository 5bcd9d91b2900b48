#pragma once
// Where the UI meets the screen and the main camera: window size in pixels and the conversions between
// screen points (pixels, y down) and world points. One place, so the canvas, the layout rectangles and the
// event system agree.
#include <string>

#include "platform/core/math.h"

namespace ui::detail {

struct ScreenView {
    float widthPixels = 1280;
    float heightPixels = 720;
    core::Vec3 cameraPosition{0, 0, -10};
    core::Quat cameraRotation;
    float orthographicSize = 3.6f; // the camera's size field, world units
    float viewHalfHeight = 0;      // half the view height, world units; 0: orthographicSize

    float halfHeight() const { return viewHalfHeight > 0 ? viewHalfHeight : orthographicSize; }
    // The canvas is 720 units tall at the camera's size and grows with a view grown for a narrow screen.
    float canvasHeight() const { return 720 * halfHeight() / orthographicSize; }
};

ScreenView screenView();
// Tests: use this view instead of the screen and main camera (null restores them).
void overrideScreenView(const ScreenView* view);
core::Vec2 screenToWorld(core::Vec2 screenPoint);
core::Vec2 worldToScreen(core::Vec3 world);

} // namespace ui::detail

namespace ui::detail {
// Position of a sorting layer in the project's list (unknown names sort as "Default", at 0).
int sortingLayerIndex(const std::string& name);
} // namespace ui::detail

namespace core {
class Object;
}

namespace ui::detail {
// How a 2D object sorts when drawn (its sprite renderer's layer and order), for picking the topmost.
struct SortKey {
    int layer = 0;
    int order = 0;
};
SortKey spriteSortKey(const core::Object& object);
} // namespace ui::detail
