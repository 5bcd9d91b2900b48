#include <algorithm>
#include <cmath>

#include "tools/soundgen/resample.h"

namespace soundgen {
namespace {

Buffer resampleWith(const Buffer& in, int from, int to, bool wrap)
{
    if (from == to || in.empty())
        return in;
    // A windowed-sinc low-pass (Blackman, 32 input samples each side) at 90 % of the lower Nyquist
    // frequency: at 16 kHz that keeps speech up to 7.2 kHz (the fricatives) and leaves nothing above 8 kHz
    // to fold back as a whistle.
    constexpr int kHalf = 32;
    const double step = static_cast<double>(from) / to;
    const double cutoff = 0.45 * std::min(from, to) / from; // cycles per input sample
    const auto outSize = static_cast<std::size_t>(std::llround(static_cast<double>(in.size()) / step));
    Buffer out(outSize);
    for (std::size_t m = 0; m < outSize; ++m) {
        const double t = static_cast<double>(m) * step;
        const long centre = static_cast<long>(std::floor(t));
        double sum = 0;
        for (long k = centre - kHalf + 1; k <= centre + kHalf; ++k) {
            const long n = static_cast<long>(in.size());
            if (!wrap && (k < 0 || k >= n))
                continue;
            const double x = t - static_cast<double>(k);
            const double arg = 2.0 * kPi * cutoff * x;
            const double sinc = std::fabs(x) < 1e-9 ? 2.0 * cutoff : std::sin(arg) / (kPi * x);
            const double w = (x + kHalf) / (2.0 * kHalf); // 0..1 across the window
            const double blackman = 0.42 - 0.5 * std::cos(2.0 * kPi * w) + 0.08 * std::cos(4.0 * kPi * w);
            sum += in[static_cast<std::size_t>(((k % n) + n) % n)] * sinc * blackman;
        }
        out[m] = static_cast<float>(sum);
    }
    return out;
}

} // namespace

Buffer resample(const Buffer& samples, int from, int to) { return resampleWith(samples, from, to, false); }
Buffer resampleLoop(const Buffer& loop, int from, int to) { return resampleWith(loop, from, to, true); }

} // namespace soundgen
