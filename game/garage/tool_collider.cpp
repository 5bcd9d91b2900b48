/*
 * Turns contacts of a tool's area into washing progress. The name of the object holding this
 * component selects soaping or rinsing, and the tag of the touched object selects what happens to
 * it. The counting is left to AssemblyManager; without one the bubbles still appear or vanish.
 */
#include "game/garage/tool_collider.h"

#include "game/garage/assembly_manager.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace game {

void ToolCollider::describe(reflect::Type<ToolCollider>&) {}

void ToolCollider::onTriggerEnter(const core::Contact& contact)
{
    core::Object* other = contact.other.get();
    if (!other)
        return;
    AssemblyManager* manager = AssemblyManager::Instance.get();
    const bool bubble = other->compareTag("soapBubble");
    const std::string& area = object().name();
    if (bubble && area == "SoapCollider") {
        // Soaping does not create a bubble: it is already in the scene, and enabling its sprite
        // makes it show.
        if (auto* sprite = other->getComponent<render::SpriteRenderer>())
            sprite->setEnabled(true);
        if (auto* circle = other->getComponent<physics::CircleCollider2D>())
            circle->setEnabled(false); // each bubble counts once
        if (manager)
            manager->SoapCounter();
    } else if (bubble && area == "WaterCollider") {
        core::destroy(*other);
        if (manager)
            manager->WaterCounter();
    } else if (other->compareTag("dust") && area == "WaterCollider") {
        core::destroy(*other); // dirt washes off without counting
    }
}

} // namespace game
