/*
 * Slides the sponge sideways at a fixed height, with its particles and the spray sound running
 * from press to release. Enter and stay contacts both go through rub, which passes the touched
 * bubble to AssemblyManager, where the count is kept.
 */
#include "game/garage/tool_drag1.h"

#include <algorithm>

#include "game/garage/assembly_manager.h"
#include "game/garage/sound_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

audio::AudioSource* spray()
{
    SoundManager* sounds = SoundManager::Instance.get();
    return sounds ? sounds->spraySound.get() : nullptr;
}

} // namespace

void ToolDrag1::describe(reflect::Type<ToolDrag1>& t)
{
    t.field("isDone", &ToolDrag1::isDone).field("spongeParticles", &ToolDrag1::spongeParticles);
}

void ToolDrag1::onPointerDown(const core::PointerEvent&)
{
    if (anim::ParticleSystem* particles = spongeParticles.get())
        particles->play();
    if (audio::AudioSource* sound = spray())
        sound->play();
}

void ToolDrag1::onDrag(const core::PointerEvent& e)
{
    if (!isDone) {
        TempPos = transform().position();
        TempPos.x = std::clamp(e.worldPosition.x, kMinX, kMaxX);
        // The finger's height is ignored: a finger at x 5, y 0 puts the sponge at 3.75, 2.
        TempPos.y = kY;
        transform().setPosition(TempPos);
    }
    // Outside the isDone check, so the particles are placed at the tool even when the drag no
    // longer moves it.
    if (anim::ParticleSystem* particles = spongeParticles.get())
        particles->transform().setPosition(transform().position());
}

void ToolDrag1::onPointerUp(const core::PointerEvent&)
{
    if (anim::ParticleSystem* particles = spongeParticles.get())
        particles->stop();
    if (audio::AudioSource* sound = spray())
        sound->stop();
    auto* box = getComponent<physics::BoxCollider2D>();
    // The rest place has the same x as the left end of the slide range, but in local coordinates.
    if (box && box->isActiveAndEnabled() && object().name() == "sponge")
        tween::moveLocal(object(), kRestPosition, 0.5f).ease(tween::Ease::linear);
}

void ToolDrag1::rub(const core::Contact& contact)
{
    core::Object* bubble = contact.other.get();
    if (!bubble || !bubble->compareTag("soapBubble") || object().name() != "sponge")
        return;
    if (AssemblyManager* manager = AssemblyManager::Instance.get())
        manager->spongeCollider(bubble);
}

void ToolDrag1::onTriggerEnter(const core::Contact& contact) { rub(contact); }

// Repeats the rub for as long as contact lasts, since one touch is not enough: the washing test
// reckons about 240 steps per bubble.
void ToolDrag1::onTriggerStay(const core::Contact& contact) { rub(contact); }

} // namespace game
