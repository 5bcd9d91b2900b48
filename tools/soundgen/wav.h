// WAV files: 16-bit PCM, mono, kSampleRate, a 44-byte header and one data chunk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/soundgen/buffer.h"

namespace soundgen {

// Samples outside [-1, 1] are clamped; each is rounded to the nearest 16-bit step.
std::vector<std::uint8_t> encodeWav(const Buffer& samples);

// Writes through a temporary file and a rename, so an interrupted run never leaves half a file in
// place of a good one. Throws std::runtime_error naming the path when the write fails.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace soundgen
