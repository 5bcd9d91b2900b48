#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every curve gives exactly 0 at 0 and 1 at 1;
// spring, easeOutBack and easeOutElastic overshoot 1 on the way and settle, easeInBack dips below 0 first.
namespace tween {

enum class Ease {
    linear,
    spring,
    easeInBack,
    easeOutBack,
    easeInCubic,
    easeOutBounce,
    easeOutCirc,
    easeOutElastic,
    easeOutExpo
};

float evaluate(Ease ease, float progress);

} // namespace tween
