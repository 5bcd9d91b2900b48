// Garage sounds: building, washing and fuelling the truck. The washing tools and the engine idle
// are loops; they play while a tool is held or the engine runs.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/instruments.h"
#include "tools/soundgen/oscillator.h"
#include "tools/soundgen/sequencer.h"

namespace soundgen::fx {
namespace {

// A sine that repeats exactly over a loop of `loopSeconds` when `hz` * `loopSeconds` is whole.
double periodicSine(double hz, double t) { return std::sin(2.0 * kPi * hz * t); }

Buffer noiseBuffer(double seconds, std::uint32_t seed)
{
    Noise noise(seed);
    return synth(seconds, [&](double) { return noise.next(); });
}

} // namespace

Buffer pickUp()
{
    Oscillator sine(Wave::Sine), tri(Wave::Triangle);
    return synth(0.2, [&](double t) {
        const double hz = ramp(t, 0.0, 0.12, 420.0, 880.0, true);
        return (0.8 * sine.next(hz) + 0.25 * tri.next(2.0 * hz)) * attack(t, 0.005) * expDecay(t, 0.07);
    });
}

Buffer partFitted()
{
    // A pleasant ding: a C major chord struck almost together, bottom to top.
    Buffer out;
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    const double levels[] = {0.8, 0.6, 0.55, 0.35};
    for (int i = 0; i < 4; ++i)
        mixInto(out, bell({noteHz(notes[i]), 0.4, levels[i], 0}), samplesFor(0.03 * i));
    return out;
}

Buffer truckStart()
{
    Oscillator starter(Wave::Saw), engine(Wave::Saw), body(Wave::Sine);
    Noise noise(41);
    Svf starterTone, engineTone, puff;
    constexpr double catchAt = 0.85;
    return synth(2.4, [&](double t) {
        // Cranking: the starter motor whirrs and the engine chugs against compression at 7 Hz.
        const double chug = std::pow(0.5 + 0.5 * std::sin(2.0 * kPi * 7.0 * t), 2.0);
        const double crankLevel = t < catchAt ? attack(t, 0.05) : expDecay(t - catchAt, 0.05);
        const double whirr = starterTone.process(starter.next(95.0 + 15.0 * chug), 420.0).low;
        const double crank = (0.35 * whirr + 0.6 * puff.process(noise.next(), 500.0).low * chug) * crankLevel;

        // It catches: a quick rev, then it settles to idle and fades for the idle loop to take over.
        double firing = 0.0;
        double level = 0.0;
        if (t >= catchAt) {
            const double u = t - catchAt;
            firing = u < 0.3 ? ramp(u, 0.0, 0.3, 18.0, 46.0) : ramp(u, 0.3, 1.1, 46.0, 25.0);
            level = attack(u, 0.04) * (u < 1.1 ? 1.0 : ramp(u, 1.1, 1.55, 1.0, 0.0));
        }
        const double pulse = firing > 0.0 ? engine.next(firing) : 0.0;
        const double thump = firing > 0.0 ? body.next(2.0 * firing) : 0.0;
        const double run = engineTone.process(0.6 * pulse + 0.5 * thump, 250.0 + 8.0 * firing, 0.9).low * level;
        return crank + run;
    });
}

Buffer engineLoop()
{
    // Idle at 25 firings a second over a 2-second loop: every partial and wobble fits a whole number
    // of times, and the noise is filtered around the loop, so the rumble never shows its seam.
    constexpr double loopSeconds = 2.0;
    constexpr double firing = 25.0;
    Buffer puffs = noiseBuffer(loopSeconds, 43);
    Oscillator pulse(Wave::Saw);
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        const double t = timeOf(i);
        const double inCycle = pulse.phase();
        const double x = 0.5 * pulse.next(firing) + 0.45 * periodicSine(2.0 * firing, t) +
                         0.15 * periodicSine(3.0 * firing, t) + 0.35 * puffs[i] * std::exp(-8.0 * inCycle);
        const double wobble = 1.0 + 0.08 * periodicSine(1.5, t);
        puffs[i] = static_cast<float>(x * wobble);
    }
    Svf tone;
    processCircular(puffs, [&](double x, std::size_t) { return tone.process(x, 320.0, 0.8).low; });
    return puffs;
}

Buffer spray()
{
    // Water from a nozzle: soft hiss with a flutter, filtered around a 1.6-second loop.
    constexpr double loopSeconds = 1.6;
    Buffer water = noiseBuffer(loopSeconds, 47);
    Svf hiss;
    OnePole soft;
    processCircular(water, [&](double x, std::size_t i) {
        const double t = timeOf(i);
        const double flutter = 1.0 + 0.15 * periodicSine(5.0, t) + 0.1 * periodicSine(12.5, t);
        const double body = hiss.process(x, 2800.0 + 500.0 * periodicSine(2.5, t), 0.8).band;
        return soft.lowpass(body, 4000.0) * flutter;
    });
    // Droplets pattering, wrapped into the loop.
    Noise place(53);
    for (int d = 0; d < 10; ++d) {
        const double hz = 2000.0 + 1500.0 * (0.5 + 0.5 * place.next());
        Oscillator drop(Wave::Sine);
        Buffer blip = synth(
            0.03, [&](double t) { return drop.next(hz * (1.0 + 2.0 * t)) * expDecay(t, 0.006) * attack(t, 0.001); });
        taper(blip, 0.01);
        const double at = loopSeconds * (d + 0.5 + 0.4 * place.next()) / 10.0;
        mixWrapped(water, blip, samplesFor(at), 0.25);
    }
    return water;
}

Buffer soap()
{
    // Four squelches in a 1.6-second loop; the loop starts between two of them, so it begins quietly.
    constexpr double loopSeconds = 1.6;
    Buffer loop(samplesFor(loopSeconds), 0.0f);
    const double starts[] = {0.08, 0.47, 0.9, 1.26};
    for (int s = 0; s < 4; ++s) {
        Noise noise(61 + s);
        Svf squelch;
        Oscillator bubble(Wave::Sine);
        const double length = 0.17 + 0.03 * (s % 2);
        Buffer squish = synth(length, [&](double t) {
            const double u = t / length;
            const double centre = 500.0 + 900.0 * std::sin(kPi * std::min(u * 1.3, 1.0));
            const double hump = std::pow(std::sin(kPi * u), 2.0);
            const double wet = squelch.process(noise.next(), centre, 5.0).band;
            const double blub = bubble.next(ramp(u, 0.0, 1.0, 450.0, 900.0, true)) * 0.25;
            return (wet + blub) * hump;
        });
        mixWrapped(loop, squish, samplesFor(starts[s]), s % 2 ? 0.8 : 1.0);
    }
    return loop;
}

Buffer sponge()
{
    // Rubbing back and forth three times a second: six strokes in a 2-second loop.
    constexpr double loopSeconds = 2.0;
    Buffer rub = noiseBuffer(loopSeconds, 67);
    Svf scrub;
    OnePole soft;
    processCircular(rub, [&](double x, std::size_t i) {
        const double t = timeOf(i);
        const double stroke = std::pow(std::fabs(std::sin(kPi * 3.0 * t)), 1.5);
        const double centre = 900.0 + 450.0 * periodicSine(1.5, t);
        return soft.lowpass(scrub.process(x, centre, 1.2).band, 2500.0) * (0.15 + stroke);
    });
    return rub;
}

Buffer bubblePop()
{
    Oscillator bloop(Wave::Sine);
    Noise noise(71);
    OnePole soft;
    return synth(0.14, [&](double t) {
        const double hz = 400.0 * (1.0 + 3.0 * (1.0 - expDecay(t, 0.015)));
        const double pop = soft.lowpass(noise.next(), 2500.0) * expDecay(t, 0.003) * 0.3;
        return (bloop.next(hz) * expDecay(t, 0.03) + pop) * attack(t, 0.002);
    });
}

Buffer pump()
{
    // One tap of the petrol machine: 1.5 seconds of motor hum with fuel glugging through the hose.
    constexpr double seconds = 1.5;
    Oscillator hum(Wave::Triangle), hum2(Wave::Sine);
    OnePole soft;
    Buffer out = synth(seconds, [&](double t) {
        const double chug = 0.75 + 0.25 * std::sin(2.0 * kPi * 4.0 * t);
        const double motor = soft.lowpass(0.6 * hum.next(100.0) + 0.4 * hum2.next(200.0), 700.0);
        const double level = attack(t, 0.06) * ramp(t, seconds - 0.2, seconds, 1.0, 0.0);
        return motor * chug * level * 0.55;
    });
    for (int g = 0; g < 6; ++g) {
        Oscillator glug(Wave::Sine);
        Buffer one = synth(0.09, [&](double t) {
            return glug.next(ramp(t, 0.0, 0.09, 360.0, 170.0, true)) * std::pow(std::sin(kPi * t / 0.09), 2.0);
        });
        mixInto(out, one, samplesFor(0.1 + 0.23 * g), 0.7);
    }
    out.resize(samplesFor(seconds));
    return out;
}

Buffer fuelFull()
{
    // "Ta-da, full!": three rising notes and a bell on top.
    Buffer out;
    const char* notes[] = {"G5", "C6", "E6"};
    for (int i = 0; i < 3; ++i)
        mixInto(out, lead({noteHz(notes[i]), i < 2 ? 0.08 : 0.3, 0.8, 0}), samplesFor(0.11 * i));
    mixInto(out, bell({noteHz("G6"), 0.3, 0.4, 0}), samplesFor(0.22));
    return out;
}

} // namespace soundgen::fx
