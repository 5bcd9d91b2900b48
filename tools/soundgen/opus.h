// Ogg Opus files: the spoken cues (speech at a low bit rate) and the short effect loops. Unlike Vorbis,
// an Opus stream says how many decoded samples to drop at its start (the pre-skip) and where it ends, so
// a loop can be encoded with its own tail running in before its start and its head after its end: the
// codec's edges then fall outside what is heard and the seam joins. SDL_mixer plays the files through
// libopusfile.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/buffer.h"
#include "tools/soundgen/recipes.h"

namespace soundgen {

// Opus's own clock: granule positions and decoded samples are always at 48 kHz.
inline constexpr int kOpusRate = 48000;

enum class OpusContent {
    Speech, // the voice codec, held at wideband
    Sound,  // the general codec; starts and ends in silence
    Loop,   // the general codec; the samples are one period of a loop
};

// `samples` at `rate` (8, 12, 16, 24 or 48 kHz), outside [-1, 1] clamped; `bitsPerSecond` the target
// of the variable bit rate. Deterministic: the same samples give the same bytes. Throws
// std::runtime_error.
std::vector<std::uint8_t> encodeOpus(const Buffer& samples, std::uint32_t serial, int rate, int bitsPerSecond,
                                     OpusContent content);

// The effects ship as Opus: the one-shots at 55 % of their Vorbis bytes (a Vorbis file also carries 3.4 kB
// of set-up), and the short loops (engine, spray, soap, sponge, fire), which as Vorbis clicked at the seam
// and as 16-bit WAV were 400 kB. The music loops stay Vorbis (shipsAsOgg).
bool shipsAsOpus(const Recipe& recipe);
// Opus takes no 22050 Hz: an effect goes at 24 kHz (its band up to 10 kHz kept by the resampler), at
// about 32 kbit/s.
inline constexpr int kEffectRate = 24000;
inline constexpr int kEffectBitRate = 32000;
// An effect at kSampleRate, resampled (a loop round its seam) to kEffectRate and encoded.
std::vector<std::uint8_t> encodeEffect(const Buffer& sound, std::uint32_t serial, Kind kind);

// Decodes an Ogg Opus file to 16-bit mono samples at kOpusRate (what a player hears); empty when it is
// not one.
std::vector<std::int16_t> decodeOpus(const std::vector<std::uint8_t>& bytes);

} // namespace soundgen
