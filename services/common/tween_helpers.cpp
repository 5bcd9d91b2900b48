/*
 * Runs one tween per helper across enabling and disabling: onEnable() takes a builder from the
 * subclass's begin(), adds the loop and keeps the resulting id in tween_, which the next
 * onEnable() checks before starting another. The subclasses differ only in the property they move
 * and the ease they set.
 */
#include "services/common/tween_helpers.h"

#include "platform/core/object.h"

namespace services::common {

void TweenOnEnable::describe(reflect::Type<TweenOnEnable>& t)
{
    t.field("FinalScale", &TweenOnEnable::FinalScale)
        .field("easeType", &TweenOnEnable::easeType)
        .field("loopType", &TweenOnEnable::loopType)
        .field("time", &TweenOnEnable::time);
}

tween::Loop TweenOnEnable::loop() const
{
    switch (loopType) {
    case LoopType::loop: return tween::Loop::Loop;
    case LoopType::pingPong: return tween::Loop::PingPong;
    case LoopType::none: break;
    }
    // Reached for none and for a stored number outside the enum, so both play once.
    return tween::Loop::None;
}

void TweenOnEnable::onEnable()
{
    tween::resumeAll(object());
    if (tween::isRunning(tween_))
        return; // the paused one goes on: one tween, however often the object is shown
    tween::Builder b = begin();
    if (loop() != tween::Loop::None)
        b.loop(loop());
    tween_ = b;
}

// Pauses by object, not by tween_, so tweens that other components run on it stop too.
void TweenOnEnable::onDisable() { tween::pauseAll(object()); }

tween::Builder MoveHelperGen::begin()
{
    tween::Builder b = tween::moveLocal(object(), FinalScale, time);
    b.ease(tween::Ease::linear);
    return b;
}

tween::Builder RotateHelper::begin()
{
    tween::Builder b = tween::rotateTo(object(), FinalScale, time);
    b.ease(easeType);
    return b;
}

tween::Builder ScaleHelper2::begin()
{
    tween::Builder b = tween::scaleTo(object(), FinalScale, time);
    b.ease(easeType);
    return b;
}

} // namespace services::common
