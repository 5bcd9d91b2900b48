/*
 * Moves a wash or petrol tool with the pointer, switching its first child and its sound on at the
 * press and off at the release. The object's name decides the sound, the tank hint and the return
 * to rest. Touching the tank ends the petrol tool's dragging through isDone.
 */
#include "game/garage/tool_drag.h"

#include <algorithm>

#include "game/garage/assembly_manager.h"
#include "game/garage/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

bool named(const core::Object& o, const char* name) { return o.name() == name; }

// Names not listed here, PetrolTool among them, give null, and the callers then play nothing.
audio::AudioSource* toolSound(const core::Object& tool)
{
    SoundManager* sounds = SoundManager::Instance.get();
    if (!sounds)
        return nullptr;
    if (named(tool, "sponge") || named(tool, "WaterTool"))
        return sounds->spraySound.get();
    if (named(tool, "soapTool"))
        return sounds->SoapSound.get();
    return nullptr;
}

} // namespace

void ToolDrag::describe(reflect::Type<ToolDrag>& t) { t.field("isDone", &ToolDrag::isDone); }

// Walks from the object named Tanki to the first child of its first child, giving null if a link
// is absent.
core::Object* ToolDrag::tankHint() const
{
    core::Object* tank = core::find("Tanki");
    core::Object* first = tank ? tank->child(0) : nullptr;
    return first ? first->child(0) : nullptr;
}

void ToolDrag::onPointerDown(const core::PointerEvent&)
{
    if (core::Object* held = object().child(0))
        held->setActive(true);
    if (audio::AudioSource* sound = toolSound(object()))
        sound->play();
    if (named(object(), "PetrolTool"))
        if (core::Object* hint = tankHint())
            hint->setActive(true);
    // The idle pulse stops for good once the child has found the tool.
    for (const auto& c : object().components())
        if (c->typeName() == "ScaleHelper2")
            c->setEnabled(false);
}

void ToolDrag::onDrag(const core::PointerEvent& e)
{
    if (isDone)
        return;
    TempPos = transform().position();
    // Each axis is clamped on its own, so a finger at x 6, y 1 puts the tool at 4.4, 1 and it can
    // still slide along the edge. The z read above is kept.
    TempPos.x = std::clamp(e.worldPosition.x, kMinX, kMaxX);
    TempPos.y = std::clamp(e.worldPosition.y, kMinY, kMaxY);
    transform().setPosition(TempPos);
}

void ToolDrag::onPointerUp(const core::PointerEvent&)
{
    if (named(object(), "PetrolTool"))
        if (core::Object* hint = tankHint())
            hint->setActive(false); // and the nozzle stays where it was dropped
    if (core::Object* held = object().child(0))
        held->setActive(false);
    if (audio::AudioSource* sound = toolSound(object()))
        sound->stop();
    auto* box = getComponent<physics::BoxCollider2D>();
    // A tool whose box collider is off gets no return tween. The rest position is local, while
    // dragging sets the world position.
    if (box && box->isActiveAndEnabled() && (named(object(), "soapTool") || named(object(), "WaterTool")))
        tween::moveLocal(object(), kRestPosition, 0.5f).ease(tween::Ease::linear);
}

void ToolDrag::onTriggerEnter(const core::Contact& contact)
{
    core::Object* tank = contact.other.get();
    if (!tank || !tank->compareTag("Tanki") || !named(object(), "PetrolTool"))
        return;
    // Earlier tweens end first, so none competes with the turn that follows.
    tween::stopAll(object());
    tween::rotateTo(object(), {0, 0, 22}, 0.5f);
    if (AssemblyManager* manager = AssemblyManager::Instance.get())
        manager->PetrolCollider(tank);
    // Stops later drags from moving the nozzle; with the box off as well, the tank contact is not
    // reported again.
    isDone = true;
    if (auto* box = getComponent<physics::BoxCollider2D>())
        box->setEnabled(false);
}

} // namespace game
