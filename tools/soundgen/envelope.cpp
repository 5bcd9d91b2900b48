/*
 * Turns a time in seconds into a level or a parameter value. Nothing here keeps state, so times
 * may be asked for in any order. The held part of a note is worked out apart from its release,
 * which lets the release start from whatever level the gate cut off, even in mid-attack.
 */
#include "tools/soundgen/envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

double held(const Adsr& e, double t)
{
    if (t < e.attack)
        return t / e.attack;
    const double d = e.decay > 0.0 ? std::exp(-(t - e.attack) / e.decay) : 0.0;
    return e.sustain + (1.0 - e.sustain) * d;
}

} // namespace

double Adsr::at(double t, double gateSeconds) const
{
    if (t < 0.0)
        return 0.0;
    if (t < gateSeconds)
        return held(*this, t);
    if (release <= 0.0)
        return 0.0;
    const double u = (t - gateSeconds) / release;
    if (u >= 1.0)
        return 0.0;
    // Quadratic fall: starts where the held level was and lands on zero with zero slope.
    return held(*this, gateSeconds) * (1.0 - u) * (1.0 - u);
}

double expDecay(double t, double tau) { return t <= 0.0 ? 1.0 : std::exp(-t / tau); }

double ramp(double t, double t0, double t1, double v0, double v1, bool exponential)
{
    // When t1 is not after t0, the result is v1 at once, which also avoids dividing by zero.
    const double u = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
    return exponential ? v0 * std::pow(v1 / v0, u) : v0 + (v1 - v0) * u;
}

double attack(double t, double seconds) { return seconds <= 0.0 ? 1.0 : std::clamp(t / seconds, 0.0, 1.0); }

} // namespace soundgen
