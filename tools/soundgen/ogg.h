// Ogg Vorbis files: mono, kSampleRate, variable bit rate. A tenth of the size of the 16-bit WAV for the
// same sound; SDL_mixer plays them. The encoder is deterministic, so the shipped files change only when
// a recipe does.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/soundgen/buffer.h"
#include "tools/soundgen/recipes.h"

namespace soundgen {

// Ogg Vorbis for the music loops; the effects go as Opus (opus.h): smaller at the same loudness and band,
// and a short loop as Vorbis clicks at the seam, its block edges showing.
bool shipsAsOgg(const Recipe& recipe);

// A fixed stream number per clip name, so every run writes the same bytes.
std::uint32_t streamSerial(std::string_view name);

// VBR quality (-0.1 to 1) for the music: 0.1 is about 27 kbit/s at 22050 Hz mono; against 0.3 the
// decoded loops keep their loudness, peaks (within 0.4 dB) and share of energy above 4 kHz, at three
// quarters of the bytes.
inline constexpr float kQuality = 0.1f;

// Samples outside [-1, 1] are clamped. `serial` names the logical stream (any fixed number).
std::vector<std::uint8_t> encodeOgg(const Buffer& samples, std::uint32_t serial);
std::vector<std::uint8_t> encodeOgg(const Buffer& samples, std::uint32_t serial, float quality);
// The same at another sample rate (samples already at `rate`).
std::vector<std::uint8_t> encodeOgg(const Buffer& samples, std::uint32_t serial, float quality, int rate);

// Decodes an Ogg Vorbis file to 16-bit samples (what a player hears); empty when it is not one.
std::vector<std::int16_t> decodeOgg(const std::vector<std::uint8_t>& bytes, int* rate = nullptr,
                                    int* channels = nullptr);

} // namespace soundgen
