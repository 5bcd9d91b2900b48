/*
 * Turns PNG, JPEG and WebP bytes into RGBA pictures and pictures back into bytes. Decoding reads
 * the header first and checks the claimed size, and only then lets a decoder allocate. WebP goes
 * to libwebp on the way in and out, while PNG and JPEG go through SDL_image and its SDL_RWops
 * streams. For saving, such a stream is backed by a GrowingBuffer on encodeWith's stack, so the
 * buffer has to outlive the stream. Failures come back as an empty picture or nullopt.
 */
#include "platform/media/picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace media {
namespace {

Picture fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return {};
}

// Callable from several threads: call_once makes later callers wait until the first has finished.
// WebP needs no flag, since libwebp is called directly.
void initCodecs()
{
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
}

// A growing memory target for SDL_image's savers (SDL only has fixed-size memory streams).
struct GrowingBuffer {
    Bytes bytes;
    // Next byte to read or write. A seek may put it past the end: reads then give 0, and a write
    // first grows the bytes over the gap.
    std::size_t at = 0;
};

GrowingBuffer& bufferOf(SDL_RWops* rw) { return *static_cast<GrowingBuffer*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL bufferSize(SDL_RWops* rw) { return static_cast<Sint64>(bufferOf(rw).bytes.size()); }

Sint64 SDLCALL bufferSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    GrowingBuffer& b = bufferOf(rw);
    // With 10 bytes and at = 4, RW_SEEK_CUR +3 gives 7 and RW_SEEK_END -2 gives 8.
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(b.at) : Sint64(b.bytes.size());
    if (base + offset < 0)
        return SDL_SetError("seek before the start");
    b.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b.at);
}

size_t SDLCALL bufferRead(SDL_RWops* rw, void* out, size_t size, size_t count)
{
    GrowingBuffer& b = bufferOf(rw);
    // Guards the line below: size 0 would divide by zero, and a position past the end would wrap
    // the unsigned subtraction.
    if (size == 0 || b.at >= b.bytes.size())
        return 0;
    // Only whole items are handed out: with 10 bytes left, size 4 and count 5, two items (8 bytes)
    // are copied.
    const size_t whole = std::min(count, (b.bytes.size() - b.at) / size);
    std::memcpy(out, b.bytes.data() + b.at, whole * size);
    b.at += whole * size;
    return whole;
}

size_t SDLCALL bufferWrite(SDL_RWops* rw, const void* in, size_t size, size_t count)
{
    GrowingBuffer& b = bufferOf(rw);
    const size_t total = size * count;
    // After a seek back, a write replaces existing bytes and grows only for the rest: 8 bytes, at
    // = 4 and total = 10 give 14.
    if (b.at + total > b.bytes.size())
        b.bytes.resize(b.at + total);
    std::memcpy(b.bytes.data() + b.at, in, total);
    b.at += total;
    return count;
}

// Frees the stream alone. The buffer belongs to encodeWith, which still reads it after closing.
int SDLCALL bufferClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

// `save` returns 0 for success and must leave the stream open, as it is closed here whatever the
// result.
template <class Save>
std::optional<Bytes> encodeWith(const Picture& picture, Save save)
{
    if (!picture)
        return std::nullopt;
    initCodecs();
    GrowingBuffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return std::nullopt;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = bufferSize;
    rw->seek = bufferSeek;
    rw->read = bufferRead;
    rw->write = bufferWrite;
    rw->close = bufferClose;
    rw->hidden.unknown.data1 = &buffer;
    const int result = save(picture.surface(), rw);
    SDL_RWclose(rw);
    if (result != 0 || buffer.bytes.empty())
        return std::nullopt;
    // The move is needed: a member of a local is not moved implicitly, so the bytes would be
    // copied.
    return std::move(buffer.bytes);
}

} // namespace

Picture decodePicture(std::span<const std::uint8_t> bytes, PictureLimits limits, std::string* error)
{
    const auto info = readPictureInfo(bytes);
    if (!info)
        return fail(error, "not a PNG, JPEG or WebP picture, or its header is cut short");
    if (info->width > limits.maxWidth || info->height > limits.maxHeight)
        return fail(error, "picture of " + std::to_string(info->width) + " x " + std::to_string(info->height) +
                               " is larger than the limit of " + std::to_string(limits.maxWidth) + " x " +
                               std::to_string(limits.maxHeight));
    // SDL_RWFromConstMem takes its size as an int.
    if (bytes.size() > INT_MAX)
        return fail(error, "picture file too large");

    if (info->format == PictureFormat::webp) {
        // Straight into the picture's pixels (libwebp's RGBA is the surface's RGBA32 order).
        Picture picture(info->width, info->height);
        if (!picture)
            return fail(error, "no memory for the picture");
        // libwebp is given the whole buffer size and the stride, so it can refuse an output that
        // does not fit.
        const auto rows = static_cast<std::size_t>(picture.pitch()) * static_cast<std::size_t>(picture.height());
        if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), picture.pixels(), rows, picture.pitch()))
            return fail(error, "cannot decode the WebP picture");
        return picture;
    }
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return fail(error, SDL_GetError());
    // The format-specific loaders: never a format the header check did not look at.
    SDL_Surface* decoded = info->format == PictureFormat::png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded)
        return fail(error, std::string("cannot decode the picture: ") + IMG_GetError());
    // The limits were checked against the header's size, so the decoded surface has to match it.
    if (decoded->w != info->width || decoded->h != info->height) {
        SDL_FreeSurface(decoded);
        return fail(error, "decoded size differs from the header");
    }
    SDL_Surface* rgba = decoded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? decoded
                            : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    // When no conversion was needed both pointers name one surface, which must survive. After a
    // failed conversion rgba is null, so the decoded surface is still freed.
    if (rgba != decoded)
        SDL_FreeSurface(decoded);
    if (!rgba)
        return fail(error, std::string("cannot convert the picture: ") + SDL_GetError());
    return Picture(rgba);
}

Picture decodePicture(std::string_view bytes, PictureLimits limits, std::string* error)
{
    return decodePicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits, error);
}

std::optional<Bytes> encodeJpeg(const Picture& picture, int quality)
{
    quality = std::clamp(quality, 1, 100);
    // The 0 tells SDL_image not to close the stream; encodeWith does that, and a second close
    // would free it twice.
    return encodeWith(picture, [&](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality); });
}

std::optional<Bytes> encodePng(const Picture& picture)
{
    return encodeWith(picture, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

// Needs no stream, because libwebp allocates the output itself. Unlike JPEG, quality 0 is kept.
std::optional<Bytes> encodeWebp(const Picture& picture, int quality)
{
    if (!picture)
        return std::nullopt;
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeRGBA(picture.pixels(), picture.width(), picture.height(), picture.pitch(),
                                            static_cast<float>(std::clamp(quality, 0, 100)), &out);
    std::optional<Bytes> bytes;
    // Size 0 means the encoder failed, and the result stays nullopt.
    if (size > 0)
        bytes = Bytes(out, out + size);
    // The output is libwebp's allocation, so it is copied first and then released with libwebp's
    // own function.
    WebPFree(out);
    return bytes;
}

// libwebp's simple lossless call keeps alpha exactly but may change the colour under alpha 0.
std::optional<Bytes> encodeWebpLossless(const Picture& picture)
{
    if (!picture)
        return std::nullopt;
    std::uint8_t* out = nullptr;
    const std::size_t size =
        WebPEncodeLosslessRGBA(picture.pixels(), picture.width(), picture.height(), picture.pitch(), &out);
    std::optional<Bytes> bytes;
    if (size > 0)
        bytes = Bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

} // namespace media
