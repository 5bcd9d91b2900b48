#include "platform/physics/demo/demo_truck.h"

#include "platform/input/input.h"

namespace physics::demo {

void DemoTruck::describe(reflect::Type<DemoTruck>& t)
{
    t.field("wheels", &DemoTruck::wheels)
        .field("motorSpeedDegrees", &DemoTruck::motorSpeedDegrees)
        .field("maxMotorTorque", &DemoTruck::maxMotorTorque);
}

void DemoTruck::awake()
{
    if (wheels.empty()) // a scene names a component by its object, so two joints on one object are found here
        for (WheelJoint2D* j : object().getComponents<WheelJoint2D>())
            wheels.emplace_back(j);
}

void DemoTruck::setDrive(int direction)
{
    drive_ = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    for (const core::Ref<WheelJoint2D>& ref : wheels) {
        WheelJoint2D* joint = ref.get();
        if (!joint)
            continue;
        joint->setUseMotor(drive_ != 0);
        // Rolling right turns a wheel clockwise: forward is a negative motor speed.
        joint->setMotor({-static_cast<float>(drive_) * motorSpeedDegrees, maxMotorTorque});
    }
}

void DemoTruck::update()
{
    const bool right = input::keyHeld(input::Key::Right);
    const bool left = input::keyHeld(input::Key::Left);
    const int want = right == left ? 0 : right ? 1 : -1;
    if (want != drive_)
        setDrive(want);
}

} // namespace physics::demo
