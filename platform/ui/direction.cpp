/*
 * Converts between fractions along a direction and a rect's anchors or a world point.
 */
#include "platform/ui/direction.h"

#include "platform/core/object.h"
#include "platform/ui/rect.h"

namespace ui::detail {

void spanAnchors(Rect& rect, Direction d, float from, float to)
{
    // Mirrors the span and keeps from <= to: 0.2 to 0.5 becomes 0.5 to 0.8.
    if (reversed(d)) {
        float f = 1 - to;
        to = 1 - from;
        from = f;
    }
    if (axisOf(d) == 0) {
        rect.anchorMin = {from, 0};
        rect.anchorMax = {to, 1};
    } else {
        rect.anchorMin = {0, from};
        rect.anchorMax = {1, to};
    }
}

float fractionAlong(Rect& container, Direction d, core::Vec2 world)
{
    // Brings the layout up to date before the box is read.
    container.layout();
    core::Vec3 local =
        container.transform().inverseTransformPoint({world.x, world.y, container.transform().position().z});
    Box b = container.rect();
    // An empty container gives 0 instead of dividing by zero, which a reversed direction turns
    // into 1.
    float f = axisOf(d) == 0 ? (b.width > 0 ? (local.x - b.x) / b.width : 0)
                             : (b.height > 0 ? (local.y - b.y) / b.height : 0);
    return reversed(d) ? 1 - f : f;
}

} // namespace ui::detail
