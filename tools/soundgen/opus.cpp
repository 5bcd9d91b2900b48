#include "tools/soundgen/opus.h"

#include <ogg/ogg.h>
#include <opus.h>
#include <opusfile.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "tools/soundgen/ogg.h"
#include "tools/soundgen/resample.h"

namespace soundgen {
namespace {

void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void append(std::vector<std::uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

ogg_packet packetOf(std::vector<unsigned char>& bytes, ogg_int64_t granule, ogg_int64_t number, bool first, bool last)
{
    ogg_packet p{};
    p.packet = bytes.data();
    p.bytes = static_cast<long>(bytes.size());
    p.b_o_s = first ? 1 : 0;
    p.e_o_s = last ? 1 : 0;
    p.granulepos = granule;
    p.packetno = number;
    return p;
}

struct Stream {
    explicit Stream(std::uint32_t serial) { ogg_stream_init(&state, static_cast<int>(serial)); }
    ~Stream() { ogg_stream_clear(&state); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    void add(ogg_packet& p) { ogg_stream_packetin(&state, &p); }
    void pageOut(std::vector<std::uint8_t>& out)
    {
        ogg_page page;
        while (ogg_stream_pageout(&state, &page) != 0)
            append(out, page);
    }
    void flush(std::vector<std::uint8_t>& out)
    {
        ogg_page page;
        while (ogg_stream_flush(&state, &page) != 0)
            append(out, page);
    }
    ogg_stream_state state;
};

} // namespace

std::vector<std::uint8_t> encodeOpus(const Buffer& samples, std::uint32_t serial, int rate, int bitsPerSecond,
                                     OpusContent content)
{
    const bool speech = content == OpusContent::Speech, loop = content == OpusContent::Loop;
    int error = 0;
    std::unique_ptr<OpusEncoder, void (*)(OpusEncoder*)> encoder(
        opus_encoder_create(rate, 1, speech ? OPUS_APPLICATION_VOIP : OPUS_APPLICATION_AUDIO, &error),
        opus_encoder_destroy);
    if (error != OPUS_OK || !encoder)
        throw std::runtime_error("the Opus encoder refuses mono at " + std::to_string(rate) +
                                 " Hz: " + opus_strerror(error));
    opus_encoder_ctl(encoder.get(), OPUS_SET_BITRATE(bitsPerSecond));
    opus_encoder_ctl(encoder.get(), OPUS_SET_VBR(1));
    opus_encoder_ctl(encoder.get(), OPUS_SET_COMPLEXITY(10));
    opus_encoder_ctl(encoder.get(), OPUS_SET_SIGNAL(speech ? OPUS_SIGNAL_VOICE : OPUS_SIGNAL_MUSIC));
    if (speech && rate >= 16000) // below 12 kbit/s the encoder would drop to narrowband and lose the fricatives
        opus_encoder_ctl(encoder.get(), OPUS_SET_BANDWIDTH(OPUS_BANDWIDTH_WIDEBAND));
    opus_int32 lookahead = 0;
    opus_encoder_ctl(encoder.get(), OPUS_GET_LOOKAHEAD(&lookahead));
    const int scale = kOpusRate / rate; // input samples -> granule steps
    const std::size_t n = samples.size();
    // The frame: 20 ms, or shorter where that divides a loop, so the loop's end and start meet the same
    // point of the frames; speech 60 ms, where the voice codec spends the least of its bits on set-up. What runs in before the first heard sample: for a loop its own end, as much as the
    // header's pre-skip can hold (about 1.3 s), in whole frames, so the codec is settled by the start and
    // encodes the frames there as it will encode those after the end; nothing for sounds that start silent.
    std::size_t frame = static_cast<std::size_t>(rate) / 50;
    if (speech)
        frame = static_cast<std::size_t>(rate) * 3 / 50;
    while (loop && n % frame != 0 && frame % 2 == 0 && frame > static_cast<std::size_t>(rate) / 400)
        frame /= 2;
    if (loop && n % frame != 0)
        frame = static_cast<std::size_t>(rate) / 50;
    const std::size_t room = 0xffff / static_cast<std::size_t>(scale) - static_cast<std::size_t>(lookahead);
    const std::size_t preRoll = loop ? room / frame * frame : 0;
    const auto preSkip = static_cast<ogg_int64_t>(preRoll + static_cast<std::size_t>(lookahead)) * scale;
    auto input = [&](std::size_t i) -> float { // i counts from the start of the pre-roll
        if (loop && n > 0)                     // into the loop, round its seam
            return samples[(i + n - preRoll % n) % n];
        return i < n ? samples[i] : 0.0f;
    };

    Stream stream(serial);
    std::vector<std::uint8_t> out;
    // The identification header (RFC 7845): version 1, mono, pre-skip, the input rate, no gain, mapping 0.
    std::vector<unsigned char> head{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1};
    put16(head, static_cast<unsigned>(preSkip));
    put32(head, static_cast<std::uint32_t>(rate));
    put16(head, 0);
    head.push_back(0);
    ogg_packet p = packetOf(head, 0, 0, true, false);
    stream.add(p);
    stream.flush(out); // each header on a page of its own
    const std::string vendor = "truckyard soundgen";
    std::vector<unsigned char> tags{'O', 'p', 'u', 's', 'T', 'a', 'g', 's'};
    put32(tags, static_cast<std::uint32_t>(vendor.size()));
    tags.insert(tags.end(), vendor.begin(), vendor.end());
    put32(tags, 0);
    p = packetOf(tags, 0, 1, false, false);
    stream.add(p);
    stream.flush(out);

    // On past the end by the look-ahead and a frame (a loop's head, or silence) so the last
    // heard samples come out whole. Packets that reach past the end go on one last page, whose granule
    // position cuts the decoded stream back to the input's length.
    const std::size_t total = preRoll + n + static_cast<std::size_t>(lookahead) + frame;
    const ogg_int64_t end = preSkip + static_cast<ogg_int64_t>(n) * scale;
    std::vector<float> pcm(frame);
    std::vector<unsigned char> packet;
    ogg_int64_t number = 2;
    bool pastEnd = false;
    for (std::size_t at = 0; at < total; at += frame) {
        for (std::size_t i = 0; i < frame; ++i)
            pcm[i] = std::clamp(input(at + i), -1.0f, 1.0f);
        packet.resize(4000);
        const opus_int32 bytes = opus_encode_float(encoder.get(), pcm.data(), static_cast<int>(frame), packet.data(),
                                                   static_cast<opus_int32>(packet.size()));
        if (bytes < 0)
            throw std::runtime_error(std::string("the Opus encoder failed: ") + opus_strerror(bytes));
        packet.resize(static_cast<std::size_t>(bytes));
        const bool last = at + frame >= total;
        const auto reached = static_cast<ogg_int64_t>(at + frame) * scale;
        if (reached > end && !pastEnd) {
            stream.flush(out);
            pastEnd = true;
        }
        p = packetOf(packet, last ? end : pastEnd ? -1 : reached, number++, false, last);
        stream.add(p);
        if (!pastEnd)
            stream.pageOut(out);
    }
    stream.flush(out);
    return out;
}

bool shipsAsOpus(const Recipe& recipe) { return !shipsAsOgg(recipe); }

std::vector<std::uint8_t> encodeEffect(const Buffer& sound, std::uint32_t serial, Kind kind)
{
    if (kind == Kind::Loop)
        return encodeOpus(resampleLoop(sound, kSampleRate, kEffectRate), serial, kEffectRate, kEffectBitRate,
                          OpusContent::Loop);
    return encodeOpus(resample(sound, kSampleRate, kEffectRate), serial, kEffectRate, kEffectBitRate,
                      OpusContent::Sound);
}

std::vector<std::int16_t> decodeOpus(const std::vector<std::uint8_t>& bytes)
{
    int error = 0;
    OggOpusFile* file = op_open_memory(bytes.data(), bytes.size(), &error);
    if (!file)
        return {};
    std::vector<std::int16_t> pcm;
    opus_int16 chunk[5760];
    for (;;) {
        const int got = op_read(file, chunk, static_cast<int>(std::size(chunk)), nullptr);
        if (got <= 0)
            break;
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    op_free(file);
    return pcm;
}

} // namespace soundgen
