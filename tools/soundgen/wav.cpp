/*
 * Turns float samples into a complete WAV file in memory, and puts finished byte vectors on disk.
 * encodeWav appends the header and then the samples in file order through the small put helpers,
 * so each size has to be known before it is written. writeFile knows nothing of the format, and
 * voicegen stores its Opus clips through it too.
 */
#include "tools/soundgen/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace soundgen {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Low byte first whatever the host's byte order: 0x0000AC44 is appended as 44 AC 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// push_back rather than insert: GCC 12 at -O3 reports a false overflow for the insert.
void putTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Buffer& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    constexpr std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out its own field and the tag before it, 8 of the 44 header bytes. 100
    // samples give 200 data bytes and 236 here.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, kChannels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * blockAlign);
    put16(out, blockAlign);
    put16(out, kBitsPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        const double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Scaling by 32767 keeps +1.0 inside the 16-bit range; -1.0 becomes -32767, so -32768 is
        // not produced.
        const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a late write error is seen by the test below,
        // before the rename.
        file.close();
        if (!file)
            throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot replace " + path.string());
    }
}

} // namespace soundgen
