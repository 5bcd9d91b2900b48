/*
 * Encodes mono samples to an Ogg Vorbis stream in memory and decodes such bytes back to 16-bit
 * samples. Encoding is a chain: samples become analysis blocks, blocks become packets, and packets
 * fill pages that are appended to the output. The headers must enter the stream before any audio.
 * Decoding hands vorbisfile a set of callbacks that read from a byte vector as if it were a file.
 */
#include "tools/soundgen/ogg.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace soundgen {
namespace {

void append(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Borrows the bytes without copying them, so the vector must outlive the decoder. The position
// stays between 0 and the size, which keeps the subtraction in readMemory from wrapping.
struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

size_t readMemory(void* into, size_t size, size_t count, void* source)
{
    auto* m = static_cast<Memory*>(source);
    const std::size_t n = std::min(size * count, m->bytes->size() - m->at);
    std::memcpy(into, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}
int seekMemory(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<Memory*>(source);
    const auto size = static_cast<ogg_int64_t>(m->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at) : size;
    // Seeking exactly to the end is allowed; anything outside returns -1 and leaves the position
    // as it was.
    if (base + offset < 0 || base + offset > size)
        return -1;
    m->at = static_cast<std::size_t>(base + offset);
    return 0;
}
long tellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }
} // namespace

bool shipsAsOgg(const Recipe& recipe) { return recipe.kind == Kind::Loop && recipe.name.ends_with("_music"); }

// Derives the serial from the name alone, so a sound gets the same one on every run. The
// multiplication wraps at 32 bits by design, and the cast makes the result independent of whether
// char is signed.
std::uint32_t streamSerial(std::string_view name)
{
    std::uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::vector<std::uint8_t> encodeOgg(const Buffer& samples, std::uint32_t serial)
{
    return encodeOgg(samples, serial, kQuality);
}

std::vector<std::uint8_t> encodeOgg(const Buffer& samples, std::uint32_t serial, float quality)
{
    return encodeOgg(samples, serial, quality, kSampleRate);
}

std::vector<std::uint8_t> encodeOgg(const Buffer& samples, std::uint32_t serial, float quality, int rate)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // A refused setup still needs its info cleared before the throw, as nothing else would release
    // it.
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses mono at " + std::to_string(rate) + " Hz");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "truckyard soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        append(out, page); // the audio starts on a page of its own

    // Takes everything the encoder has ready. It may produce nothing, because the encoder holds
    // samples back until a block is complete, so it runs after each chunk and once more after the
    // end mark.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    append(out, page);
            }
        }
    };
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        // The float samples are limited to full scale here, on the way into the encoder's own
        // buffer.
        for (std::size_t i = 0; i < n; ++i)
            buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0); // the end: the last page carries the exact sample count
    drain();
    // Pageout waits for a full page, so the last, partly filled one has to be forced out.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(out, page);

    // The order matters: the block and the analysis state rely on the info, so the info is cleared
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<std::int16_t> decodeOgg(const std::vector<std::uint8_t>& bytes, int* rate, int* channels)
{
    Memory source{&bytes};
    OggVorbis_File file;
    // There is no close callback because the memory belongs to the caller.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    // On failure the result is empty, and rate and channels are left untouched.
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
        return {};
    const vorbis_info* info = ov_info(&file, -1);
    if (rate)
        *rate = info ? static_cast<int>(info->rate) : 0;
    if (channels)
        *channels = info ? info->channels : 0;
    std::vector<std::int16_t> pcm;
    char chunk[4096];
    int section = 0;
    for (;;) {
        // Asks for little-endian, signed, two-byte samples. The return value counts bytes, so 4096
        // means 2048 samples, with channels interleaved.
        const long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
        // Zero is the end and a negative value an error; both stop the loop and keep what was
        // decoded so far.
        if (got <= 0)
            break;
        const std::size_t old = pcm.size();
        pcm.resize(old + static_cast<std::size_t>(got) / 2);
        std::memcpy(pcm.data() + old, chunk, static_cast<std::size_t>(got) / 2 * 2);
    }
    ov_clear(&file);
    return pcm;
}

} // namespace soundgen
