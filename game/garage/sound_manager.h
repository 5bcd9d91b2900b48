#pragma once
// The garage's sound holder: the sources of its one-shot and held-tool sounds, each on a child object of
// the same name.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace audio {
class AudioSource;
}

namespace game {

class SoundManager : public core::Component {
public:
    static inline core::WeakRef<SoundManager> Instance;

    core::Ref<audio::AudioSource> PickSound;
    core::Ref<audio::AudioSource> AssembledSound;
    core::Ref<audio::AudioSource> TruckStart;
    core::Ref<audio::AudioSource> spraySound;
    core::Ref<audio::AudioSource> SoapSound;

    static void describe(reflect::Type<SoundManager>& t);

    void awake() override;
    void start() override;
};

} // namespace game
