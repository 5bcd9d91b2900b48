/*
 * Multiplies a z turn onto the current local rotation each physics step, so turns accumulate.
 */
#include "game/driving/rotate.h"

#include "platform/core/object.h"

namespace game {

void Rotate::describe(reflect::Type<Rotate>& t) { t.field("speed", &Rotate::speed); }

void Rotate::fixedUpdate() { transform().setLocalRotation(transform().localRotation() * core::Quat::aroundZ(speed)); }

} // namespace game
