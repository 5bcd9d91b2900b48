#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/render/internal.h"
#include "platform/render/sprite.h"

namespace render {

TextureRef rasteriseSvg(std::string_view svg, int width, int height)
{
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw)
        return nullptr;
    // SDL_image's sized loader scales the SVG's viewport to the pixels asked for.
    SDL_Surface* surface = (width > 0 || height > 0) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    TextureRef texture = detail::textureFromSurface(surface);
    if (surface)
        SDL_FreeSurface(surface);
    return texture;
}

} // namespace render
