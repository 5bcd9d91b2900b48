// The voices that music and effects are played on. Each renders one note, tail included.
#pragma once

#include <cstdint>

#include "tools/soundgen/buffer.h"

namespace soundgen {

struct NoteSpec {
    double hz = 440.0;
    double seconds = 0.25;  // how long the note is held; the release rings on after it
    double velocity = 1.0;  // 0 to 1
    std::uint32_t seed = 1; // for voices with noise in them
};

using Instrument = Buffer (*)(const NoteSpec&);

Buffer lead(const NoteSpec& note);   // soft triangle lead with a touch of vibrato
Buffer mallet(const NoteSpec& note); // marimba-like: a wooden strike that dies quickly
Buffer bell(const NoteSpec& note);   // a bright ding that rings on
Buffer bass(const NoteSpec& note);   // round bass with a little bite
Buffer pad(const NoteSpec& note);    // three detuned triangles, slow attack, for chords
Buffer brass(const NoteSpec& note);  // a toy trumpet: saw through an opening filter
Buffer kick(const NoteSpec& note);   // pitch ignored
Buffer snare(const NoteSpec& note);  // pitch ignored
Buffer hat(const NoteSpec& note);    // pitch ignored

} // namespace soundgen
