#pragma once
// Internal: the outlines of an object's sprite, in the object's local units,
// for a PolygonCollider2D given no points.
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/convex.h"

namespace physics {

// Traced from the base pixels of the object's SpriteRenderer sprite, simplified
// to within kOutlineTolerancePixels; empty (with a log line) without a sprite.
inline constexpr float kOutlineTolerancePixels = 1.5f;
std::vector<Polygon> spriteOutlines(const core::Object& object);

} // namespace physics
