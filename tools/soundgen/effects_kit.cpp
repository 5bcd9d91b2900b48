// The activity kit's sounds (its sound front's sources): a crackling fire loop, a reveal shimmer, a soft
// drop, a star twinkle, a bubbly burst, a hop and a slide. Short and friendly like the menu sounds.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/oscillator.h"
#include "tools/soundgen/sequencer.h"

namespace soundgen::fx {

Buffer fireLoop()
{
    // A warm roar of low noise with crackles; filtered around the 2-second loop so the seam never shows.
    constexpr double loopSeconds = 2.0;
    Buffer fire = synth(loopSeconds, [](double) { return 0.0; });
    Noise roar(61), crackle(67);
    for (std::size_t i = 0; i < fire.size(); ++i) {
        const double t = timeOf(i);
        const double flicker = 0.75 + 0.25 * std::sin(2 * kPi * 1.5 * t) * std::sin(2 * kPi * 0.5 * t);
        const double pop = crackle.next();
        const double snap = pop > 0.985 ? (pop - 0.985) * 40.0 : 0.0; // sparse, sharp crackles
        fire[i] = static_cast<float>(0.6 * roar.next() * flicker + snap * (crackle.next() > 0 ? 1 : -1));
    }
    Svf body;
    processCircular(fire, [&](double x, std::size_t) { return body.process(x, 700.0, 0.9).low; });
    return fire;
}

Buffer reveal()
{
    Buffer out;
    const char* notes[] = {"G5", "B5", "D6", "G6"};
    for (int i = 0; i < 4; ++i)
        mixInto(out, bell({noteHz(notes[i]), 0.12, 0.5, 0}), samplesFor(0.06 * i));
    Noise noise(71);
    Svf air;
    mixInto(out,
            synth(0.5,
                  [&](double t) {
                      return air.process(noise.next(), ramp(t, 0, 0.5, 2000, 7000, true), 2).band * 0.25 *
                             std::sin(kPi * t / 0.5);
                  }),
            0);
    return out;
}

Buffer drop()
{
    Oscillator tone(Wave::Sine);
    return synth(0.25, [&](double t) {
        // A plop: a quick downward pitch bend with a wooden knock under it.
        return tone.next(ramp(t, 0, 0.12, 900.0, 260.0, true)) * expDecay(t, 0.06) * attack(t, 0.002);
    });
}

Buffer star()
{
    Buffer out;
    mixInto(out, bell({noteHz("E7"), 0.1, 0.6, 0}), 0);
    mixInto(out, bell({noteHz("B6"), 0.1, 0.5, 0}), samplesFor(0.08));
    mixInto(out, bell({noteHz("E7"), 0.2, 0.4, 0}), samplesFor(0.16));
    return out;
}

Buffer burst()
{
    Noise noise(73);
    Svf pop;
    Oscillator tone(Wave::Triangle);
    return synth(0.4, [&](double t) {
        const double fizz = pop.process(noise.next(), ramp(t, 0, 0.4, 3200, 900, true), 1.2).band * expDecay(t, 0.09);
        const double bloop = tone.next(ramp(t, 0, 0.1, 300, 700, true)) * expDecay(t, 0.05);
        return (0.8 * fizz + 0.6 * bloop) * attack(t, 0.001);
    });
}

Buffer hop()
{
    Oscillator tone(Wave::Sine);
    return synth(0.3, [&](double t) {
        return tone.next(ramp(t, 0, 0.18, 330.0, 990.0, true)) * expDecay(t, 0.1) * attack(t, 0.003);
    });
}

Buffer slide()
{
    Oscillator tone(Wave::Triangle);
    Noise noise(79);
    Svf air;
    return synth(0.45, [&](double t) {
        const double swoop = tone.next(ramp(t, 0, 0.45, 1200.0, 300.0, true)) * 0.6;
        const double rush = air.process(noise.next(), 1800, 1.5).band * 0.4;
        return (swoop + rush) * std::sin(kPi * t / 0.45);
    });
}

} // namespace soundgen::fx
