/*
 * Works out how many seconds a sound lasts from its bytes alone, with no audio device open. The
 * file's extension picks one of three parsers, and the whole file is read into memory first. The
 * WAV path has SDL load the samples and divides their size by the byte rate, while the two Ogg
 * paths combine a field of the first page with the position in the last one.
 */
#include "platform/audio/clip_file.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/core/asset_pack.h"

namespace audio {
namespace {

std::optional<float> wavLength(const std::string& file)
{
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // SDL takes the size as an int, so larger files are refused first. The 1 makes SDL close the
    // memory reader, on failure too.
    if (file.size() > INT32_MAX ||
        !SDL_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, &wav, &data, &bytes))
        return std::nullopt;
    SDL_FreeWAV(data);
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0)
        return std::nullopt;
    return static_cast<float>(static_cast<double>(bytes) / frameBytes / wav.freq);
}

// Little-endian, built from the highest byte down: hex 44 AC 00 00 becomes 0xAC44, which is 44100.
// n may be at most 8.
std::uint64_t readLe(const unsigned char* p, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Ogg Vorbis: the sample rate is in the identification header of the first page; the last page's
// granule position is the number of samples per channel.
std::optional<float> oggLength(const std::string& bytes)
{
    // Unsigned bytes, so a value above 127 is not sign-extended in the sums below.
    const std::vector<unsigned char> file(bytes.begin(), bytes.end());
    if (file.size() < 58 || std::memcmp(file.data(), "OggS", 4) != 0)
        return std::nullopt;
    const std::size_t segments = file[26];
    const std::size_t packet = 27 + segments;
    if (file.size() < packet + 16 || file[packet] != 1 || std::memcmp(&file[packet + 1], "vorbis", 6) != 0)
        return std::nullopt;
    const std::uint64_t rate = readLe(&file[packet + 12], 4);
    // Searching backwards makes the first match the last page; starting 14 bytes before the end
    // keeps the 8-byte read at i + 6 inside the file.
    for (std::size_t i = file.size() - 14; i > 0; --i) {
        if (std::memcmp(&file[i], "OggS", 4) == 0) {
            const std::uint64_t granule = readLe(&file[i + 6], 8);
            if (rate == 0 || granule == ~std::uint64_t{0})
                return std::nullopt;
            return static_cast<float>(static_cast<double>(granule) / static_cast<double>(rate));
        }
    }
    return std::nullopt;
}

// Ogg Opus: the pre-skip is in the identification header of the first page; the last page's granule
// position counts samples at 48 kHz whatever the input rate was, the pre-skip included.
std::optional<float> opusLength(const std::string& bytes)
{
    const std::vector<unsigned char> file(bytes.begin(), bytes.end());
    if (file.size() < 27 || std::memcmp(file.data(), "OggS", 4) != 0)
        return std::nullopt;
    const std::size_t packet = 27 + std::size_t{file[26]};
    if (file.size() < packet + 19 || std::memcmp(&file[packet], "OpusHead", 8) != 0)
        return std::nullopt;
    const std::uint64_t preSkip = readLe(&file[packet + 10], 2);
    for (std::size_t i = file.size() - 14; i > packet; --i) {
        if (std::memcmp(&file[i], "OggS", 4) == 0) {
            const std::uint64_t granule = readLe(&file[i + 6], 8);
            // A granule below the pre-skip would wrap in the subtraction. Pre-skip 312 and granule
            // 48312 leave 48000 samples, 1 second.
            if (granule == ~std::uint64_t{0} || granule < preSkip)
                return std::nullopt;
            return static_cast<float>(static_cast<double>(granule - preSkip) / 48000.0);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<float> soundFileLength(const std::string& path)
{
    std::string file;
    const bool wav = path.ends_with(".wav"), opus = path.ends_with(".opus");
    // The match is case-sensitive, and another extension is refused before anything is read.
    if (!(wav || opus || path.ends_with(".ogg")) || !core::readAssetFile(path, file))
        return std::nullopt;
    return wav ? wavLength(file) : opus ? opusLength(file) : oggLength(file);
}

} // namespace audio
