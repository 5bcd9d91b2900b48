// Music loops composed on the sequencer. Each loop joins itself: play it with looping on.
#pragma once

#include "tools/soundgen/buffer.h"

namespace soundgen::music {

Buffer menu();   // cheerful, 105 BPM, C major, 8 bars
Buffer garage(); // playful workshop groove, 98 BPM, F major, 8 bars
Buffer level();  // energetic, 150 BPM, G major, 12 bars

} // namespace soundgen::music
