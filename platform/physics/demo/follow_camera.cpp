/*
 * Moves its object a share of the way to the target each frame, after a first full jump in start()
 * so the view doesn't glide in.
 */
#include "platform/physics/demo/follow_camera.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace physics::demo {

void DemoFollowCamera::describe(reflect::Type<DemoFollowCamera>& t)
{
    t.field("target", &DemoFollowCamera::target)
        .field("offset", &DemoFollowCamera::offset)
        .field("smoothSeconds", &DemoFollowCamera::smoothSeconds);
}

void DemoFollowCamera::start() { follow(1); }

void DemoFollowCamera::lateUpdate()
{
    const float dt = core::time().deltaTime;
    // The exponential makes easing independent of frame rate: two short frames close as much as
    // one of their combined length. At 1/60 s and 0.25 s the share is about 0.064.
    follow(smoothSeconds > 0 ? 1 - std::exp(-dt / smoothSeconds) : 1);
}

void DemoFollowCamera::follow(float share)
{
    core::Object* t = target.get();
    if (!t)
        return;
    const core::Vec3 goal = t->transform().position();
    core::Vec3 p = transform().position();
    p.x += (goal.x + offset.x - p.x) * share;
    p.y += (goal.y + offset.y - p.y) * share;
    transform().setPosition(p);
}

} // namespace physics::demo
