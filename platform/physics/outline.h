#pragma once
// The outline of a picture's opaque pixels, for colliders built from a sprite.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/convex.h"

namespace physics {

// Outer boundaries of the areas whose alpha is at least `alphaThreshold`, in
// pixel corner coordinates (x right, y down, (0, 0) the top-left corner of the
// picture); holes are filled. rgba: RGBA32, `width`
// * 4 bytes a row, top row first. Pixels that touch only at a corner belong to
// different areas.
std::vector<Polygon> traceAlphaOutlines(std::span<const std::uint8_t> rgba, int width, int height,
                                        std::uint8_t alphaThreshold = 128);

} // namespace physics
