/*
 * Limits the local y angle whenever TyreRotation is called, writing x and z back as read.
 */
#include "game/driving/rotation.h"

#include <algorithm>

#include "platform/core/object.h"

namespace game {

void Rotation::describe(reflect::Type<Rotation>& t) { t.op("TyreRotation", &Rotation::TyreRotation); }

void Rotation::TyreRotation()
{
    core::Vec3 e = transform().localEulerAngles();
    // 350 becomes -10 and passes the clamp; 200 becomes -160 and ends at -90.
    float y = e.y > 180 ? e.y - 360 : e.y; // Euler angles may come back in 0..360
    transform().setLocalEulerAngles({e.x, std::clamp(y, -90.0f, 90.0f), e.z});
}

} // namespace game
