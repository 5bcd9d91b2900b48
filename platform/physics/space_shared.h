#pragma once
// Internal to the Space's files: poses, placements and shape checks both building and syncing use.
#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/space.h"

namespace physics::spaced {

constexpr float kSamePosition = 1e-5f; // world units
constexpr float kSameAngle = 1e-5f;    // radians
constexpr float kSamePlacement = 1e-3f;

// World position and z angle (radians) of a transform.
inline void poseOf(const core::Transform& t, b2Vec2& position, float& angle)
{
    core::Vec3 p = t.position();
    core::Quat q = t.rotation();
    position.Set(p.x, p.y);
    angle = 2.0f * std::atan2(q.z, q.w);
}

inline bool samePose(b2Vec2 p, float a, b2Vec2 q, float b)
{
    float da = std::remainder(a - b, 2.0f * b2_pi);
    return std::fabs(p.x - q.x) <= kSamePosition && std::fabs(p.y - q.y) <= kSamePosition &&
           std::fabs(da) <= kSameAngle;
}

inline b2BodyType toBox2d(BodyType t)
{
    switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}

// Maps the collider object's local points into its body's frame: inverse(body
// pose) * collider world.
inline void placementOf(const Collider2D& c, const BodyRecord& r, float out[6])
{
    const core::Affine& w = c.object().transform().localToWorld();
    b2Vec2 p;
    float angle;
    poseOf(r.owner->transform(), p, angle);
    float cs = std::cos(angle), sn = std::sin(angle);
    // R(-angle) * [w.m | w.t - p]
    out[0] = cs * w.m[0][0] + sn * w.m[1][0];
    out[1] = cs * w.m[0][1] + sn * w.m[1][1];
    out[2] = -sn * w.m[0][0] + cs * w.m[1][0];
    out[3] = -sn * w.m[0][1] + cs * w.m[1][1];
    float tx = w.t.x - p.x, ty = w.t.y - p.y;
    out[4] = cs * tx + sn * ty;
    out[5] = -sn * tx + cs * ty;
}

inline b2Vec2 place(const float k[6], core::Vec2 v)
{
    return {k[0] * v.x + k[1] * v.y + k[4], k[2] * v.x + k[3] * v.y + k[5]};
}

// A convex piece Box2D accepts: corners apart by more than its weld distance,
// and some area.
inline bool usablePiece(std::vector<b2Vec2>& pts)
{
    std::vector<b2Vec2> kept;
    for (b2Vec2 v : pts)
        if (kept.empty() || b2DistanceSquared(kept.back(), v) > b2_linearSlop * b2_linearSlop)
            kept.push_back(v);
    while (kept.size() > 1 && b2DistanceSquared(kept.front(), kept.back()) <= b2_linearSlop * b2_linearSlop)
        kept.pop_back();
    if (kept.size() < 3)
        return false;
    float area = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
        area += b2Cross(kept[i], kept[(i + 1) % kept.size()]);
    if (std::fabs(area) * 0.5f < 1e-5f)
        return false;
    pts = std::move(kept);
    return true;
}

inline int depthOf(const core::Object& o)
{
    int d = 0;
    for (const core::Object* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

template <class T>
inline void eraseValue(std::vector<T*>& v, T* x)
{
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

} // namespace physics::spaced
