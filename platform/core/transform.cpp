/*
 * Derives world placement from local position, rotation and scale along the parent chain, and
 * converts world values back to local ones for the setters. A change marks the subtree dirty, and
 * the next read rebuilds the matrix, parent first. A dirty transform therefore has only dirty
 * descendants, which is what lets markDirty stop early.
 */
#include "platform/core/transform.h"

#include "platform/core/object.h"

namespace core {

Vec3 Affine::apply(Vec3 p) const { return applyVector(p) + t; }

Vec3 Affine::applyVector(Vec3 v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Affine Affine::operator*(const Affine& o) const
{
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The right operand acts first: (A * B)(p) = A(B(p)), so B's translation must pass through A.
    r.t = apply(o.t);
    return r;
}

Affine Affine::inverse() const
{
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    if (det == 0) { // a zero scale: nothing maps back; keep translation-only inverse
        r.t = -t;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // From p = M * x + t follows x = inverse(M) * p - inverse(M) * t, so the linear part must be
    // finished before this step.
    r.t = -r.applyVector(t);
    return r;
}

namespace {
Affine compose(Vec3 p, Quat q, Vec3 s)
{
    Affine r;
    // Each column is where one local axis lands after scaling and then rotating. Without rotation,
    // scale (2, 3, 4) gives (2, 0, 0), (0, 3, 0) and (0, 0, 4).
    Vec3 cols[3] = {q.rotate({s.x, 0, 0}), q.rotate({0, s.y, 0}), q.rotate({0, 0, s.z})};
    for (int j = 0; j < 3; ++j) {
        r.m[0][j] = cols[j].x;
        r.m[1][j] = cols[j].y;
        r.m[2][j] = cols[j].z;
    }
    r.t = p;
    return r;
}
} // namespace

void Transform::markDirty()
{
    ++version_;
    if (dirty_)
        return; // the subtree below is dirty already
    dirty_ = true;
    for (Object* child : owner_.children())
        child->transform().markDirty();
}

void Transform::setLocalPosition(Vec3 p)
{
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quat q)
{
    localRotation_ = q;
    markDirty();
}
void Transform::setLocalPose(Vec3 p, Quat q)
{
    localPosition_ = p;
    localRotation_ = q;
    markDirty();
}
void Transform::setLocalScale(Vec3 s)
{
    localScale_ = s;
    markDirty();
}

Affine Transform::parentToWorld() const
{
    Object* parent = owner_.parent();
    return parent ? parent->transform().localToWorld() : Affine{};
}

const Affine& Transform::localToWorld() const
{
    if (dirty_) {
        Affine local = compose(localPosition_, localRotation_, localScale_);
        Object* parent = owner_.parent();
        world_ = parent ? parent->transform().localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return localToWorld().t; }

Quat Transform::rotation() const
{
    // Built from the quaternions because the matrix columns also carry scale. Each ancestor
    // multiplies on the left, so the root's rotation is applied last.
    Quat q = localRotation_;
    for (Object* p = owner_.parent(); p; p = p->parent())
        q = p->transform().localRotation_ * q;
    return q;
}

Vec3 Transform::lossyScale() const
{
    // Rotations between the levels are ignored, so uneven scale under a rotated child is only
    // approximated.
    Vec3 s = localScale_;
    for (Object* p = owner_.parent(); p; p = p->parent())
        s = scale(s, p->transform().localScale_);
    return s;
}

void Transform::setPosition(Vec3 world)
{
    Object* parent = owner_.parent();
    // With an unrotated parent at (10, 0, 0) and scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0). Under a parent with a zero scale only its translation is taken off.
    setLocalPosition(parent ? parent->transform().localToWorld().inverse().apply(world) : world);
}

void Transform::setRotation(Quat world)
{
    Object* parent = owner_.parent();
    // World is parent * local, so the parent's inverse goes on the left; quaternion products do
    // not commute.
    setLocalRotation(parent ? parent->transform().rotation().inverse() * world : world);
}

} // namespace core
