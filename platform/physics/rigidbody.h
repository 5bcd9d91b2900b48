#pragma once
// A 2D rigid body ("Rigidbody2D"), simulated by Box2D. Colliders on the same
// object, and on children that have no body of their own, belong to it. Units:
// world units, seconds, kilograms; angles in degrees, counter-clockwise
// positive.
//
//   rb->setLinearDrag(1000000);          // brakes: Box2D linear damping
//   rb->addForce({0, 1800});             // acts during the next physics step
//   only
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace physics {

// Scene files give the number: 0 dynamic, 1 kinematic, 2 static.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

struct BodyRecord;

class Rigidbody2D : public core::Component {
public:
    static void describe(reflect::Type<Rigidbody2D>& t);

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    // Kilograms. Replaces the mass the colliders' areas would give; the centre of
    // mass stays where the colliders put it and the rotational inertia scales
    // with the mass.
    float mass() const { return mass_; }
    void setMass(float kilograms);
    // Box2D damping, per second: velocity shrinks by 1 / (1 + step * drag) each
    // step.
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);

    core::Vec2 velocity() const; // world units per second
    void setVelocity(core::Vec2 unitsPerSecond);
    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    // The simulated pose after the last step (the transform shows the drawn,
    // interpolated one).
    core::Vec2 position() const;
    float rotation() const; // degrees

    // Forces act during the next physics step; impulses change the velocity at
    // once. World units.
    void addForce(core::Vec2 force);
    void addForceAtPosition(core::Vec2 force, core::Vec2 worldPoint);
    void addImpulse(core::Vec2 impulse);
    void addImpulseAtPosition(core::Vec2 impulse, core::Vec2 worldPoint);
    void addTorque(float torque);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Space;
    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    BodyRecord* record_ = nullptr; // set while Box2D simulates it
};

} // namespace physics
