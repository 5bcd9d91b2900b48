/*
 * Sorts what the truck's sensor touches by tag. A rival car is handed to GameManager for its
 * crushed look, while a box is broken up here; other tags are ignored. Both paths first or last
 * disable their own trigger, by a new tag or a disabled collider, so that one object reacts once.
 */
#include "game/driving/detection.h"

#include "game/driving/camera_controller.h"
#include "game/driving/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/device/vibration.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void Detection::describe(reflect::Type<Detection>&) {}

void Detection::onTriggerEnter(const core::Contact& contact)
{
    core::Object* other = contact.other.get();
    if (!other)
        return;
    if (other->compareTag("EnemyCar")) {
        if (auto* gm = GameManager::instance.get())
            gm->CarDetection(other);
        if (auto* camera = CameraController::instance.get())
            camera->DoShake();
        device::vibrate();
        other->setTag("temp"); // it cannot be crushed twice
    } else if (other->compareTag("box")) {
        breakBox(*other);
    }
}

void Detection::breakBox(core::Object& box)
{
    if (auto* collider = box.getComponent<physics::PolygonCollider2D>())
        collider->setEnabled(false); // it breaks once
    // Only made invisible: the box object must live on, since it plays the crack and holds the
    // pieces as children.
    if (auto* sr = box.getComponent<render::SpriteRenderer>())
        sr->color.a = 0;
    if (auto* crack = box.getComponent<audio::AudioSource>())
        crack->play();
    for (core::Object* piece : box.children()) {
        piece->setActive(true);
        if (auto* body = piece->getComponent<physics::Rigidbody2D>())
            body->addForce(
                {static_cast<float>(core::random().range(-70, 70)), static_cast<float>(core::random().range(-80, 80))});
        // Each piece is removed half a second after it is thrown, whether or not it has a body to
        // push.
        core::destroy(*piece, kPieceLifeSeconds);
    }
}

} // namespace game
