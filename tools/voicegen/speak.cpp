/*
 * Gets speech from espeak-ng and makes it ready for encoding. speak runs the program as a child
 * process, waits for it, and passes the WAV it wrote to readWav, which accepts one sample format
 * and returns floats. shape is a separate step for the caller, which trims the silence and evens
 * out the level.
 */
#include "tools/voicegen/voicegen.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace voicegen {
namespace {

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at)
{
    // The caller makes sure four bytes are there. The top byte is made unsigned before its shift,
    // since 0x80 << 24 does not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

} // namespace

soundgen::Buffer readWav(const std::vector<unsigned char>& b)
{
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw Error("espeak-ng did not write a WAV file");
    bool format = false;
    // Walks the chunks, each a 4-byte tag and a 4-byte size before its body. Unknown chunks are
    // skipped, and the first data chunk ends the walk.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && body + 16 <= b.size()) {
            if (le16(b, body) != 1 || le16(b, body + 2) != 1 || le16(b, body + 14) != 16)
                throw Error("expected 16-bit mono PCM from espeak-ng");
            if (le32(b, body + 4) != static_cast<std::uint32_t>(soundgen::kSampleRate))
                throw Error("expected " + std::to_string(soundgen::kSampleRate) + " Hz from espeak-ng, got " +
                            std::to_string(le32(b, body + 4)));
            format = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!format)
                throw Error("WAV data before its format");
            // A streamed WAV may give a size past the end: take what is there.
            const std::size_t end = std::min<std::size_t>(b.size(), body + static_cast<std::size_t>(size));
            soundgen::Buffer out;
            // The bound drops an odd last byte: with body 44 and end 47, only the pair at 44 is
            // read. Dividing by 32768 maps the samples to -1.0 up to just below 1.0.
            for (std::size_t i = body; i + 1 < end; i += 2)
                out.push_back(static_cast<float>(static_cast<std::int16_t>(le16(b, i))) / 32768.0f);
            return out;
        }
        // Chunks are padded to an even length that the size does not count: a size of 5 moves on
        // by 6.
        at = body + size + (size & 1);
    }
    throw Error("WAV file without data");
}

soundgen::Buffer speak(const Utterance& u)
{
    // The process id keeps parallel runs apart. Calls within one process share the name, so they
    // must not overlap.
    const std::filesystem::path wav =
        std::filesystem::temp_directory_path() / ("voicegen-" + std::to_string(getpid()) + ".wav");
    const std::string speed = std::to_string(u.settings.wordsPerMinute), pitch = std::to_string(u.settings.pitch);
    // argv borrows its pointers from these strings and from the utterance, so they need names that
    // outlive the spawn.
    const std::string out = wav.string();
    // The text goes to espeak-ng as one argument, never through a shell.
    std::vector<const char*> argv{
        "espeak-ng", "-v", u.settings.voice.c_str(), "-s",   speed.c_str(), "-p", pitch.c_str(), "-w",
        out.c_str(), "--", u.text.c_str(),           nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, const_cast<char* const*>(argv.data()), environ) != 0)
        throw Error("cannot run espeak-ng (Debian package espeak-ng; ./dev installs it)");
    int status = 0;
    // The file is complete only once the child has ended. Death by a signal counts as failure, as
    // does a non-zero exit code.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Error("espeak-ng failed on " + u.language + " '" + u.id + "'");
    std::ifstream in(wav, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before parsing, so a WAV that readWav rejects is not left behind.
    std::filesystem::remove(wav);
    return readWav(bytes);
}

soundgen::Buffer shape(soundgen::Buffer s, int rate)
{
    constexpr float kQuiet = 0.01f;                                // below this is espeak-ng's padding
    constexpr float kPeak = 0.708f;                                // -3 dBFS
    // At 16000 Hz this is 80 samples.
    const std::size_t fade = static_cast<std::size_t>(rate) / 200; // 5 ms
    auto loud = [&](float v) { return std::fabs(v) > kQuiet; };
    auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end())
        return {};
    // base() points one past the last loud sample, so the copied range includes it.
    auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    soundgen::Buffer out(first, last);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The range begins with a loud sample, so peak is above kQuiet and the division is sound.
        // A peak of 0.354 gives a gain of 2.
        float g = kPeak / peak;
        if (i < fade)
            g *= static_cast<float>(i) / static_cast<float>(fade);
        // The two ramps bring the first and last samples to zero, so the clip does not click. In a
        // clip shorter than two fades they overlap and multiply.
        if (out.size() - 1 - i < fade)
            g *= static_cast<float>(out.size() - 1 - i) / static_cast<float>(fade);
        out[i] *= g;
    }
    return out;
}

} // namespace voicegen
