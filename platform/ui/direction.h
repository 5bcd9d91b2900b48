#pragma once
// Which way a slider or scrollbar grows, and the helpers both use to place their parts.
#include "platform/core/math.h"

namespace ui {

class Rect;

enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

namespace detail {
inline int axisOf(Direction d) { return d == Direction::LeftToRight || d == Direction::RightToLeft ? 0 : 1; }
inline bool reversed(Direction d) { return d == Direction::RightToLeft || d == Direction::TopToBottom; }
// Sets anchors so the rect spans [from, to] (fractions of its parent) along the axis, all of the other.
void spanAnchors(Rect& rect, Direction d, float from, float to);
// Where a world point falls along the container's axis, 0..1 in the direction's sense (unclamped).
float fractionAlong(Rect& container, Direction d, core::Vec2 world);
} // namespace detail

} // namespace ui
