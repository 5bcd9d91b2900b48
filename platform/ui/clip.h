#pragma once
// Cuts triangles to a convex polygon (a mask's corners), keeping uv and colour interpolated.
#include <span>
#include <vector>

#include "platform/render/draw_list.h"

namespace ui::detail {

// `triangles`: three vertices each; the result is again three each. `polygon`: corners in order, either
// winding.
void clipTriangles(std::vector<render::Vertex>& triangles, std::span<const core::Vec2> polygon);

} // namespace ui::detail
