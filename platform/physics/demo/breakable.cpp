/*
 * Swaps a hit object for a prepared set of pieces and throws them outwards. A collision that
 * passes the tag and speed checks leads to breakApart(), which activates the pieces' object; a
 * DemoBurst there is armed by onEnable() and pushes the children once from fixedUpdate().
 */
#include "platform/physics/demo/breakable.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"

namespace physics::demo {

void DemoCrate::describe(reflect::Type<DemoCrate>& t)
{
    t.field("pieces", &DemoCrate::pieces)
        .field("breakSound", &DemoCrate::breakSound)
        .field("breakerTag", &DemoCrate::breakerTag)
        .field("breakSpeed", &DemoCrate::breakSpeed)
        .op("Break", &DemoCrate::breakApart);
}

void DemoCrate::onCollisionEnter(const core::Contact& contact)
{
    const core::Object* other = contact.other.get();
    if (!other || other->tag() != breakerTag)
        return;
    const core::Vec2 v = contact.relativeVelocity;
    // Uses the whole relative speed, whatever its direction: at the default 1.5, (1, 1) is about
    // 1.41 and doesn't break it.
    if (std::sqrt(v.x * v.x + v.y * v.y) >= breakSpeed)
        breakApart();
}

void DemoCrate::breakApart()
{
    if (!object().activeInHierarchy())
        return; // already broken
    if (core::Object* p = pieces.get()) {
        // Placed before being activated, so the pieces start out where the crate stands.
        p->transform().setPosition(transform().position());
        p->transform().setRotation(transform().rotation());
        p->setActive(true);
    }
    if (audio::AudioSource* s = breakSound.get())
        s->play();
    object().setActive(false);
}

void DemoBurst::describe(reflect::Type<DemoBurst>& t)
{
    t.field("speed", &DemoBurst::speed).field("spinDegrees", &DemoBurst::spinDegrees);
}

// Bodies are built before the next physics step, so the push waits one fixed update.
void DemoBurst::onEnable() { wait_ = 1; }

void DemoBurst::fixedUpdate()
{
    // From 1, the first call lowers wait_ to 0 and returns, the second lowers it to -1 and pushes,
    // and later calls stop at the first test.
    if (wait_ < 0 || wait_-- > 0)
        return;
    const core::Vec3 centre = transform().position();
    for (core::Object* child : object().children()) {
        auto* rb = child->getComponent<Rigidbody2D>();
        if (!rb)
            continue;
        core::Vec3 d = child->transform().position() - centre;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A piece at the centre has no direction of its own and goes straight up.
        const core::Vec2 dir = len > 1e-3f ? core::Vec2{d.x / len, d.y / len} : core::Vec2{0, 1};
        rb->setVelocity({dir.x * speed, dir.y * speed + speed * 0.6f});
        rb->setAngularVelocity(core::random().range(-spinDegrees, spinDegrees));
    }
}

} // namespace physics::demo
