#include <algorithm>
#include <cmath>

#include "tools/voicegen/voicegen.h"

namespace voicegen {

soundgen::Buffer resample(const soundgen::Buffer& in, int from, int to)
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
    soundgen::Buffer out(outSize);
    for (std::size_t m = 0; m < outSize; ++m) {
        const double t = static_cast<double>(m) * step;
        const long centre = static_cast<long>(std::floor(t));
        double sum = 0;
        for (long k = centre - kHalf + 1; k <= centre + kHalf; ++k) {
            if (k < 0 || k >= static_cast<long>(in.size()))
                continue;
            const double x = t - static_cast<double>(k);
            const double arg = 2.0 * soundgen::kPi * cutoff * x;
            const double sinc = std::fabs(x) < 1e-9 ? 2.0 * cutoff : std::sin(arg) / (soundgen::kPi * x);
            const double w = (x + kHalf) / (2.0 * kHalf); // 0..1 across the window
            const double blackman =
                0.42 - 0.5 * std::cos(2.0 * soundgen::kPi * w) + 0.08 * std::cos(4.0 * soundgen::kPi * w);
            sum += in[static_cast<std::size_t>(k)] * sinc * blackman;
        }
        out[m] = static_cast<float>(sum);
    }
    return out;
}

} // namespace voicegen
