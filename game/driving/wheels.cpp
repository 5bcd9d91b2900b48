/*
 * Keeps canJump true from a collision enter with an object tagged "map" until a collision exit
 * from one; contacts with other tags leave it alone.
 */
#include "game/driving/wheels.h"

#include "platform/core/object.h"

namespace game {

void Wheels::describe(reflect::Type<Wheels>& t) { t.field("canJump", &Wheels::canJump); }

void Wheels::start() { instance = this; }

void Wheels::onCollisionEnter(const core::Contact& contact)
{
    if (contact.other && contact.other->compareTag("map"))
        canJump = true;
}

void Wheels::onCollisionExit(const core::Contact& contact)
{
    if (contact.other && contact.other->compareTag("map"))
        canJump = false;
}

} // namespace game
