#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <charconv>
#include <cmath>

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

bool svgPixelSize(std::string_view svg, int& width, int& height)
{
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos)
        return false;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos)
        return false;
    std::string_view tag = svg.substr(open, close - open);
    // Reads name="123" (optionally "123px"); anything else (percentages, ems) is left to the rasteriser.
    auto attribute = [&](std::string_view name, int& out) {
        for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\n' && tag[at - 1] != '\t')
                continue; // part of another name (stroke-width)
            std::size_t quote = at + name.size();
            if (tag.substr(quote, 2) != "=\"")
                continue;
            std::size_t begin = quote + 2, end = tag.find('"', begin);
            if (end == std::string_view::npos)
                return false;
            std::string_view value = tag.substr(begin, end - begin);
            if (value.size() > 2 && value.substr(value.size() - 2) == "px")
                value.remove_suffix(2);
            double number = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || ptr != value.data() + value.size() || !(number >= 1) || number > 16384)
                return false;
            out = static_cast<int>(std::lround(number));
            return true;
        }
        return false;
    };
    return attribute("width", width) && attribute("height", height);
}

} // namespace render
