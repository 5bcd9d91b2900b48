// Sample buffers and the ways sounds are laid into them.
#pragma once

#include <cstddef>
#include <vector>

namespace soundgen {

// Mono, 16-bit: plenty for effects and music on a phone or tablet speaker, and keeps files small.
inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

// Samples in [-1, 1] at kSampleRate.
using Buffer = std::vector<float>;

std::size_t samplesFor(double seconds);
double timeOf(std::size_t sample); // seconds

// One sample per step of time: `sample(t)` receives seconds since the start.
template <class F>
Buffer synth(double seconds, F&& sample)
{
    Buffer out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(timeOf(i)));
    return out;
}

// Adds `src` at `offset` samples; `dst` grows when `src` reaches past its end.
void mixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain = 1.0);

// Adds `src` at `offset`, wrapping past the end to the start, so a tail that rings over the loop point
// is heard at the beginning: a loop built this way joins itself exactly.
void mixWrapped(Buffer& loop, const Buffer& src, std::size_t offset, double gain = 1.0);

// Fades the last `seconds` to silence with a half cosine (ends a decaying tail without a click).
void taper(Buffer& buffer, double seconds);

// Runs a stateful per-sample process over a loop as if it had been playing forever: a first pass
// settles the state, the second pass writes. `process(x, i)` returns the new sample for index i and
// must depend on i only periodically (any modulation repeats with the loop).
template <class F>
void processCircular(Buffer& loop, F&& process)
{
    for (std::size_t i = 0; i < loop.size(); ++i)
        process(loop[i], i);
    for (std::size_t i = 0; i < loop.size(); ++i)
        loop[i] = static_cast<float>(process(loop[i], i));
}

} // namespace soundgen
