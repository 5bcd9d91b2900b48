#include "platform/media/picture.h"

#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <climits>

namespace media {
namespace {

std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// libpng requires IHDR as the first chunk, so its size is the size libpng will allocate for.
std::optional<PictureInfo> readPng(std::span<const std::uint8_t> b)
{
    if (b.size() < 8 + 8 + 13 || be32(&b[8]) != 13 || !std::equal(&b[12], &b[16], "IHDR"))
        return std::nullopt;
    const std::uint32_t width = be32(&b[16]);
    const std::uint32_t height = be32(&b[20]);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;
    return PictureInfo{PictureFormat::png, static_cast<int>(width), static_cast<int>(height)};
}

bool isStartOfFrame(std::uint8_t marker)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the markers the way libjpeg's reader does (skipping stray bytes and fill bytes between them)
// to the first start-of-frame, whose size is the one libjpeg will use; a second one is an error there.
std::optional<PictureInfo> readJpeg(std::span<const std::uint8_t> b)
{
    std::size_t at = 2;
    while (at < b.size()) {
        while (at < b.size() && b[at] != 0xff)
            ++at;
        while (at < b.size() && b[at] == 0xff)
            ++at;
        if (at >= b.size())
            break;
        const std::uint8_t marker = b[at++];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // stuffed byte or markers without a length
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda)
            return std::nullopt; // a second start, the end, or image data before any frame header
        if (at + 2 > b.size())
            break;
        const std::uint16_t length = be16(&b[at]);
        if (length < 2)
            return std::nullopt;
        if (isStartOfFrame(marker)) {
            if (length < 8 || at + 7 > b.size())
                return std::nullopt;
            const int height = be16(&b[at + 3]);
            const int width = be16(&b[at + 5]);
            if (width == 0 || height == 0) // a height given later by DNL: libjpeg refuses it too
                return std::nullopt;
            return PictureInfo{PictureFormat::jpeg, width, height};
        }
        at += length;
    }
    return std::nullopt;
}

// libwebp's own header reader (RIFF, then a VP8, VP8L or VP8X chunk), which its decoder goes by; an
// animation is refused here, as the still decoder would refuse it.
std::optional<PictureInfo> readWebp(std::span<const std::uint8_t> b)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(b.data(), b.size(), &features) != VP8_STATUS_OK || features.has_animation ||
        features.width <= 0 || features.height <= 0)
        return std::nullopt;
    return PictureInfo{PictureFormat::webp, features.width, features.height};
}

} // namespace

std::optional<PictureInfo> readPictureInfo(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() >= 8 && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return readPng(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xff && bytes[1] == 0xd8)
        return readJpeg(bytes);
    if (bytes.size() >= 12 && std::equal(&bytes[0], &bytes[4], "RIFF") && std::equal(&bytes[8], &bytes[12], "WEBP"))
        return readWebp(bytes);
    return std::nullopt;
}

} // namespace media
