#pragma once
// 2D colliders: "BoxCollider2D", "CircleCollider2D" and "PolygonCollider2D". A
// collider belongs to the nearest Rigidbody2D on its object or above it; an
// object with colliders and no body is static ground that code may move. Sizes
// are in the object's local units and follow its scale.
//
// Triggers collide with nothing but report onTriggerEnter / Stay (every physics
// step) / Exit, also between objects that are static or moved by code. Solid
// colliders report onCollisionEnter / Exit. Events reach the enabled components
// of both objects (and of the body's object when the collider sits on a child);
// a disabled collider raises nothing, and disabling or destroying one
// mid-contact sends the exits.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/convex.h"
#include "platform/reflect/type.h"

class b2Fixture;

namespace physics {

class Rigidbody2D;
struct BodyRecord;

// A convex piece or a circle in the collider object's local space.
struct ShapePiece {
    bool circle = false;
    core::Vec2 center;
    float radius = 0;
    Polygon corners; // convex, counter-clockwise, 3 to 8 corners
};

class Collider2D : public core::Component {
public:
    static void describe(reflect::Type<Collider2D>& t);

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    core::Vec2 offset() const { return offset_; }
    void setOffset(core::Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; } // Box2D restitution, 0..1
    void setBounciness(float bounciness);

    // The body this collider belongs to (null for static ground without a
    // Rigidbody2D).
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside (false while disabled).
    bool overlapPoint(core::Vec2 world) const;

    void onEnable() override;
    void onDisable() override;

    // Local-space pieces; called when the collider is (re)built.
    virtual std::vector<ShapePiece> pieces() const = 0;

protected:
    void changed(); // rebuild before the next step or query

private:
    friend class Space;
    friend class Contacts;
    bool isTrigger_ = false;
    core::Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    BodyRecord* record_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    float placement_[6] = {}; // body-local map of the shapes (2x2 + translation) when built
    unsigned placedVersion_ = ~0u;
    bool registered_ = false;
    bool pending_ = false;
};

class BoxCollider2D : public Collider2D {
public:
    static void describe(reflect::Type<BoxCollider2D>& t);
    core::Vec2 size() const { return size_; }
    void setSize(core::Vec2 size);
    std::vector<ShapePiece> pieces() const override;

private:
    core::Vec2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    static void describe(reflect::Type<CircleCollider2D>& t);
    float radius() const { return radius_; }
    void setRadius(float radius);
    std::vector<ShapePiece> pieces() const override;

private:
    float radius_ = 0.5f;
};

// A polygon of any shape (concave is fine: it is split into convex pieces).
// With no points, the outline of the object's sprite (its SpriteRenderer) is
// traced, simplified and split instead.
class PolygonCollider2D : public Collider2D {
public:
    static void describe(reflect::Type<PolygonCollider2D>& t);
    const Polygon& points() const { return points_; }
    void setPoints(Polygon points);
    std::vector<ShapePiece> pieces() const override;

private:
    Polygon points_;
};

} // namespace physics
