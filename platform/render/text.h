#pragma once
// Text rasterised with SDL_ttf in Comic Neue (Debian's fonts-comic-neue). Pictures are white with alpha,
// so a quad's colour tints them; they are cached by (text, pixel size, style, wrap width, alignment).
// A picture keeps its pixels until first drawn (then the renderer's copy is the one held); one whose
// renderer has gone since is made again.
//
//   render::TextureRef t = render::renderText("1500", {.pixelSize = 48});
//   list.quad(key, render::Quad::centered(t, center, {t->width() / 100.0f, t->height() / 100.0f}));
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace render {

enum class FontStyle { Regular, Bold };
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32; // font size in pixels of the picture
    FontStyle style = FontStyle::Bold;
    int wrapWidthPixels = 0;           // 0: one line per '\n', no wrapping
    TextAlign align = TextAlign::Left; // of the lines within the picture
    bool operator==(const TextStyle&) const = default;
};

// Null for empty text or when the font cannot be opened (logged once).
TextureRef renderText(std::string_view text, const TextStyle& style = {});

// Size in pixels the text would take on one line, without rendering it.
struct TextSize {
    int width = 0, height = 0;
};
TextSize measureText(std::string_view text, const TextStyle& style = {});

// Drops cached pictures (scene loads do this for pictures not used in the last frames).
void clearTextCache();

} // namespace render
