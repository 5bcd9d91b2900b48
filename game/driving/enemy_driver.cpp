/*
 * Drives the rival's wheel motors in fixed steps and shows its ghost smoothly between them.
 * fixedUpdate records the pose before each step, and lateUpdate blends from it to the body's
 * present pose by the time passed since that step. Without a ghost there is nothing to mirror and
 * only the motors run.
 */
#include "game/driving/enemy_driver.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_joint.h"

namespace game {

void EnemyDriver::describe(reflect::Type<EnemyDriver>& t)
{
    t.field("motorSpeedDegrees", &EnemyDriver::motorSpeedDegrees)
        .field("maxMotorTorque", &EnemyDriver::maxMotorTorque)
        .field("startDelaySeconds", &EnemyDriver::startDelaySeconds)
        .field("laneOffset", &EnemyDriver::laneOffset)
        .field("ghost", &EnemyDriver::ghost);
}

EnemyDriver::Pose EnemyDriver::poseOf(const physics::Rigidbody2D& body) { return {body.position(), body.rotation()}; }

void EnemyDriver::start()
{
    mirrors_.clear();
    if (!ghost)
        return;
    // Pairs a body with the object that shows it. A missing partner is skipped, so a wheel the
    // ghost lacks is simply not shown.
    auto add = [this](physics::Rigidbody2D* body, core::Object* shown) {
        if (body && shown)
            mirrors_.push_back({body, shown, poseOf(*body), poseOf(*body)});
    };
    add(getComponent<physics::Rigidbody2D>(), ghost.get());
    // Wheels the ghost shows are its children of the same names as the rival's.
    for (core::Object* child : object().children())
        if (auto* body = child->getComponent<physics::Rigidbody2D>())
            add(body, ghost->find(child->name()));
}

void EnemyDriver::fixedUpdate()
{
    // Takes off one step here while lateUpdate adds the frame time, so what remains is the time
    // not yet covered by steps.
    sinceStep_ -= core::time().fixedDeltaTime;
    for (auto& m : mirrors_)
        if (m.body) {
            m.before = poseOf(*m.body); // the pose after the last step, before the coming one
            m.now = m.before;
        }
    waited_ += core::time().fixedDeltaTime;
    const bool go = driving();
    for (auto* joint : object().getComponents<physics::WheelJoint2D>()) {
        joint->setUseMotor(go);
        if (go)
            joint->setMotor({-motorSpeedDegrees, maxMotorTorque}); // negative turns the wheels forward
    }
}

void EnemyDriver::lateUpdate()
{
    sinceStep_ += core::time().deltaTime;
    // With a step of 0.02 s and 0.005 s left over, alpha is 0.25: a quarter of the way from before
    // to now.
    const float alpha = std::clamp(sinceStep_ / core::time().fixedDeltaTime, 0.0f, 1.0f);
    for (auto& m : mirrors_) {
        if (!m.body || !m.shown)
            continue;
        m.now = poseOf(*m.body);
        core::Vec2 p = m.before.position + (m.now.position - m.before.position) * alpha;
        float turn = m.now.degrees - m.before.degrees;
        // From 350 to 10 degrees the difference is -340; adding one full turn makes it +20.
        turn -= 360.0f * std::round(turn / 360.0f); // the short way round
        // The ghost keeps its own z, so its depth in the scene is not touched.
        m.shown->transform().setPosition({p.x + laneOffset.x, p.y + laneOffset.y, m.shown->transform().position().z});
        m.shown->transform().setRotation(core::Quat::aroundZ(m.before.degrees + turn * alpha));
    }
}

} // namespace game
