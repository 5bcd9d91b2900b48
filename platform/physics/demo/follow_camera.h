#pragma once
// "DemoFollowCamera": keeps its object (the camera) on the target plus an offset, easing towards it.
// Moves only x and y; z stays where the scene put it.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace physics::demo {

class DemoFollowCamera : public core::Component {
public:
    core::Ref<core::Object> target;
    core::Vec2 offset{2.5f, 1.2f}; // world units from the target to the view's centre
    float smoothSeconds = 0.25f;   // time to close most (63 %) of the gap; 0 snaps

    static void describe(reflect::Type<DemoFollowCamera>& t);

    void start() override;
    void lateUpdate() override;

private:
    void follow(float share);
};

} // namespace physics::demo
