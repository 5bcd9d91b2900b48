// The last steps before a sound is written: no DC, gentle saturation, a fixed peak, quiet edges.
#pragma once

#include "tools/soundgen/buffer.h"

namespace soundgen {

// Every file peaks here: headroom for the mixer when several sounds play at once.
inline constexpr double kPeakDb = -3.0;

double dbToGain(double db);

// A one-shot: removes DC while keeping the first and last samples at zero, fades the edges in
// and out (no click on start or stop), saturates softly and scales the peak to `peakDb`.
void masterOneShot(Buffer& sound, double peakDb = kPeakDb);

// A loop: removes DC and saturates and scales like a one-shot, but touches no edge, so a loop that
// joined itself before still does (every step is sample-by-sample or constant).
void masterLoop(Buffer& loop, double peakDb = kPeakDb);

// tanh saturation after scaling the peak to 1: rounds off the loudest moments without harsh edges.
void softClip(Buffer& sound, double drive);

void normalisePeak(Buffer& sound, double peakDb);

} // namespace soundgen
