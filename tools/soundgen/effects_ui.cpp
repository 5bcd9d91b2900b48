// Menu, panel and reward sounds: short, bright and never sharp.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/oscillator.h"
#include "tools/soundgen/sequencer.h"

namespace soundgen::fx {

// Two layers share one attack: a sine that gives the pitch and low-passed noise that gives the
// contact. The noise fades over three times as fast, so it colours only the very start.
Buffer click()
{
    Oscillator tone(Wave::Sine);
    Noise noise(11);
    Svf soft;
    return synth(0.05, [&](double t) {
        // The glide spans the whole 50 ms, but the decay hides most of it: after 7 ms the tone is
        // down to 37% and has only slid from 1500 to about 1417 Hz.
        const double body = tone.next(ramp(t, 0.0, 0.05, 1500.0, 1000.0, true)) * expDecay(t, 0.007);
        const double tick = soft.process(noise.next(), 3000.0).low * expDecay(t, 0.002);
        return (0.8 * body + 0.35 * tick) * attack(t, 0.0008);
    });
}

Buffer whoosh()
{
    Noise noise(23);
    Svf air;
    OnePole soft;
    return synth(0.5, [&](double t) {
        // Rises quickly, falls slowly: a panel sliding past.
        const double shape = t < 0.18 ? std::sin(0.5 * kPi * t / 0.18) : std::cos(0.5 * kPi * (t - 0.18) / 0.32);
        // The band follows the loudness: 350 Hz at the silent start, 900 Hz when shape is 0.5 and
        // 2550 Hz at the peak, 0.18 s in.
        const double centre = 350.0 + 2200.0 * shape * shape;
        return soft.lowpass(air.process(noise.next(), centre, 1.4).band, 4000.0) * shape * shape;
    });
}

Buffer coin()
{
    Oscillator sq(Wave::Square), sine(Wave::Sine);
    Svf mellow;
    return synth(0.45, [&](double t) {
        // The classic two-step: B5 then E6, the second note ringing out.
        const double hz = t < 0.07 ? noteHz("B5") : noteHz("E6");
        // The first note holds a flat 0.8. The decay counts from 0.07 s, so the second note enters
        // at 1.0 and is down to 37% by 0.18 s.
        const double level = t < 0.07 ? 0.8 : expDecay(t - 0.07, 0.11);
        const double x = mellow.process(0.4 * sq.next(hz), 3200.0).low + 0.6 * sine.next(hz);
        return x * level * attack(t, 0.002);
    });
}

Buffer unlock()
{
    Buffer out;
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i)
        mixInto(out, mallet({noteHz(notes[i]), 0.1, 0.8, 0}), samplesFor(0.07 * i));
    // The mallet notes start 0.07 s apart, so 0.28 s is the slot after the last one; the second
    // bell trails by 20 ms.
    mixInto(out, bell({noteHz("G6"), 0.3, 0.45, 0}), samplesFor(0.28));
    mixInto(out, bell({noteHz("C7"), 0.3, 0.35, 0}), samplesFor(0.30));
    // A soft rising shimmer under the arpeggio: something opens.
    Noise noise(31);
    Svf air;
    mixInto(out,
            synth(0.5,
                  [&](double t) {
                      return air.process(noise.next(), ramp(t, 0.0, 0.5, 1500.0, 6000.0, true), 2.0).band *
                             std::sin(kPi * t / 0.5) * 0.25;
                  }),
            0);
    return out;
}

Buffer notEnoughCoins()
{
    // A gentle "uh-oh": two soft falling tones, no buzz.
    Oscillator tone(Wave::Triangle);
    OnePole soft;
    return synth(0.62, [&](double t) {
        const bool second = t >= 0.22;
        // Time restarts at the second note, so its envelope and its falling glide both begin from
        // zero.
        const double local = second ? t - 0.22 : t;
        const double hz = second ? noteHz("C4") * ramp(local, 0.0, 0.4, 1.0, 0.96, true) : noteHz("E4");
        // The first note is over at 0.16 + 0.04 = 0.20 s, before the pitch changes at 0.22 s. The
        // second ends at 0.22 + 0.26 + 0.12 = 0.60 s, just inside the buffer.
        const Adsr env{0.015, 0.1, 0.7, second ? 0.12 : 0.04};
        const double level = env.at(local, second ? 0.26 : 0.16);
        return soft.lowpass(tone.next(hz), 1200.0) * level;
    });
}

Buffer countdownBeep()
{
    Oscillator a(Wave::Sine), b(Wave::Sine);
    const Adsr env{0.004, 0.05, 0.7, 0.08};
    return synth(0.22, [&](double t) { return (a.next(880.0) + 0.2 * b.next(1760.0)) * env.at(t, 0.12); });
}

Buffer countdownGo()
{
    Oscillator a(Wave::Sine), b(Wave::Triangle), c(Wave::Sine);
    const Adsr env{0.005, 0.12, 0.75, 0.2};
    return synth(0.6, [&](double t) {
        const double x = 0.6 * a.next(noteHz("A5")) + 0.3 * b.next(noteHz("E6")) + 0.25 * c.next(noteHz("A6"));
        // Gate plus release is 0.58 s, so the envelope reaches zero before the buffer ends.
        return x * env.at(t, 0.38);
    });
}

Buffer reward()
{
    Buffer out;
    const char* notes[] = {"G5", "C6", "E6", "G6", "C7"};
    for (int i = 0; i < 5; ++i)
        mixInto(out, mallet({noteHz(notes[i]), 0.1, 0.7, 0}), samplesFor(0.06 * i));
    for (const char* n : {"C6", "E6", "G6"})
        mixInto(out, bell({noteHz(n), 0.6, 0.35, 0}), samplesFor(0.34));
    // Twinkle on top, fading with the chord.
    Oscillator sparkle(Wave::Sine);
    mixInto(out,
            synth(0.9,
                  [&](double t) {
                      const double tremolo = 0.5 + 0.5 * std::sin(2.0 * kPi * 9.0 * t);
                      return sparkle.next(noteHz("C7")) * tremolo * expDecay(t, 0.3) * attack(t, 0.02) * 0.12;
                  }),
            samplesFor(0.34));
    return out;
}

} // namespace soundgen::fx
