/*
 * Turns strings into white pictures through SDL_ttf and remembers them. renderText looks for the
 * text and style in g_cache, and on a miss takes a font from the shared Fonts object, rasterises,
 * converts the surface to a texture and stores it; measureText uses the same fonts but bypasses
 * the cache. Fonts, cache and clock are unlocked process-wide state, so calls must not overlap on
 * different threads.
 */
#include "platform/render/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/internal.h"

namespace render {
namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/opentype/comic-neue/";
constexpr std::size_t kMaxCachedTexts = 512;

struct Fonts {
    std::map<std::pair<int, int>, TTF_Font*> open; // (style, pixel size)
    // Set by the first failure and never cleared, which keeps the log to one message. Fonts
    // already open are still served, since get looks them up before testing this.
    bool failed = false;

    ~Fonts()
    {
        // Fonts have to be closed before TTF_Quit shuts the library down.
        for (auto& [key, font] : open)
            TTF_CloseFont(font);
        if (TTF_WasInit())
            TTF_Quit();
    }

    TTF_Font* get(const TextStyle& style)
    {
        // Clamped before the key is built, so sizes 0 and 1 share one open font.
        const int size = std::clamp(style.pixelSize, 1, 1024);
        auto key = std::make_pair(static_cast<int>(style.style), size);
        if (auto it = open.find(key); it != open.end())
            return it->second;
        if (failed)
            return nullptr;
        if (!TTF_WasInit() && TTF_Init() != 0) {
            core::log("text: SDL_ttf could not start: ", TTF_GetError());
            failed = true;
            return nullptr;
        }
        const std::string path = std::string(kFontFolder) +
                                 (style.style == FontStyle::Bold ? "ComicNeue-Bold.otf" : "ComicNeue-Regular.otf");
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) {
            core::log("text: font ", path, " could not be opened (", TTF_GetError(),
                      "); is fonts-comic-neue installed?");
            failed = true;
            return nullptr;
        }
        open[key] = font;
        return font;
    }
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

struct Cached {
    TextureRef texture;
    // The g_clock value of the latest hit or insertion; each value is handed out once, so no two
    // entries tie.
    std::uint64_t lastUse;
};
std::unordered_map<std::string, Cached> g_cache;
std::uint64_t g_clock = 0;

std::string cacheKey(std::string_view text, const TextStyle& s)
{
    std::string key;
    key.reserve(text.size() + 24);
    // The text goes last, after a fixed number of fields, so colons in it cannot make two keys
    // equal. "Play" in the default style becomes "32:1:0:0:Play".
    key += std::to_string(s.pixelSize) + ':' + std::to_string(static_cast<int>(s.style)) + ':' +
           std::to_string(s.wrapWidthPixels) + ':' + std::to_string(static_cast<int>(s.align)) + ':';
    key += text;
    return key;
}

void evictOldest()
{
    // Drop the older half, so eviction runs rarely.
    std::vector<std::uint64_t> uses;
    uses.reserve(g_cache.size());
    for (const auto& [key, c] : g_cache)
        uses.push_back(c.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2), uses.end());
    // The cache must not be empty here, or this reads past the end. With 512 entries the cut is
    // the 257th oldest use, so 256 entries go. Pictures a caller still holds stay alive through
    // their own reference.
    const std::uint64_t cut = uses[uses.size() / 2];
    std::erase_if(g_cache, [cut](const auto& entry) { return entry.second.lastUse < cut; });
}
} // namespace

TextureRef renderText(std::string_view text, const TextStyle& style)
{
    if (text.empty())
        return nullptr;
    std::string key = cacheKey(text, style);
    if (auto it = g_cache.find(key); it != g_cache.end()) {
        if (!it->second.texture->lost()) {
            it->second.lastUse = ++g_clock;
            return it->second.texture;
        }
        g_cache.erase(it); // given to a renderer that is gone, without its pixels: made again
    }
    TTF_Font* font = fonts().get(style);
    if (!font)
        return nullptr;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    // Alignment is a setting of the font, which is shared by texts of the same style and size, so
    // it is set again before each rendering.
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT);
    // A text with line breaks needs the wrapped call even at width 0, where it breaks at '\n'
    // alone.
    SDL_Surface* surface = (style.wrapWidthPixels > 0 || s.find('\n') != std::string::npos)
                               ? TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), white,
                                                                static_cast<Uint32>(std::max(0, style.wrapWidthPixels)))
                               : TTF_RenderUTF8_Blended(font, s.c_str(), white);
    if (!surface) {
        core::log("text '", s, "' could not be rendered: ", TTF_GetError());
        return nullptr;
    }
    TextureRef texture = detail::textureFromSurface(surface);
    SDL_FreeSurface(surface);
    // Drawn only: once the renderer has the picture, its copy is the one kept (a screen's texts held
    // twice were 6 MB of the road of one run's peak).
    if (texture)
        texture->keepPixels(false);
    // Evicting before inserting keeps the new picture out of the cut and the cache at 512 entries
    // or fewer.
    if (g_cache.size() >= kMaxCachedTexts)
        evictOldest();
    g_cache[std::move(key)] = {texture, ++g_clock};
    return texture;
}

TextSize measureText(std::string_view text, const TextStyle& style)
{
    // Wrap width and alignment play no part here; empty text or a missing font measures 0 by 0.
    TTF_Font* font = fonts().get(style);
    if (!font || text.empty())
        return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return {w, h};
}

// Fonts stay open, so texts made afterwards need not load them again.
void clearTextCache() { g_cache.clear(); }

} // namespace render
