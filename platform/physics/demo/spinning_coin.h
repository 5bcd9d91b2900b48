#pragma once
// "DemoCoin": a trigger coin that spins (its first child, the face, narrows and widens as a coin turning
// about its upright axis) and is collected by whatever tagged `collectorTag` enters it: it plays its
// sound, sparkles and disappears.
#include <string>

#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace physics::demo {

class DemoCoin : public core::Component {
public:
    float spinDegreesPerSecond = 240;
    std::string collectorTag = "Player";
    core::Ref<audio::AudioSource> collectSound; // on another object: this one goes inactive
    core::Ref<anim::ParticleSystem> sparkle;    // optional, moved to the coin and emitted once

    static void describe(reflect::Type<DemoCoin>& t);

    void collect();
    void update() override;
    void onTriggerEnter(const core::Contact& contact) override;

private:
    float angle_ = 0; // degrees
};

} // namespace physics::demo
