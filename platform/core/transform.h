#pragma once
// An object's placement: local position, rotation and scale relative to its parent, with the world values
// derived (and cached until something above changes).
#include "platform/core/math.h"

namespace core {

class Object;

// Affine map: world = linear * local + translation.
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t;
    Vec3 apply(Vec3 p) const;
    Vec3 applyVector(Vec3 v) const;
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerDegrees(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    void setLocalScale(Vec3 s);
    // Position and rotation in one change (physics writes both every frame).
    void setLocalPose(Vec3 p, Quat q);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerDegrees(); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    void translate(Vec3 delta) { setPosition(position() + delta); }

    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().apply(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return localToWorld().inverse().apply(world); }
    const Affine& localToWorld() const;

    // Bumped on every change of this transform or one above it; lets others cache derived values.
    unsigned version() const { return version_; }

private:
    friend class Object;
    void markDirty();
    Affine parentToWorld() const;

    Object& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    mutable Affine world_;
    mutable bool dirty_ = true;
    unsigned version_ = 0;
};

} // namespace core
