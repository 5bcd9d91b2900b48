#pragma once
// Polygon helpers for colliders: outline simplification and the split of a
// simple polygon into convex pieces small enough for Box2D (at most
// b2_maxPolygonVertices corners each).
#include <vector>

#include "platform/core/math.h"

namespace physics {

using Polygon = std::vector<core::Vec2>;

// Positive when the corners run counter-clockwise (y up).
float signedArea(const Polygon& polygon);
// Counter-clockwise with no reflex corner (collinear corners allowed).
bool isConvex(const Polygon& polygon);

// Douglas-Peucker on a closed outline: drops corners closer than `tolerance`
// (the outline's units) to the line through their neighbours that are kept.
Polygon simplifyOutline(const Polygon& outline, float tolerance);

// Convex pieces (counter-clockwise, 3 to maxVertices corners) that exactly
// cover a simple polygon of either winding: ear clipping, then Hertel-Mehlhorn
// merging of neighbours while the union stays convex. Empty when the outline is
// degenerate or crosses itself.
std::vector<Polygon> convexPieces(const Polygon& outline, int maxVertices = 8);

} // namespace physics
