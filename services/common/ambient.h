#pragma once
// Ambient animators that move their own object every frame, with no game logic: Pulsate (a breathing
// scale, real time, so a paused screen still breathes), Floating (a sine bob in game time, world units),
// RotateFlareHolder (a tumbling flare, degrees per game second) and SortingLayerOrder (puts its particle
// system on the "Particle" layer).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace services::common {

class Pulsate : public core::Component {
public:
    bool Pulsating = true;
    float speed = 4; // radians of the pulse per real second
    core::Vec3 startScale{1, 1, 1};

    static void describe(reflect::Type<Pulsate>& t);

    void update() override;
    void StopPulsate();
    bool isPulsing() const { return isEnabled && Pulsating && !isClicked; }

private:
    float pulseScale = 0.1f; // added to and taken from the start scale
    bool isClicked = false;
    bool isEnabled = false;
    bool announced_ = false; // "p" is logged when pulsing starts, not on every frame
};

class Floating : public core::Component {
public:
    float floatSpeed = 2;       // radians per game second
    float floatDistance = 0.5f; // world units either way
    bool isFloating = true;
    bool Vertical = true;
    bool Horizontal = false;

    static void describe(reflect::Type<Floating>& t);

    void start() override;
    void update() override;

private:
    // The bob is added to wherever the object rests, so it follows a parent that moves (the last frame's
    // bob is taken off first) and a move by another component (an arrow sent to the next step: a local
    // place it did not set itself is the new rest place).
    float applied_ = 0;
    bool appliedVertical_ = true;
    bool placed_ = false;
    core::Vec3 placedLocal_;
};

class RotateFlareHolder : public core::Component {
public:
    static constexpr float kDownDegreesPerSecond = 60;
    static constexpr float kLeftDegreesPerSecond = 30;
    static constexpr float kBackDegreesPerSecond = 12;

    static void describe(reflect::Type<RotateFlareHolder>&) {}
    void update() override;
};

class SortingLayerOrder : public core::Component {
public:
    static void describe(reflect::Type<SortingLayerOrder>&) {}
    void start() override;
};

} // namespace services::common
