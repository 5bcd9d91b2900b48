/*
 * Spins the coin all the time and, after the truck's first touch, flies it to the counter. The
 * touch sets isMove, which starts the flight in update and blocks a second count; the coin is
 * added to the balance at the touch, not on arrival.
 */
#include "game/driving/coins.h"

#include "game/driving/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace game {

void Coins::describe(reflect::Type<Coins>&) {}

void Coins::start() { coinsBar = core::find("TotalCoins"); }

void Coins::update()
{
    const float dt = core::time().deltaTime;
    core::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * core::Quat::aroundZ(kSpinDegreesPerSecond * dt));
    if (!isMove || !coinsBar)
        return;
    core::Vec3 goal = coinsBar->transform().position();
    core::Vec3 here = t.position();
    core::Vec3 gap = goal - here;
    float step = kFlightSpeed * dt;
    float length = gap.length();
    // Lands on the goal when the rest is shorter than one step, so it cannot overshoot: at 60 fps
    // a step is 80 / 60, about 1.33 units.
    t.setPosition(length <= step || length == 0 ? goal : here + gap * (step / length));
    if (t.position().y >= goal.y - 1)
        core::destroy(object());
}

void Coins::onTriggerEnter(const core::Contact& contact)
{
    // Several parts of the truck can touch the coin in one step: it counts once.
    if (isMove || !contact.other || !contact.other->compareTag("Player"))
        return;
    isMove = true;
    if (auto* collider = getComponent<physics::CircleCollider2D>())
        collider->setEnabled(false);
    if (auto* gm = GameManager::instance.get())
        gm->UpdateCoins();
}

} // namespace game
