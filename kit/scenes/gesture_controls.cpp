/*
 * Three independent components: a particle burst that outlives its scene, a swipe detector and a
 * pulsing button. The detector follows one pointer from press to release across frames, then
 * judges the whole movement as a single vector. The button works out each frame whether it can be
 * pressed, and sets its scale from the real time passed since start.
 */
#include "kit/scenes/gesture_controls.h"

#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"

namespace kit::scenes {

void FlowerParticle::describe(reflect::Type<FlowerParticle>& t)
{
    t.field("FlowerP", &FlowerParticle::FlowerP).op("PlayFlowerParticle", &FlowerParticle::PlayFlowerParticle);
}

void FlowerParticle::awake()
{
    for (const auto& p : FlowerP)
        if (p)
            p->object().setActive(false);
    // Counted by instance, not by a tag other objects may carry too: an earlier kept one wins.
    if (kept && kept.get() != this) {
        // Returns before kept is assigned, so the reference goes on naming the earlier instance.
        object().world().destroy(object());
        return;
    }
    kept = this;
    object().keepAcrossScenes();
}

void FlowerParticle::PlayFlowerParticle()
{
    for (const auto& p : FlowerP)
        if (p) {
            // awake switched these objects off, so each is activated before it plays.
            p->object().setActive(true);
            p->play();
        }
}

void SwipeControl::describe(reflect::Type<SwipeControl>& t)
{
    t.field("Left", &SwipeControl::Left)
        .field("Right", &SwipeControl::Right)
        .field("Up", &SwipeControl::Up)
        .field("Down", &SwipeControl::Down)
        .field("isDetecting", &SwipeControl::isDetecting)
        .field("SwipeLeft", &SwipeControl::SwipeLeft)
        .field("SwipeRight", &SwipeControl::SwipeRight)
        .field("SwipeUp", &SwipeControl::SwipeUp)
        .field("SwipeDown", &SwipeControl::SwipeDown);
}

void SwipeControl::update()
{
    if (!isDetecting)
        return;
    for (const input::Pointer& p : input::pointers()) {
        // A pointer_ below 0 means no finger is followed; until the followed one is released,
        // further presses are passed over.
        if (p.phase == input::PointerPhase::Began && pointer_ < 0) {
            pointer_ = p.id;
            pressed_ = p.position;
        } else if (p.phase == input::PointerPhase::Ended && p.id == pointer_) {
            pointer_ = -1;
            swipe(pressed_, p.position);
        }
    }
}

void SwipeControl::swipe(core::Vec2 from, core::Vec2 to)
{
    // Screen y runs down; the directions read with y up.
    const float dx = to.x - from.x, dy = from.y - to.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Also keeps the division below away from a zero length.
    if (length < kMinSwipePixels)
        return; // a tap: no direction
    const float x = dx / length, y = dy / length;
    // A share under 0.5 on one axis puts the movement within 30 degrees of the other, so at most
    // one direction fires. From (100, 300) to (130, 200) dx is 30, dy 100 and the length about
    // 104; x is 0.29 and y 0.96, which is Up. A 45 degree diagonal has 0.71 on both axes and
    // raises nothing.
    const bool alongY = x > -0.5f && x<0.5f, alongX = y> - 0.5f && y < 0.5f;
    if (Up && y > 0 && alongY && !SwipeUp.empty())
        SwipeUp.invoke();
    if (Down && y < 0 && alongY && !SwipeDown.empty())
        SwipeDown.invoke();
    if (Left && x < 0 && alongX && !SwipeLeft.empty())
        SwipeLeft.invoke();
    if (Right && x > 0 && alongX && !SwipeRight.empty())
        SwipeRight.invoke();
}

void CustomButton::describe(reflect::Type<CustomButton>& t)
{
    t.field("Pulsate", &CustomButton::Pulsate)
        .field("speed", &CustomButton::speed)
        .field("startScale", &CustomButton::startScale)
        .field("OnClick", &CustomButton::OnClick)
        .op("OnPointerClick", &CustomButton::OnPointerClick);
}

void CustomButton::start() { startedAt_ = core::time().realtimeSinceStartup; }

void CustomButton::update()
{
    auto* group = getComponent<ui::CanvasGroup>();
    // A button without a canvas group counts as enabled.
    isEnabled = !group || group->interactable;
    if (!Pulsate || !isEnabled)
        return;
    const float u = static_cast<float>(core::time().realtimeSinceStartup - startedAt_);
    // The swing is added to the start scale: a scale of 1 moves between 0.9 and 1.1. At speed 4
    // one pulse takes about 1.57 seconds, beginning at its largest.
    const float d = kPulseScale * std::cos(speed * u);
    object().transform().setLocalScale({startScale.x + d, startScale.y + d, startScale.z + d});
}

// A pointer click and the op registered in describe both end in the same method.
void CustomButton::onPointerClick(const core::PointerEvent&) { OnPointerClick(); }

void CustomButton::OnPointerClick()
{
    if (!OnClick.empty())
        OnClick.invoke();
}

} // namespace kit::scenes
