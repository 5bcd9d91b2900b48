/*
 * Manages the lifetime of one SDL surface: created cleared or taken over, handed on by moving, and
 * freed with its last owner. An empty picture holds null, and its accessors then return 0 or null.
 */
#include "platform/media/picture.h"

#include <SDL.h>

#include <cstring>
#include <utility>

namespace media {

Picture::Picture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Clears by pitch, not width * 4, as rows may end in padding bytes.
    if (surface_)
        std::memset(surface_->pixels, 0, static_cast<std::size_t>(surface_->pitch) * height);
}

Picture::Picture(SDL_Surface* rgba32) : surface_(rgba32) {}

Picture::~Picture() { SDL_FreeSurface(surface_); }

Picture::Picture(Picture&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept
{
    // Assigning a picture to itself would otherwise free the surface it is about to keep.
    if (this != &other) {
        SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

int Picture::width() const { return surface_ ? surface_->w : 0; }
int Picture::height() const { return surface_ ? surface_->h : 0; }
int Picture::pitch() const { return surface_ ? surface_->pitch : 0; }
std::uint8_t* Picture::pixels() { return surface_ ? static_cast<std::uint8_t*>(surface_->pixels) : nullptr; }
const std::uint8_t* Picture::pixels() const
{
    return surface_ ? static_cast<const std::uint8_t*>(surface_->pixels) : nullptr;
}

} // namespace media
