#pragma once
// Pictures in memory: decoded from PNG, JPEG or WebP bytes, encoded back to JPEG, PNG or WebP.
//
//   media::Picture picture = media::decodePicture(response.bytes());
//   if (!picture) core::log("Error");                  // not a picture, or larger than the cap
//   auto jpeg = media::encodeJpeg(picture);              // std::nullopt when encoding fails
//
// A Picture owns an SDL_Surface whose pixels are RGBA32: four bytes per pixel in the order R, G, B, A
// in memory, rows pitch() bytes apart. The render module turns it into a texture.
// Decoding reads width x height from the file's header first and refuses anything above the limits
// before the decoder allocates; SDL needs no SDL_Init for any of this, and any thread may decode.
#include "platform/media/base64.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct SDL_Surface;

namespace media {

class Picture {
public:
    Picture() = default; // empty
    // A picture of the given size, every pixel transparent black; empty when the size is not positive.
    Picture(int width, int height);
    // Takes ownership of a surface already in SDL_PIXELFORMAT_RGBA32.
    explicit Picture(SDL_Surface* rgba32);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    explicit operator bool() const { return surface_ != nullptr; }
    int width() const;
    int height() const;
    int pitch() const; // bytes from one row to the next
    std::uint8_t* pixels();
    const std::uint8_t* pixels() const;
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
};

enum class PictureFormat { unknown, png, jpeg, webp };

struct PictureInfo {
    PictureFormat format = PictureFormat::unknown;
    int width = 0;
    int height = 0;
};

struct PictureLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
};

// Format and size from the header alone; empty when the bytes are no PNG, JPEG or still WebP picture or the
// header is cut short.
std::optional<PictureInfo> readPictureInfo(std::span<const std::uint8_t> bytes);

// Empty Picture on failure; `error` (when given) then says why.
Picture decodePicture(std::span<const std::uint8_t> bytes, PictureLimits limits = {}, std::string* error = nullptr);
Picture decodePicture(std::string_view bytes, PictureLimits limits = {}, std::string* error = nullptr);

constexpr int kDefaultJpegQuality = 75;
// Quality 1 to 100. Alpha is dropped: JPEG has none.
std::optional<Bytes> encodeJpeg(const Picture& picture, int quality = kDefaultJpegQuality);
std::optional<Bytes> encodePng(const Picture& picture);
// Quality 0 to 100 (lossy, alpha kept), or lossless. A third of a JPEG's bytes for flat drawn art at the
// same look, without JPEG's ringing round outlines and text.
std::optional<Bytes> encodeWebp(const Picture& picture, int quality);
std::optional<Bytes> encodeWebpLossless(const Picture& picture);

} // namespace media
