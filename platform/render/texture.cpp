/*
 * Holds a picture as packed RGBA bytes and uploads it to the current renderer on demand.
 * fromPixels and textureFromSurface build the packed copy; native() makes the SDL texture and
 * notes the renderer generation it belongs to. Comparing that number with the current one tells
 * native(), lost() and the destructor whether the handle is still alive.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/core/log.h"
#include "platform/render/internal.h"

namespace render {

TextureRef Texture::fromPixels(int width, int height, std::span<const std::uint8_t> rgba, int pitch)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    const std::size_t stride = pitch > 0 ? static_cast<std::size_t>(pitch) : row;
    // The last row needs no padding after it: 2 pixels wide, 3 high and 12 bytes apart takes 12 *
    // 2 + 8 = 32 bytes, not 36.
    if (stride < row || rgba.size() < stride * static_cast<std::size_t>(height - 1) + row)
        return nullptr;
    std::vector<std::uint8_t> packed(row * static_cast<std::size_t>(height));
    // Copied row by row to drop the padding, because native() uploads with a pitch of exactly
    // width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(packed.data() + row * static_cast<std::size_t>(y),
                    rgba.data() + stride * static_cast<std::size_t>(y), row);
    return std::make_shared<Texture>(width, height, std::move(packed));
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba))
{}

Texture::~Texture()
{
    // A texture of a renderer that has been destroyed went with it.
    if (native_ && rendererGeneration_ == detail::rendererGeneration())
        SDL_DestroyTexture(native_);
}

SDL_Texture* Texture::native() const
{
    SDL_Renderer* renderer = detail::currentRenderer();
    if (!renderer)
        return nullptr;
    if (native_ && rendererGeneration_ == detail::rendererGeneration())
        return native_;
    if (pixels_.empty())
        return nullptr; // given away with a renderer that is gone: lost()
    native_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    rendererGeneration_ = detail::rendererGeneration();
    // The pixels are still held at this point, so a later call can try again.
    if (!native_) {
        core::log("texture of ", width_, "x", height_, " pixels could not be made: ", SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(native_, nullptr, pixels_.data(), width_ * 4);
    SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native_, SDL_ScaleModeLinear);
    // Must come after the upload, which reads these pixels. From here on the picture lives only as
    // long as this renderer.
    if (!keepPixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return native_;
}

bool Texture::lost() const
{
    // A picture that still has its pixels is not lost, even without a renderer, as native() can
    // upload it later.
    return pixels_.empty() &&
           !(native_ && rendererGeneration_ == detail::rendererGeneration() && detail::currentRenderer());
}

namespace detail {
// The caller keeps ownership of `surface`; only a converted copy made here is freed here.
TextureRef textureFromSurface(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    // The surface's own pitch is passed on because its rows may be padded. fromPixels copies the
    // bytes, so the surface can be released afterwards.
    TextureRef t = Texture::fromPixels(
        rgba->w, rgba->h,
        std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(rgba->h)),
        rgba->pitch);
    SDL_UnlockSurface(rgba);
    if (rgba != surface)
        SDL_FreeSurface(rgba);
    return t;
}
} // namespace detail

} // namespace render
