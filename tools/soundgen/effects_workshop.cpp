// The Workshop's sounds: the typewriter tick of a speech bubble, a scissors snip, a puff of the foot
// pump and the roller door rolling up.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/oscillator.h"

namespace soundgen::fx {

Buffer typeTick()
{
    // Short and soft enough to repeat eight times a second without tiring the ear.
    Oscillator tone(Wave::Sine);
    Noise noise(41);
    Svf soft;
    return synth(0.035, [&](double t) {
        const double body = tone.next(ramp(t, 0.0, 0.035, 2300.0, 1700.0, true)) * expDecay(t, 0.004);
        const double tap = soft.process(noise.next(), 4200.0).band * expDecay(t, 0.0015);
        return (0.45 * body + 0.5 * tap) * attack(t, 0.0005);
    });
}

Buffer snip()
{
    Noise noise(43);
    Svf blade;
    OnePole soft; // keeps the scrape crisp without the harsh top octaves
    Oscillator ring(Wave::Sine);
    return synth(0.16, [&](double t) {
        // Two quick metal-on-metal scrapes, the second a little higher: "sn-ip".
        const double first = expDecay(t, 0.012);
        const double second = t > 0.06 ? expDecay(t - 0.06, 0.018) : 0.0;
        const double scrape = blade.process(noise.next(), t < 0.06 ? 2400.0 : 3000.0, 1.6).band;
        const double crisp = soft.lowpass(scrape, 3500.0);
        return (crisp * (first + 1.2 * second) + 0.25 * ring.next(2100.0) * second) * attack(t, 0.0008);
    });
}

Buffer airPump()
{
    Noise noise(47);
    Svf air;
    return synth(0.32, [&](double t) {
        // A push of air that swells and fades, like a foot pump's stroke.
        const double shape = std::sin(kPi * std::min(1.0, t / 0.32));
        return air.process(noise.next(), 900.0 + 1400.0 * shape, 0.9).band * shape * shape;
    });
}

Buffer doorRoll()
{
    Noise noise(53);
    Svf rumble;
    Oscillator clack(Wave::Triangle);
    return synth(1.0, [&](double t) {
        // A low rumble with the slats clacking ten times a second as the door rolls up.
        const double body = rumble.process(noise.next(), 180.0 + 60.0 * t, 1.2).low;
        const double phase = std::fmod(t * 10.0, 1.0);
        const double slat = clack.next(420.0) * expDecay(phase / 10.0, 0.006);
        const double fade = t < 0.85 ? 1.0 : (1.0 - t) / 0.15;
        return (0.9 * body + 0.3 * slat) * fade * attack(t, 0.03);
    });
}

} // namespace soundgen::fx
