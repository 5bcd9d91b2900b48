#include "tools/soundgen/oscillator.h"

#include <cmath>

#include "tools/soundgen/buffer.h"

namespace soundgen {
namespace {

// Smooths the jump of a saw or square over one sample, which removes most of the aliasing.
double polyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Wave wave, double startPhase) : wave_(wave), phase_(startPhase - std::floor(startPhase)) {}

double Oscillator::next(double hz)
{
    const double dt = std::fabs(hz) / kSampleRate;
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
    case Wave::Sine: out = std::sin(2.0 * kPi * t); break;
    case Wave::Triangle: out = t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; break;
    case Wave::Saw: out = 2.0 * t - 1.0 - polyBlep(t, dt); break;
    case Wave::Square: {
        double half = t + 0.5;
        half -= std::floor(half);
        out = (t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(half, dt);
        break;
    }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double Noise::next()
{
    // xorshift32: tiny, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

} // namespace soundgen
