// Oscillators and noise. Frequencies are in hertz and may change every sample (sweeps, vibrato).
#pragma once

#include <cstdint>

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double startPhase = 0.0);

    // The next sample in [-1, 1]. Saw and square are band-limited (polyBLEP) so high notes stay soft.
    double next(double hz);

    // Position in the current cycle, 0 to 1, before the next call.
    double phase() const { return phase_; }

private:
    Wave wave_;
    double phase_;
};

// White noise in [-1, 1) from a fixed seed: the same seed always gives the same sound.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    double next();

private:
    std::uint32_t state_;
};

double midiToHz(double midi);

} // namespace soundgen
