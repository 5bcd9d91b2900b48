/*
 * Filters a signal one sample at a time. Each object carries its memory from call to call, so it
 * must be fed one signal, in order.
 */
#include "tools/soundgen/filter.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/buffer.h"

namespace soundgen {

Svf::Out Svf::process(double x, double cutoffHz, double q)
{
    // The upper limit stays below half the sample rate, where the tangent on the next line would
    // grow without bound.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, k * v1, x - k * v1 - v2};
}

double OnePole::lowpass(double x, double cutoffHz)
{
    const double a = 1.0 - std::exp(-2.0 * kPi * std::max(cutoffHz, 1.0) / kSampleRate);
    y_ += a * (x - y_);
    return y_;
}

} // namespace soundgen
