#include "platform/audio/clip_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL.h>

namespace audio {
namespace {

std::optional<float> wavLength(const std::string& path)
{
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes))
        return std::nullopt;
    SDL_FreeWAV(data);
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0)
        return std::nullopt;
    return static_cast<float>(static_cast<double>(bytes) / frameBytes / wav.freq);
}

std::uint64_t readLe(const unsigned char* p, int n)
{
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Ogg Vorbis: the sample rate is in the identification header of the first page; the last page's
// granule position is the number of samples per channel.
std::optional<float> oggLength(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 58 || std::memcmp(file.data(), "OggS", 4) != 0)
        return std::nullopt;
    const std::size_t segments = file[26];
    const std::size_t packet = 27 + segments;
    if (file.size() < packet + 16 || file[packet] != 1 || std::memcmp(&file[packet + 1], "vorbis", 6) != 0)
        return std::nullopt;
    const std::uint64_t rate = readLe(&file[packet + 12], 4);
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

} // namespace

std::optional<float> soundFileLength(const std::string& path)
{
    if (path.ends_with(".wav"))
        return wavLength(path);
    if (path.ends_with(".ogg"))
        return oggLength(path);
    return std::nullopt;
}

} // namespace audio
