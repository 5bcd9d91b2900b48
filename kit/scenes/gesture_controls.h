#pragma once
// FlowerParticle: a burst of flower particles kept across scene changes, one instance at a time.
// SwipeControl: a press-and-release that travels at least kMinSwipePixels screen pixels, mostly along one
// axis, raises that direction's wired action. CustomButton: a button that pulses (0.1 of its start scale
// at `speed` radians per real second) while it can be pressed.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"

namespace anim {
class ParticleSystem;
}

namespace kit::scenes {

class FlowerParticle : public core::Component {
public:
    static inline core::WeakRef<FlowerParticle> kept; // the instance that survives scene changes

    std::vector<core::Ref<anim::ParticleSystem>> FlowerP;

    static void describe(reflect::Type<FlowerParticle>& t);
    void awake() override;
    void PlayFlowerParticle();
};

class SwipeControl : public core::Component {
public:
    static constexpr float kMinSwipePixels = 40; // shorter moves are taps, not swipes

    bool Left = true, Right = true, Up = true, Down = true;
    bool isDetecting = true;
    reflect::Actions SwipeLeft, SwipeRight, SwipeUp, SwipeDown;

    static void describe(reflect::Type<SwipeControl>& t);
    void update() override;
    // The direction test on a press-to-release vector in screen pixels, y down.
    void swipe(core::Vec2 fromPixels, core::Vec2 toPixels);

private:
    int pointer_ = -1; // the one pointer followed; other fingers are ignored
    core::Vec2 pressed_;
};

class CustomButton : public core::Component {
public:
    static constexpr float kPulseScale = 0.1f;

    bool Pulsate = true;
    float speed = 4; // radians per real second
    core::Vec3 startScale{1, 1, 1};
    reflect::Actions OnClick;

    static void describe(reflect::Type<CustomButton>& t);
    void start() override;
    void update() override;
    void onPointerClick(const core::PointerEvent&) override;
    void OnPointerClick();

    bool isClicked = false;
    bool isEnabled = true;

private:
    double startedAt_ = 0;
};

} // namespace kit::scenes
