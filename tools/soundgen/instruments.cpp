/*
 * Renders single notes by running oscillators and noise through filters and envelopes, sample by
 * sample. Oscillators and filters are created per call and live outside the sample lambda, so
 * their state runs through the note but never leaks into the next. Sustained voices size their
 * buffer from the envelope, hold plus release; struck ones use decays that ignore the hold time
 * and taper the tail, since an exponential never quite reaches zero.
 */
#include "tools/soundgen/instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/oscillator.h"

namespace soundgen {

Buffer lead(const NoteSpec& n)
{
    const Adsr env{0.006, 0.12, 0.55, 0.09};
    Oscillator tri(Wave::Triangle), sq(Wave::Square);
    Svf tone;
    return synth(env.lengthSeconds(n.seconds), [&](double t) {
        // Vibrato fades in so short notes stay steady.
        const double hz = n.hz * (1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, t / 0.25));
        const double x = 0.8 * tri.next(hz) + 0.2 * sq.next(hz);
        // The cutoff starts at 4600 Hz and settles towards 2200 Hz, so each note opens brighter
        // than it continues.
        return tone.process(x, 2200.0 + 2400.0 * expDecay(t, 0.05), 0.7).low * env.at(t, n.seconds) * n.velocity;
    });
}

Buffer mallet(const NoteSpec& n)
{
    Oscillator fundamental(Wave::Sine), overtone(Wave::Sine);
    // The hold time changes only the buffer length, not the decay: 0.1 s gives 0.43 s, by when the
    // fundamental is still at about 9%, hence the taper below.
    Buffer out = synth(0.08 + std::min(n.seconds, 0.4) + 0.25, [&](double t) {
        const double a = attack(t, 0.002);
        return a * n.velocity *
               (fundamental.next(n.hz) * expDecay(t, 0.18) + 0.35 * overtone.next(n.hz * 3.93) * expDecay(t, 0.03));
    });
    taper(out, 0.05);
    return out;
}

Buffer bell(const NoteSpec& n)
{
    constexpr double ratios[] = {1.0, 2.0, 3.0, 4.16};
    constexpr double levels[] = {1.0, 0.45, 0.2, 0.08};
    Oscillator partials[] = {Oscillator(Wave::Sine), Oscillator(Wave::Sine), Oscillator(Wave::Sine),
                             Oscillator(Wave::Sine)};
    // Longer notes ring longer; the buffer ends when the ding has faded to about -30 dB.
    const double ring = 0.15 + 0.3 * std::min(n.seconds, 1.0);
    Buffer out = synth(0.05 + 3.5 * ring, [&](double t) {
        double x = 0.0;
        // Higher partials die sooner: with ring at 0.24 s, the time constants are 0.24, 0.12, 0.08
        // and 0.06 s.
        for (int p = 0; p < 4; ++p)
            x += levels[p] * partials[p].next(n.hz * ratios[p]) * expDecay(t, ring / (1.0 + p));
        return x * attack(t, 0.003) * n.velocity;
    });
    taper(out, 0.1);
    return out;
}

Buffer bass(const NoteSpec& n)
{
    const Adsr env{0.005, 0.15, 0.7, 0.06};
    Oscillator sine(Wave::Sine), saw(Wave::Saw);
    Svf tone;
    return synth(env.lengthSeconds(n.seconds), [&](double t) {
        // Only the saw is filtered, from 1400 Hz down towards 500 Hz; the sine keeps the
        // fundamental steady underneath.
        const double bite = tone.process(saw.next(n.hz), 500.0 + 900.0 * expDecay(t, 0.04), 0.8).low;
        return (0.8 * sine.next(n.hz) + 0.45 * bite) * env.at(t, n.seconds) * n.velocity;
    });
}

Buffer pad(const NoteSpec& n)
{
    const Adsr env{0.08, 0.3, 0.75, 0.25};
    Oscillator a(Wave::Triangle), b(Wave::Triangle, 0.33), c(Wave::Triangle, 0.66);
    OnePole smooth;
    return synth(env.lengthSeconds(n.seconds), [&](double t) {
        // At 440 Hz the outer voices sit about 1.3 Hz above and below, which makes a slow beating.
        // Dividing by three keeps the sum in the range of one voice.
        const double x = (a.next(n.hz) + b.next(n.hz * 1.003) + c.next(n.hz * 0.997)) / 3.0;
        return smooth.lowpass(x, 1400.0) * env.at(t, n.seconds) * n.velocity;
    });
}

Buffer brass(const NoteSpec& n)
{
    const Adsr env{0.03, 0.2, 0.8, 0.12};
    Oscillator saw1(Wave::Saw), saw2(Wave::Saw, 0.5);
    Svf tone;
    return synth(env.lengthSeconds(n.seconds), [&](double t) {
        // One level drives both loudness and cutoff: 2800 Hz at the full attack, 2340 Hz at the
        // 0.8 sustain, closing towards 500 Hz in the release.
        const double level = env.at(t, n.seconds);
        const double x = 0.5 * (saw1.next(n.hz) + saw2.next(n.hz * 1.004));
        // The filter opens with the envelope: the "blat" of a horn, but kept mellow.
        return tone.process(x, 500.0 + 2300.0 * level, 0.9).low * level * n.velocity;
    });
}

Buffer kick(const NoteSpec& n)
{
    Oscillator body(Wave::Sine);
    Noise noise(n.seed);
    OnePole soft;
    Buffer out = synth(0.32, [&](double t) {
        // The pitch drops from 143 Hz towards 48 Hz and has reached about 83 Hz after 30 ms; this
        // fall makes the thump.
        const double hz = 48.0 + 95.0 * expDecay(t, 0.03);
        const double knock = soft.lowpass(noise.next(), 1500.0) * expDecay(t, 0.004);
        return (body.next(hz) * expDecay(t, 0.11) + 0.25 * knock) * attack(t, 0.0015) * n.velocity;
    });
    taper(out, 0.05);
    return out;
}

Buffer snare(const NoteSpec& n)
{
    Oscillator body(Wave::Sine);
    Noise noise(n.seed);
    Svf rattle;
    Buffer out = synth(0.25, [&](double t) {
        // The noise fades more slowly than the 190 Hz body, so the rattle is what remains at the
        // end.
        const double hiss = rattle.process(noise.next(), 1900.0, 0.8).band * expDecay(t, 0.06);
        return (0.8 * hiss + 0.5 * body.next(190.0) * expDecay(t, 0.04)) * attack(t, 0.001) * n.velocity;
    });
    taper(out, 0.05);
    return out;
}

Buffer hat(const NoteSpec& n)
{
    Noise noise(n.seed);
    Svf sizzle;
    Buffer out = synth(0.12, [&](double t) {
        return sizzle.process(noise.next(), 6500.0, 0.7).high * expDecay(t, 0.022) * attack(t, 0.0008) * n.velocity;
    });
    taper(out, 0.03);
    return out;
}

} // namespace soundgen
