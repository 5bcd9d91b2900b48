/*
 * Publishes the sound holder through a static weak reference, then fills its audio source fields
 * from child objects looked up by name. The part icons and the tools read those fields at the
 * moment they are pressed.
 */
#include "game/garage/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace game {

void SoundManager::describe(reflect::Type<SoundManager>& t)
{
    t.field("PickSound", &SoundManager::PickSound)
        .field("AssembledSound", &SoundManager::AssembledSound)
        .field("TruckStart", &SoundManager::TruckStart)
        .field("spraySound", &SoundManager::spraySound)
        .field("SoapSound", &SoundManager::SoapSound);
}

void SoundManager::awake() { Instance = this; }

void SoundManager::start()
{
    // A child that is missing or has no AudioSource leaves the field untouched.
    auto take = [this](core::Ref<audio::AudioSource>& field, const char* name) {
        if (core::Object* child = object().find(name))
            if (auto* source = child->getComponent<audio::AudioSource>())
                field = source;
    };
    take(PickSound, "PickSound");
    take(AssembledSound, "AssembledSound");
    take(TruckStart, "TruckStart");
    take(spraySound, "spraySound");
    take(SoapSound, "SoapSound");
}

} // namespace game
