// The Workshop's cleaning sounds: a cloth wiping to and fro, and a dustbin lid clanking open.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/oscillator.h"

namespace soundgen::fx {

Buffer wipe()
{
    Noise noise(59);
    Svf cloth;
    return synth(0.6, [&](double t) {
        // Two strokes, there and back: soft band noise swelling with each stroke.
        const double stroke = std::sin(kPi * std::fmod(t / 0.3, 1.0));
        const double centre = 1100.0 + 500.0 * stroke;
        return cloth.process(noise.next(), centre, 0.8).band * stroke * stroke * 0.9;
    });
}

Buffer lidClank()
{
    Oscillator a(Wave::Triangle), b(Wave::Sine);
    Noise noise(61);
    Svf hit;
    return synth(0.35, [&](double t) {
        // A plastic knock with a short metal ring from the hinge.
        const double knock = hit.process(noise.next(), 700.0, 1.4).band * expDecay(t, 0.02);
        const double ring = (0.5 * a.next(420.0) + 0.3 * b.next(1130.0)) * expDecay(t, 0.08);
        return (knock + ring) * attack(t, 0.001);
    });
}

} // namespace soundgen::fx
