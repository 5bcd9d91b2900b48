/*
 * Keeps a body's settings in the component and hands them to Box2D while a record exists. Setters
 * store the value first, so one set before the body is built is read later by createRecord() or
 * applyMass(). Velocity, force and pose calls go through Space::body(), which builds pending
 * objects if there is no record yet. If the body is still not simulated, reads fall back to zero
 * or the transform, and writes are dropped.
 */
#include "platform/physics/rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/object.h"
#include "platform/physics/space.h"

namespace physics {

void Rigidbody2D::describe(reflect::Type<Rigidbody2D>& t)
{
    t.field("bodyType", &Rigidbody2D::bodyType_)
        .field("mass", &Rigidbody2D::mass_)
        .field("linearDrag", &Rigidbody2D::linearDrag_)
        .field("angularDrag", &Rigidbody2D::angularDrag_)
        .field("gravityScale", &Rigidbody2D::gravityScale_);
}

// Only registers the component; its Box2D body is made at the next prepare().
void Rigidbody2D::onEnable() { Space::get().addBody(*this); }
void Rigidbody2D::onDisable() { Space::get().removeBody(*this); }

void Rigidbody2D::setBodyType(BodyType type)
{
    // Setting the same type again would recompute the mass and mark the moving list stale for
    // nothing.
    if (type == bodyType_)
        return;
    bodyType_ = type;
    Space::get().bodyTypeChanged(*this);
}

void Rigidbody2D::setMass(float kilograms)
{
    // The raw value is kept: after setMass(0), mass() returns 0 while applyMass() gives Box2D
    // 1e-4.
    mass_ = kilograms;
    if (record_)
        Space::get().applyMass(*record_);
}

void Rigidbody2D::setLinearDrag(float drag)
{
    linearDrag_ = drag;
    if (record_)
        record_->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag)
{
    angularDrag_ = drag;
    if (record_)
        record_->body->SetAngularDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale)
{
    gravityScale_ = scale;
    if (record_)
        record_->body->SetGravityScale(scale);
}

core::Vec2 Rigidbody2D::velocity() const
{
    b2Body* b = Space::get().body(*this);
    return b ? core::Vec2{b->GetLinearVelocity().x, b->GetLinearVelocity().y} : core::Vec2{};
}

void Rigidbody2D::setVelocity(core::Vec2 v)
{
    if (b2Body* b = Space::get().body(*this))
        b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const
{
    b2Body* b = Space::get().body(*this);
    // Box2D works in radians: pi radians per second reads as 180 here.
    return b ? b->GetAngularVelocity() * core::kRadToDeg : 0;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond)
{
    if (b2Body* b = Space::get().body(*this))
        b->SetAngularVelocity(degreesPerSecond * core::kDegToRad);
}

core::Vec2 Rigidbody2D::position() const
{
    if (b2Body* b = Space::get().body(*this))
        return {b->GetPosition().x, b->GetPosition().y};
    return object().transform().position().xy();
}

float Rigidbody2D::rotation() const
{
    if (b2Body* b = Space::get().body(*this))
        return b->GetAngle() * core::kRadToDeg;
    return object().transform().eulerAngles().z;
}

void Rigidbody2D::addForce(core::Vec2 f)
{
    // The true wakes a sleeping body; Box2D ignores a force on a body that stays asleep.
    if (b2Body* b = Space::get().body(*this))
        b->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::addForceAtPosition(core::Vec2 f, core::Vec2 p)
{
    // Off the centre of mass the force also turns the body: (0, 10) applied 2 units to the right
    // of it adds a torque of 20.
    if (b2Body* b = Space::get().body(*this))
        b->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}

void Rigidbody2D::addImpulse(core::Vec2 i)
{
    if (b2Body* b = Space::get().body(*this))
        b->ApplyLinearImpulseToCenter({i.x, i.y}, true);
}

void Rigidbody2D::addImpulseAtPosition(core::Vec2 i, core::Vec2 p)
{
    if (b2Body* b = Space::get().body(*this))
        b->ApplyLinearImpulse({i.x, i.y}, {p.x, p.y}, true);
}

void Rigidbody2D::addTorque(float torque)
{
    if (b2Body* b = Space::get().body(*this))
        b->ApplyTorque(torque, true);
}

} // namespace physics
