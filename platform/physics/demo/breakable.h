#pragma once
// "DemoCrate" breaks when something tagged `breakerTag` hits it at `breakSpeed` or faster: its pieces
// (an inactive object holding one body per piece) take its place and fly apart, it plays its sound and
// goes. "DemoBurst", on the pieces' object, pushes each child body away from the centre once they exist.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"

namespace physics::demo {

class DemoCrate : public core::Component {
public:
    core::Ref<core::Object> pieces;
    core::Ref<audio::AudioSource> breakSound;
    std::string breakerTag = "Player";
    float breakSpeed = 1.5f; // world units per second of relative speed at the contact

    static void describe(reflect::Type<DemoCrate>& t);

    void breakApart();
    void onCollisionEnter(const core::Contact& contact) override;
};

class DemoBurst : public core::Component {
public:
    float speed = 3;         // world units per second, outwards and upwards
    float spinDegrees = 360; // most spin a piece gets, degrees per second

    static void describe(reflect::Type<DemoBurst>& t);

    void onEnable() override;
    void fixedUpdate() override;

private:
    int wait_ = -1; // physics steps until the pieces' bodies exist; -1 when done
};

} // namespace physics::demo
