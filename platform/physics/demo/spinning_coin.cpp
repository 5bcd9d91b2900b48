/*
 * Fakes a coin's turn by squashing the width of its first child each frame, and ends the coin's
 * life on a touch by the matching tag. The trigger and the reflected "Collect" operation share one
 * path, collect(), and the object's active state is the only record that the coin is taken.
 */
#include "platform/physics/demo/spinning_coin.h"

#include <cmath>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace physics::demo {

void DemoCoin::describe(reflect::Type<DemoCoin>& t)
{
    t.field("spinDegreesPerSecond", &DemoCoin::spinDegreesPerSecond)
        .field("collectorTag", &DemoCoin::collectorTag)
        .field("collectSound", &DemoCoin::collectSound)
        .field("sparkle", &DemoCoin::sparkle)
        .op("Collect", &DemoCoin::collect);
}

void DemoCoin::update()
{
    // Wrapping at 360 keeps the angle small, so a long run loses no float precision.
    angle_ = std::fmod(angle_ + spinDegreesPerSecond * core::time().deltaTime, 360.0f);
    if (object().children().empty())
        return;
    // The face, seen edge-on at 90 degrees, never quite vanishes: a coin has a rim.
    const float width = std::max(0.12f, std::abs(std::cos(angle_ * core::kDegToRad)));
    core::Transform& face = object().children().front()->transform();
    core::Vec3 s = face.localScale();
    face.setLocalScale({width, s.y, s.z});
}

void DemoCoin::onTriggerEnter(const core::Contact& contact)
{
    const core::Object* other = contact.other.get();
    if (other && other->tag() == collectorTag)
        collect();
}

void DemoCoin::collect()
{
    // A second call finds the coin inactive and does nothing.
    if (!object().activeInHierarchy())
        return;
    if (audio::AudioSource* s = collectSound.get())
        s->play();
    if (anim::ParticleSystem* p = sparkle.get()) {
        p->transform().setPosition(transform().position());
        p->emit(14);
    }
    object().setActive(false);
}

} // namespace physics::demo
