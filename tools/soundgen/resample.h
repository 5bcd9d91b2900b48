// Band-limited resampling of mono samples (a Blackman-windowed sinc): the voice clips from espeak-ng's
// rate to theirs, the effect loops to a rate the Opus codec takes.
#pragma once

#include "tools/soundgen/buffer.h"

namespace soundgen {

// Samples outside the buffer read as silence.
Buffer resample(const Buffer& samples, int from, int to);
// A loop: its end leads into its start, so the filter reads round the seam and the result loops too.
Buffer resampleLoop(const Buffer& loop, int from, int to);

} // namespace soundgen
