// The Workshop's assembly and kitchen sounds: a wrench's ratchet, a pan sizzling on the stove and the
// blender's motor.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/oscillator.h"

namespace soundgen::fx {

Buffer ratchet()
{
    // Two seconds of a wrench turning: a crisp metal click fourteen times a second, each a little
    // ringing, with the turn slowing as the nut tightens.
    Noise noise(61);
    Svf click;
    Oscillator ring(Wave::Sine);
    double phase = 0.0;
    return synth(2.0, [&](double t) {
        const double rate = 14.0 - 4.0 * t / 2.0;
        phase += rate / static_cast<double>(kSampleRate);
        const double since = std::fmod(phase, 1.0) / rate;
        const double tick = click.process(noise.next(), 3200.0, 2.0).band * expDecay(since, 0.004);
        const double tone = 0.3 * ring.next(1850.0) * expDecay(since, 0.01);
        const double fade = t < 1.85 ? 1.0 : (2.0 - t) / 0.15;
        return (tick + tone) * fade * attack(t, 0.002);
    });
}

Buffer sizzle()
{
    // Three seconds of frying: a soft, low hiss with small pops crackling at random (the stove stays on
    // longer; the sizzle fades first).
    Noise noise(67);
    Noise pops(71);
    Svf hiss;
    Svf pop;
    OnePole soft; // keeps the hiss out of the harsh top octaves
    double popLeft = 0.0;
    return synth(2.8, [&](double t) {
        const double bed = soft.lowpass(hiss.process(noise.next(), 2600.0, 0.6).band, 3200.0) * 0.5;
        if (popLeft <= 0.0 && pops.next() > 0.9994)
            popLeft = 0.012;
        double crackle = 0.0;
        if (popLeft > 0.0) {
            crackle = pop.process(noise.next(), 1800.0, 1.5).band * (popLeft / 0.012) * 0.8;
            popLeft -= 1.0 / static_cast<double>(kSampleRate);
        }
        const double fade = t < 2.4 ? 1.0 : (2.8 - t) / 0.4;
        return (bed + crackle) * fade * attack(t, 0.08);
    });
}

Buffer mixer()
{
    // Three seconds of a blender: a motor hum that spins up, with a little wobble.
    Oscillator motor(Wave::Saw);
    Oscillator wobble(Wave::Sine);
    Svf body;
    return synth(2.8, [&](double t) {
        const double speed = t < 0.6 ? 0.4 + t : 1.0;
        const double f = 110.0 * speed * (1.0 + 0.02 * wobble.next(6.0));
        const double hum = body.process(motor.next(f), 900.0, 0.9).low;
        const double fade = t < 2.4 ? 1.0 : (2.8 - t) / 0.4;
        return 0.8 * hum * fade * attack(t, 0.05);
    });
}

} // namespace soundgen::fx
