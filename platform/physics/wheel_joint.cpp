/*
 * Registers the joint with the Space while the component is enabled and passes setting changes on
 * to it. Each setter stores its values before calling jointChanged, which receives only the
 * component and so can see the new values only in its fields. jointSpeed goes the other way and
 * reads the live Box2D joint.
 */
#include "platform/physics/wheel_joint.h"

#include <box2d/box2d.h>

#include "platform/core/object.h"

#include "platform/physics/rigidbody.h"
#include "platform/physics/space.h"

namespace physics {

void WheelJoint2D::describe(reflect::Type<WheelJoint2D>& t)
{
    t.field("connectedBody", &WheelJoint2D::connectedBody)
        .field("anchor", &WheelJoint2D::anchor)
        .field("connectedAnchor", &WheelJoint2D::connectedAnchor)
        .field("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor)
        .field("enableCollision", &WheelJoint2D::enableCollision)
        .field("useMotor", &WheelJoint2D::useMotor_)
        .field("motorSpeed", &WheelJoint2D::motorSpeed_)
        .field("maxMotorTorque", &WheelJoint2D::maxMotorTorque_)
        .field("frequency", &WheelJoint2D::frequency_)
        .field("dampingRatio", &WheelJoint2D::dampingRatio_)
        .field("angle", &WheelJoint2D::angle_);
}

void WheelJoint2D::onEnable() { Space::get().addJoint(*this); }

void WheelJoint2D::onDisable() { Space::get().removeJoint(*this); }

void WheelJoint2D::setUseMotor(bool on)
{
    useMotor_ = on;
    Space::get().jointChanged(*this);
}

void WheelJoint2D::setMotor(JointMotor2D motor)
{
    // Speed and torque limit are both stored before the single notification, so they change
    // together. useMotor_ is untouched: setting a speed does not switch the motor on.
    motorSpeed_ = motor.motorSpeed;
    maxMotorTorque_ = motor.maxMotorTorque;
    Space::get().jointChanged(*this);
}

void WheelJoint2D::setFrequency(float hertz)
{
    frequency_ = hertz;
    Space::get().jointChanged(*this);
}

void WheelJoint2D::setDampingRatio(float ratio)
{
    dampingRatio_ = ratio;
    Space::get().jointChanged(*this);
}

// Box2D reports radians per second, so 3.14 comes back as about 180.
float WheelJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointAngularSpeed() * core::kRadToDeg : 0; }

} // namespace physics
