#pragma once
// A wheel joint ("WheelJoint2D") on the chassis' object: holds the connected
// body (the wheel) on a sprung line through the anchor, free to spin,
// optionally driven by a motor. Box2D underneath.
//
// Motor speed is in degrees per second, counter-clockwise positive: a wheel
// rolling right turns clockwise, so driving forward is a negative speed. Box2D
// moves a body at most 2 units and a quarter turn per step, so at 50 steps a
// second no wheel turns faster than about 4500 degrees per second.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

class b2WheelJoint;

namespace physics {

class Rigidbody2D;

struct JointMotor2D {
    float motorSpeed = 0;         // degrees per second, counter-clockwise positive
    float maxMotorTorque = 10000; // newton-metres (world units)
};

class WheelJoint2D : public core::Component {
public:
    static void describe(reflect::Type<WheelJoint2D>& t);

    core::Ref<Rigidbody2D> connectedBody;      // editor-set: the wheel
    core::Vec2 anchor;                         // on this object, local units
    core::Vec2 connectedAnchor;                // on the wheel's object, local units
    bool autoConfigureConnectedAnchor = false; // true: the wheel's rest point is where the anchor is now
    bool enableCollision = false;              // chassis and wheel collide with each other

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return {motorSpeed_, maxMotorTorque_}; }
    void setMotor(JointMotor2D motor);
    // Suspension: spring frequency in hertz (above 0), damping ratio (0 none, 1
    // critical) and the world angle in degrees of the line the wheel moves along
    // (90: straight up and down).
    float frequency() const { return frequency_; }
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);
    float angle() const { return angle_; }

    // The wheel's spin relative to this body, degrees per second (0 until the
    // joint exists).
    float jointSpeed() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class Space;
    bool useMotor_ = false;
    float motorSpeed_ = 0; // degrees per second
    float maxMotorTorque_ = 10000;
    float frequency_ = 2;
    float dampingRatio_ = 0.7f;
    float angle_ = 90;

    b2WheelJoint* joint_ = nullptr;
    bool registered_ = false;
    bool pending_ = false;
    bool warned_ = false;
};

} // namespace physics
