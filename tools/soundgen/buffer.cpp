/*
 * Converts between seconds and sample counts, and changes buffers in place: mixes sum without
 * clipping, so levels can pass 1.
 */
#include "tools/soundgen/buffer.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

std::size_t samplesFor(double seconds)
{
    // Rounds to nearest, halves up: 0.25 s is 5512.5, giving 5513; negative times give 0.
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double timeOf(std::size_t sample) { return static_cast<double>(sample) / kSampleRate; }

void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain)
{
    if (dst.size() < offset + src.size())
        dst.resize(offset + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[offset + i] += static_cast<float>(src[i] * gain);
}

void mixWrapped(Buffer& loop, const Buffer& src, std::size_t offset, double gain)
{
    // An empty loop would make the modulo below divide by zero.
    if (loop.empty())
        return;
    for (std::size_t i = 0; i < src.size(); ++i)
        loop[(offset + i) % loop.size()] += static_cast<float>(src[i] * gain);
}

void taper(Buffer& buffer, double seconds)
{
    const std::size_t n = std::min(buffer.size(), samplesFor(seconds));
    const std::size_t start = buffer.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Counting from i + 1 makes u reach 1 on the last sample, so n = 4 gives gains of about
        // 0.85, 0.5, 0.15 and 0.
        const double u = static_cast<double>(i + 1) / static_cast<double>(n);
        buffer[start + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * u));
    }
}

} // namespace soundgen
