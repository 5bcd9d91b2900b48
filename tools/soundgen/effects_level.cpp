// Level sounds: crushing cars, breaking boxes, jumping and the finish celebration. Impacts are
// kept round (low-passed, no bare noise edges) so they read as fun rather than violent.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/oscillator.h"
#include "tools/soundgen/sequencer.h"

namespace soundgen::fx {
namespace {

// A low "thud": a sine falling in pitch.
Buffer thump(double fromHz, double toHz, double tau)
{
    Oscillator body(Wave::Sine);
    Buffer out = synth(6.0 * tau, [&](double t) {
        return body.next(ramp(t, 0.0, 2.0 * tau, fromHz, toHz, true)) * expDecay(t, tau) * attack(t, 0.002);
    });
    taper(out, tau);
    return out;
}

// A short burst of filtered noise: one crackle, splinter or spark.
Buffer crackle(std::uint32_t seed, double centreHz, double q, double tau)
{
    Noise noise(seed);
    Svf tone;
    Buffer out = synth(6.0 * tau, [&](double t) {
        return tone.process(noise.next(), centreHz, q).band * expDecay(t, tau) * attack(t, 0.0008);
    });
    taper(out, tau);
    return out;
}

// Uniform in [0, 1) from a seeded noise source, for placing events.
double unit(Noise& n) { return 0.5 + 0.5 * n.next(); }

} // namespace

Buffer crush()
{
    Buffer out = thump(95.0, 45.0, 0.1);
    mixInto(out, thump(230.0, 180.0, 0.05), 0, 0.35);
    Noise place(101);
    for (int c = 0; c < 14; ++c) {
        const double at = 0.28 * unit(place) * unit(place); // bunched at the start, thinning out
        const double centre = 700.0 + 1400.0 * unit(place);
        mixInto(out, crackle(200 + c, centre, 1.5, 0.008 + 0.012 * unit(place)), samplesFor(at),
                0.9 * (1.0 - at / 0.35));
    }
    return out;
}

Buffer boxBreak()
{
    // Wooden knocks (resonant, like a struck plank), a thud and a few splinters.
    Buffer out = thump(130.0, 75.0, 0.06);
    const double knockAt[] = {0.0, 0.045, 0.11};
    const double pitches[] = {380.0, 560.0, 470.0};
    for (int k = 0; k < 3; ++k) {
        Buffer knock = crackle(300 + k, pitches[k], 9.0, 0.045);
        mixInto(knock, crackle(310 + k, pitches[k] * 1.7, 7.0, 0.03), 0, 0.6);
        mixInto(out, knock, samplesFor(knockAt[k]), 1.2 - 0.25 * k);
    }
    Noise place(103);
    for (int s = 0; s < 6; ++s)
        mixInto(out, crackle(320 + s, 1800.0 + 1200.0 * unit(place), 1.2, 0.006), samplesFor(0.03 + 0.2 * unit(place)),
                0.4);
    return out;
}

Buffer jump()
{
    // A spring "boing": the pitch leaps up and wobbles as it settles.
    Oscillator tone(Wave::Sine), octave(Wave::Sine);
    return synth(0.5, [&](double t) {
        const double wobble = 1.0 + 0.06 * std::sin(2.0 * kPi * 14.0 * t) * expDecay(t, 0.15);
        const double hz = 150.0 * std::pow(2.0, 1.6 * (1.0 - expDecay(t, 0.08))) * wobble;
        return (tone.next(hz) + 0.25 * octave.next(2.0 * hz)) * attack(t, 0.003) * expDecay(t, 0.16);
    });
}

Buffer finish()
{
    // A short fanfare on the toy trumpet: G C E, then a held G over a C chord, with a drum tap.
    Buffer out;
    const char* run[] = {"G4", "C5", "E5"};
    for (int i = 0; i < 3; ++i)
        mixInto(out, brass({noteHz(run[i]), 0.11, 0.8, 0}), samplesFor(0.15 * i));
    for (const char* n : {"G5", "E5", "C5"})
        mixInto(out, brass({noteHz(n), 0.85, 0.6, 0}), samplesFor(0.45));
    mixInto(out, bell({noteHz("G6"), 0.4, 0.35, 0}), samplesFor(0.45));
    mixInto(out, snare({0.0, 0.1, 0.5, 7}), samplesFor(0.30));
    mixInto(out, snare({0.0, 0.1, 0.4, 8}), samplesFor(0.375));
    mixInto(out, kick({0.0, 0.1, 0.8, 9}), samplesFor(0.45));
    return out;
}

Buffer fireworks()
{
    // A rocket whistles up, bursts with a soft boom, and sparks crackle as they fall.
    Oscillator whistle(Wave::Sine);
    Noise hiss(107);
    OnePole airy;
    Buffer out = synth(0.6, [&](double t) {
        const double hz = ramp(t, 0.0, 0.6, 900.0, 2200.0, true);
        const double trail = airy.lowpass(hiss.next(), 2500.0) * 0.3;
        return (0.35 * whistle.next(hz) + trail) * ramp(t, 0.0, 0.6, 0.2, 1.0) * attack(t, 0.02);
    });
    mixInto(out, thump(80.0, 50.0, 0.16), samplesFor(0.6), 1.0);
    mixInto(out, crackle(109, 900.0, 0.7, 0.12), samplesFor(0.6), 1.1);
    Noise place(113);
    for (int s = 0; s < 40; ++s) {
        const double at = 0.72 + 1.6 * unit(place);
        const double fade = 1.0 - (at - 0.72) / 1.8;
        mixInto(out, crackle(400 + s, 2200.0 + 2600.0 * unit(place), 2.0, 0.004 + 0.008 * unit(place)), samplesFor(at),
                0.7 * fade);
    }
    return out;
}

Buffer balloonPop()
{
    Noise noise(127);
    OnePole soft;
    Buffer out = synth(
        0.22, [&](double t) { return soft.lowpass(noise.next(), 3500.0) * expDecay(t, 0.018) * attack(t, 0.0004); });
    mixInto(out, thump(160.0, 60.0, 0.04), 0, 0.5);
    return out;
}

} // namespace soundgen::fx
