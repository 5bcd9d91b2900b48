#pragma once
// Reading a sound file's length without an audio device (the silent backend has none).
#include <optional>
#include <string>

namespace audio {

// Seconds of sound in a .wav, .ogg (Vorbis) or .opus (Ogg Opus) file; nullopt when the file cannot be read
// as one.
std::optional<float> soundFileLength(const std::string& path);

} // namespace audio
