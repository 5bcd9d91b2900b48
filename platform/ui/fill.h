#pragma once
// Geometry of a filled image: the part of its box that a fill amount shows, as triangles. Radial fills
// sweep around the box's centre, measured in the box's own normalised square, so 0.125 always reaches a
// corner and 0.25, 0.5, 0.75 are exact quarters whatever the aspect.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace ui {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left.
using FillOrigin = int;

struct FillVertex {
    core::Vec2 position; // in the box's space
    core::Vec2 uv;       // 0..1 across the box, y up
};

// Three vertices per triangle. None (or amount 1 of any method) covers the whole box; amount 0 nothing.
std::vector<FillVertex> fillTriangles(const Box& box, FillMethod method, float amount, FillOrigin origin = 0,
                                      bool clockwise = true);

} // namespace ui
