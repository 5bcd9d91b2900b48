// The dress-up's sound: the horn the child picked, two friendly toots.
#include <cmath>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/envelope.h"
#include "tools/soundgen/filter.h"
#include "tools/soundgen/oscillator.h"

namespace soundgen::fx {

Buffer hornToot()
{
    // A two-note truck horn (a major third) blown twice; the low-pass keeps it round, not blaring.
    Oscillator low1(Wave::Saw), low2(Wave::Saw, 0.3), high1(Wave::Saw, 0.6), high2(Wave::Saw, 0.9);
    Svf tone;
    return synth(0.7, [&](double t) {
        const double a = t < 0.26 ? t : t - 0.36;
        const double on =
            (t < 0.26 || (t > 0.36 && t < 0.66)) ? attack(a, 0.015) * (a < 0.22 ? 1.0 : (0.26 - a) / 0.04) : 0.0;
        const double x = 0.25 * (low1.next(370.0) + low2.next(371.5) + high1.next(466.0) + high2.next(467.5));
        return tone.process(x, 1500.0, 0.8).low * std::max(0.0, on);
    });
}

} // namespace soundgen::fx
