/*
 * Works out a new scale, position or rotation from engine time each frame and writes it to the
 * component's own transform; the sorting layer is set once, at start. Pulsate computes from the
 * clock and a fixed start scale, so nothing accumulates. Floating works on the object's current
 * position and therefore has to remember the offset it last added.
 */
#include "services/common/ambient.h"

#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "services/common/keys.h"

namespace services::common {

void Pulsate::describe(reflect::Type<Pulsate>& t)
{
    t.field("Pulsating", &Pulsate::Pulsating)
        .field("speed", &Pulsate::speed)
        .field("startScale", &Pulsate::startScale)
        .op("StopPulsate", &Pulsate::StopPulsate);
}

void Pulsate::update()
{
    const auto* group = object().getComponent<ui::CanvasGroup>();
    // Read again each frame; an object without a canvas group counts as enabled.
    isEnabled = !group || group->interactable;
    if (!isPulsing()) {
        // Lets the next spell of pulsing log once more. The scale stays where the pulse left it;
        // only StopPulsate restores it.
        announced_ = false;
        return;
    }
    if (!announced_) {
        core::log(keys::kPulsateLog);
        announced_ = true;
    }
    // With a start scale of 1 the result runs from 0.9 to 1.1, and at speed 4 one breath takes 2
    // pi / 4, about 1.57 s.
    const float d = std::cos(static_cast<float>(core::time().realtimeSinceStartup) * speed) * pulseScale;
    transform().setLocalScale({startScale.x + d, startScale.y + d, startScale.z + d});
}

void Pulsate::StopPulsate()
{
    Pulsating = false;
    transform().setLocalScale(startScale);
}

void Floating::describe(reflect::Type<Floating>& t)
{
    t.field("floatSpeed", &Floating::floatSpeed)
        .field("floatDistance", &Floating::floatDistance)
        .field("isFloating", &Floating::isFloating)
        .field("Vertical", &Floating::Vertical)
        .field("Horizontal", &Floating::Horizontal);
}

void Floating::start()
{
    applied_ = 0;
    placed_ = false;
}

void Floating::update()
{
    // While off, the last offset stays on the object. If nothing moves it meanwhile, placedLocal_
    // still matches on resuming and the offset is taken off then.
    if (!isFloating)
        return;
    if (!Vertical && !Horizontal)
        return;
    const float wave = floatDistance * std::sin(floatSpeed * static_cast<float>(core::time().time));
    core::Vec3 p = transform().position();
    // Back to the rest place on the axis bobbed last frame, unless moved since; then out on this frame's axis.
    if (placed_ && transform().localPosition() == placedLocal_)
        (appliedVertical_ ? p.y : p.x) -= applied_;
    // The offset must come off the axis it was put on, even if Vertical changes before the next
    // frame.
    appliedVertical_ = Vertical;
    (Vertical ? p.y : p.x) += wave;
    applied_ = wave;
    transform().setPosition(p);
    placed_ = true;
    // Local, because a moving parent changes the world position but not this one. Read back after
    // the write, so the next comparison is with the stored value, rounding included.
    placedLocal_ = transform().localPosition();
}

void RotateFlareHolder::update()
{
    const float dt = core::time().deltaTime;
    core::Transform& t = transform();
    core::Quat q = t.localRotation();
    q = q * core::Quat::euler({0, -kDownDegreesPerSecond * dt, 0}); // about the downward axis
    q = q * core::Quat::euler({-kLeftDegreesPerSecond * dt, 0, 0}); // about the leftward axis
    q = q * core::Quat::euler({0, 0, -kBackDegreesPerSecond * dt}); // about the backward axis
    // Renormalised: a turn a frame for minutes must not let rounding grow the quaternion.
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    t.setLocalRotation({q.x / len, q.y / len, q.z / len, q.w / len});
}

void SortingLayerOrder::start()
{
    // Looked up once; a particle system added after start keeps its own layer.
    if (auto* ps = object().getComponent<anim::ParticleSystem>())
        ps->sortingLayer = keys::kParticleLayer;
    else
        core::log("SortingLayerOrder: ", object().path(), " has no ParticleSystem");
}

} // namespace services::common
