/*
 * Holds the settings of the 2D colliders and turns them into the circles and convex pieces that
 * physics fixtures are built from. Enabling and disabling a collider adds it to and removes it
 * from the Space, while a new shape, offset or trigger flag goes through changed() so that the
 * Space can rebuild it. Friction and bounciness need no rebuild and are written straight to the
 * fixtures. The pieces() methods work in the object's local space and have the offset already
 * added.
 */
#include "platform/physics/collider.h"

#include <box2d/box2d.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/space.h"
#include "platform/physics/sprite_outline.h"

namespace physics {

namespace {
// Splitting an outline is the costly part of building a polygon collider, and the same outlines come back
// (every copy of a template, every visit to a level): each distinct outline, compared bit for bit, is
// split once per process and the pieces reused, so they are exactly what a fresh split gives.
const std::vector<Polygon>& cachedConvexPieces(const Polygon& outline)
{
    // The raw bytes of the points serve as the cache key, so Vec2 must be two floats without
    // padding; padding bytes could make equal outlines look different.
    static_assert(std::is_trivially_copyable_v<core::Vec2> && sizeof(core::Vec2) == 2 * sizeof(float));
    static std::unordered_map<std::string, std::vector<Polygon>> cache;
    std::string key(outline.size() * sizeof(core::Vec2), '\0');
    std::memcpy(key.data(), outline.data(), key.size());
    // The caller has added the offset already, so the same points with another offset make a
    // separate entry. Empty results are kept too, so a bad outline isn't split again.
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(std::move(key), convexPieces(outline, b2_maxPolygonVertices)).first;
    // References into an unordered_map survive later insertions, so the caller may hold this one
    // while others are added.
    return it->second;
}
} // namespace

void Collider2D::describe(reflect::Type<Collider2D>& t)
{
    t.field("isTrigger", &Collider2D::isTrigger_)
        .field("offset", &Collider2D::offset_)
        .field("friction", &Collider2D::friction_)
        .field("bounciness", &Collider2D::bounciness_);
}

void Collider2D::onEnable() { Space::get().addCollider(*this); }
void Collider2D::onDisable() { Space::get().removeCollider(*this); }
void Collider2D::changed() { Space::get().colliderChanged(*this); }

void Collider2D::setTrigger(bool trigger)
{
    isTrigger_ = trigger;
    changed();
}

void Collider2D::setOffset(core::Vec2 offset)
{
    offset_ = offset;
    changed();
}

void Collider2D::setFriction(float friction)
{
    // Before fixtures exist, the loop does nothing and only the stored value changes.
    friction_ = friction;
    for (b2Fixture* f : fixtures_)
        f->SetFriction(friction); // existing contacts keep their mixed friction until they end
}

void Collider2D::setBounciness(float bounciness)
{
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_)
        f->SetRestitution(bounciness);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return object().getComponentInParent<Rigidbody2D>(); }

bool Collider2D::overlapPoint(core::Vec2 world) const
{
    // prepare() has to come before the loop, because it lets pending changes take effect and may
    // replace the fixtures that are tested.
    if (!registered_)
        return false;
    Space::get().prepare();
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint({world.x, world.y}))
            return true;
    return false;
}

void BoxCollider2D::describe(reflect::Type<BoxCollider2D>& t)
{
    t.base<Collider2D>().field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::setSize(core::Vec2 size)
{
    size_ = size;
    changed();
}

std::vector<ShapePiece> BoxCollider2D::pieces() const
{
    // Size (2, 1) with offset (0.5, 0) gives half extents (1, 0.5) and corners (-0.5, -0.5), (1.5,
    // -0.5), (1.5, 0.5), (-0.5, 0.5), counter-clockwise as ShapePiece requires.
    core::Vec2 h = size_ * 0.5f, o = offset();
    ShapePiece box;
    box.corners = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    return {box};
}

void CircleCollider2D::describe(reflect::Type<CircleCollider2D>& t)
{
    t.base<Collider2D>().field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::setRadius(float radius)
{
    radius_ = radius;
    changed();
}

std::vector<ShapePiece> CircleCollider2D::pieces() const
{
    ShapePiece circle;
    circle.circle = true;
    circle.center = offset();
    circle.radius = radius_;
    return {circle};
}

void PolygonCollider2D::describe(reflect::Type<PolygonCollider2D>& t)
{
    t.base<Collider2D>().field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::setPoints(Polygon points)
{
    points_ = std::move(points);
    changed();
}

std::vector<ShapePiece> PolygonCollider2D::pieces() const
{
    // The collider's own points win; the sprite is traced only when there are none, and it may
    // give several outlines.
    std::vector<Polygon> outlines;
    if (!points_.empty())
        outlines.push_back(points_);
    else
        outlines = spriteOutlines(object());

    std::vector<ShapePiece> out;
    // Each outline is a copy, so adding the offset leaves points_ as it was set.
    for (Polygon outline : outlines) {
        for (core::Vec2& v : outline)
            v += offset();
        const std::vector<Polygon>& convex = cachedConvexPieces(outline);
        // An outline that can't be split adds no pieces, but the remaining outlines still get
        // theirs.
        if (convex.empty())
            core::log("PolygonCollider2D on '", object().path(), "': an outline of ", outline.size(),
                      " points crosses itself or encloses no area; that part has no "
                      "collider");
        for (const Polygon& piece : convex) {
            ShapePiece p;
            p.corners = piece;
            out.push_back(std::move(p));
        }
    }
    return out;
}

} // namespace physics
