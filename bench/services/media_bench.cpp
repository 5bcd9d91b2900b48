// The picture cache path: a 1024 x 512 advert picture to JPEG to Base64 and back.
#include "platform/media/picture.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Smooth shapes with some noise: closer to a real advert than a flat colour, which compresses too well.
const media::Picture& advert()
{
    // Built once, on the first call, then shared, so the benchmarks here all work on the same
    // pixels and do not redraw them per iteration.
    static const media::Picture picture = [] {
        media::Picture p(1024, 512);
        // A fixed seed gives the same noise on each run, so JPEG sizes and timings can be compared
        // between runs.
        std::mt19937 random(7);
        for (int y = 0; y < p.height(); ++y) {
            // pitch() is the step between rows in bytes and may exceed 4 * width, so rows are
            // found through it.
            std::uint8_t* row = p.pixels() + y * p.pitch();
            for (int x = 0; x < p.width(); ++x) {
                const int noise = static_cast<int>(random() % 24);
                // The mask wraps instead of clamping: at x = 1023 with noise 23, 255 + 23 = 278
                // becomes 22.
                row[4 * x + 0] = static_cast<std::uint8_t>((x / 4 + noise) & 0xff);
                row[4 * x + 1] = static_cast<std::uint8_t>(((x ^ y) / 3 + noise) & 0xff);
                row[4 * x + 2] = static_cast<std::uint8_t>((y / 2 + noise) & 0xff);
                row[4 * x + 3] = 255;
            }
        }
        return p;
    }();
    return picture;
}

void BM_JpegEncode(benchmark::State& state)
{
    std::size_t size = 0;
    for (auto _ : state) {
        auto jpeg = media::encodeJpeg(advert());
        size = jpeg->size();
        benchmark::DoNotOptimize(jpeg);
    }
    state.counters["jpeg_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond);

void BM_JpegDecode(benchmark::State& state)
{
    // Encoded before the loop, so only decoding is timed.
    const auto jpeg = *media::encodeJpeg(advert());
    for (auto _ : state)
        benchmark::DoNotOptimize(media::decodePicture(jpeg));
}
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);

void BM_Base64Encode(benchmark::State& state)
{
    const auto jpeg = *media::encodeJpeg(advert());
    for (auto _ : state)
        benchmark::DoNotOptimize(media::base64Encode(jpeg));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode(benchmark::State& state)
{
    const auto text = media::base64Encode(*media::encodeJpeg(advert()));
    for (auto _ : state)
        benchmark::DoNotOptimize(media::base64Decode(text));
    // Counts the characters read, not the bytes produced. Base64 spends 4 characters on 3 bytes,
    // so this figure covers about a third more than BM_Base64Encode's, which counts JPEG bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMicrosecond);

// The raw pixels (2 MiB) through Base64 and back, for scale.
void BM_Base64RoundTripRawPixels(benchmark::State& state)
{
    // A view, not a copy: it stays valid because advert() returns a static. At a pitch of 4096 the
    // length is 4096 * 512 = 2,097,152 bytes.
    const std::span<const std::uint8_t> pixels(advert().pixels(), static_cast<std::size_t>(advert().pitch()) * 512);
    for (auto _ : state) {
        const auto back = media::base64Decode(media::base64Encode(pixels));
        // Only the length is compared, so this catches a failed decode or a wrong size, not
        // altered bytes.
        if (!back || back->size() != pixels.size())
            state.SkipWithError("round trip lost bytes");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels.size()));
}
BENCHMARK(BM_Base64RoundTripRawPixels)->Unit(benchmark::kMillisecond);

// Store side (encode, to text) and show side (from text, decode) of one cached picture.
void BM_CacheRoundTrip(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string text = media::base64Encode(*media::encodeJpeg(advert()));
        const media::Picture back = media::decodePicture(*media::base64Decode(text));
        if (back.width() != 1024 || back.height() != 512)
            state.SkipWithError("round trip lost the picture");
    }
}
BENCHMARK(BM_CacheRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
