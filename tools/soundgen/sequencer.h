// A tiny step sequencer: notes on a grid of equal steps, mixed into one loop whose tails wrap
// around, so the last bar rings into the first and the loop joins without a seam.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/soundgen/buffer.h"
#include "tools/soundgen/instruments.h"

namespace soundgen {

// "A4" -> 440 Hz. Letters A to G, then "#" or "b", then the octave (C4 is middle C).
// Throws std::invalid_argument for anything else.
double noteHz(std::string_view name);

class Sequencer {
public:
    Sequencer(std::size_t stepSamples, int steps);

    // A note of `lengthSteps` steps starting at `step` (steps past the end wrap to the start).
    void play(Instrument voice, int step, double hz, double lengthSteps, double velocity);

    // One token per step, separated by spaces: a note name starts a note, "-" holds the note
    // before it one more step, "." is a rest. "E5 - G5 . C6 - - -"
    void melody(Instrument voice, int firstStep, std::string_view score, double velocity);

    // The same notes together, e.g. a chord on a pad.
    void chord(Instrument voice, int step, const std::vector<std::string_view>& notes, double lengthSteps,
               double velocity);

    // One character per step: 'x' a full hit, 'o' a soft one, anything else nothing. Spaces are
    // ignored, so bars can be written apart: "x...o... x...o...".
    void hits(Instrument voice, int firstStep, std::string_view grid, double velocity);

    double stepSeconds() const;
    const Buffer& loop() const { return loop_; }

private:
    std::size_t stepSamples_;
    Buffer loop_;
    std::uint32_t nextSeed_ = 1;
};

} // namespace soundgen
