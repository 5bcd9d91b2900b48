#include "platform/tween/ease.h"

#include <cmath>

#include <tweeny/easing.h>

namespace tween {
namespace {
// Ours: a damped oscillation that shoots about 16% past the end near a third of the way, swings back
// once, and comes to rest exactly at 1.
float spring(float t)
{
    float rest = 1 - t;
    return 1 - rest * rest * std::exp(-3 * t) * std::cos(3 * 3.14159265f * t);
}
} // namespace

float evaluate(Ease ease, float t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1; // tweeny's expo stops just short of 1
    using E = tweeny::easing;
    switch (ease) {
    case Ease::linear: return t;
    case Ease::spring: return spring(t);
    case Ease::easeInBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::easeInCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::easeOutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::easeOutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::easeOutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

} // namespace tween
