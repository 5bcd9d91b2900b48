/*
 * Turns drive commands into wheel masses, body drag and motor speed. A command goes through apply,
 * which sets masses and drag at once and stores movement; fixedUpdate then hands movement to the
 * wheel joints on each step until another command replaces it. Commands that settle also start a
 * routine that later restores the wheel masses. start has to run before any command, because it
 * records the body and the resting masses the others build on.
 */
#include "game/driving/car_controller.h"

#include <algorithm>

#include "game/driving/wheels.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_joint.h"

namespace game {

// A pure lookup, so the tuning sits apart from the physics calls. isGameComplete changes only
// ZeroMovement, where it swaps 1 for 10000.
DriveCommand driveCommand(Drive drive, bool isGameComplete)
{
    switch (drive) {
    case Drive::Forward: return {0, 5, 1000000, 0, -1, false};
    case Drive::BackWard: return {5, 0, 1000000, 0, 1, false};
    case Drive::ZeroMovement: return {0, 0, 1000, isGameComplete ? 10000.0f : 1.0f, 0, true};
    case Drive::ZeroMovementForward: return {3, 2, 1000, 1000000, 0, true};
    }
    // Reached only by a value outside the cases above, which gets a default command.
    return {};
}

void CarController::describe(reflect::Type<CarController>& t)
{
    t.field("speed", &CarController::speed)
        .field("backWheel", &CarController::backWheel)
        .field("frontWheel", &CarController::frontWheel)
        .field("isGameComplete", &CarController::isGameComplete)
        .op("Forward", &CarController::Forward)
        .op("BackWard", &CarController::BackWard)
        .op("ZeroMovement", &CarController::ZeroMovement)
        .op("ZeroMovementForward", &CarController::ZeroMovementForward)
        .op("Jump", &CarController::Jump);
}

// Child 0 is the back wheel and child 1 the front one, so the order of the truck's children
// matters. Gives null when the child or its body is missing.
physics::Rigidbody2D* CarController::wheelBody(int child) const
{
    core::Object* c = object().child(child);
    return c ? c->getComponent<physics::Rigidbody2D>() : nullptr;
}

void CarController::start()
{
    instance = this;
    rb = getComponent<physics::Rigidbody2D>();
    if (auto* b = wheelBody(0))
        mas = b->mass();
    if (auto* b = wheelBody(1))
        mas2 = b->mass();
    if (core::Object* cars = core::find("Cars"))
        jumpSound = cars->getComponent<audio::AudioSource>();
    // A scene file can only name the first of two joints on one object, so when both fields read the same
    // joint, tell them apart by the wheel each one holds.
    if (backWheel == frontWheel) {
        // Two null fields also compare equal, so unset joints are filled in here the same way.
        for (auto* j : object().getComponents<physics::WheelJoint2D>()) {
            if (j->connectedBody == wheelBody(0))
                backWheel = j;
            else if (j->connectedBody == wheelBody(1))
                frontWheel = j;
        }
    }
}

void CarController::update()
{
    core::Vec3 p = transform().position();
    float clamped = std::clamp(p.x, kMinX, kMaxX);
    // Written only when x was out of range, so the transform is not set on every frame.
    if (clamped != p.x)
        transform().setPosition({clamped, p.y, p.z});
    if (input::keyDown(input::Key::Space))
        Jump();
}

void CarController::fixedUpdate()
{
    for (auto* joint : {backWheel.get(), frontWheel.get()}) {
        if (!joint)
            continue;
        // An exact test is enough: a direction of 0 makes movement exactly 0, which switches the
        // motors off.
        if (movement != 0) {
            // The torque is editor-set on the back joint and copied to the front one.
            float torque = backWheel ? backWheel->motor().maxMotorTorque : joint->motor().maxMotorTorque;
            joint->setUseMotor(true);
            joint->setMotor({motorSpeedDegrees(movement), torque});
        } else {
            joint->setUseMotor(false);
        }
    }
}

void CarController::apply(Drive drive)
{
    DriveCommand c = driveCommand(drive, isGameComplete);
    // Added to the mass recorded in start, not the current one, so repeated commands do not pile
    // up: a resting mass of 2 plus 5 stays 7 however often it is sent.
    if (auto* b = wheelBody(0))
        b->setMass(mas + c.backMassAdd);
    if (auto* b = wheelBody(1))
        b->setMass(mas2 + c.frontMassAdd);
    if (rb) {
        rb->setAngularDrag(c.angularDrag);
        rb->setLinearDrag(c.linearDrag);
        if (drive == Drive::ZeroMovement && isGameComplete)
            rb->setVelocity({0, 0});
    }
    // The frame time of the press fixes the motor speed until the next command.
    movement = c.direction * speed * core::time().deltaTime;
    // Forward and BackWard do not settle, so their extra mass stays on while driving.
    if (c.settleMasses)
        frontWheel1();
}

void CarController::Forward() { apply(Drive::Forward); }
void CarController::BackWard() { apply(Drive::BackWard); }
void CarController::ZeroMovement() { apply(Drive::ZeroMovement); }
void CarController::ZeroMovementForward() { apply(Drive::ZeroMovementForward); }

// Restores both wheels, not just the front one, to the masses recorded in start.
routine::Routine CarController::frontWheel1()
{
    co_await routine::seconds(kSettleSeconds);
    if (auto* b = wheelBody(0))
        b->setMass(mas);
    if (auto* b = wheelBody(1))
        b->setMass(mas2);
}

void CarController::Jump()
{
    Wheels* wheels = Wheels::instance.get();
    if (!wheels || !wheels->canJump)
        return;
    // Cleared before the jump acts, so a second call finds it false until other code sets it
    // again.
    wheels->canJump = false; // one jump per ground contact
    // Both wheels are set to mass 1 before the force is applied. Nothing here puts the mass back;
    // the next command or a settle still pending does.
    if (auto* b = wheelBody(1))
        b->setMass(1);
    if (auto* b = wheelBody(0))
        b->setMass(1);
    if (jumpSound)
        jumpSound->play();
    if (rb)
        rb->addForce({0, kJumpForce});
}

} // namespace game
