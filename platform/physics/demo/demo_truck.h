#pragma once
// "DemoTruck": drives its wheel joints' motors from the arrow keys (right forward, left back); with no key
// held the motors let go and the wheels roll freely.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/wheel_joint.h"
#include "platform/reflect/type.h"

namespace physics::demo {

class DemoTruck : public core::Component {
public:
    std::vector<core::Ref<WheelJoint2D>> wheels; // empty: every wheel joint on its object
    float motorSpeedDegrees = 1200; // wheel spin at full drive, degrees per second (below ~4500, see physics)
    float maxMotorTorque = 40;      // newton-metres per wheel

    static void describe(reflect::Type<DemoTruck>& t);

    // -1 back, 0 coast, 1 forward; the keys set it every frame.
    void setDrive(int direction);
    int drive() const { return drive_; }

    void awake() override;
    void update() override;

private:
    int drive_ = 0;
};

} // namespace physics::demo
