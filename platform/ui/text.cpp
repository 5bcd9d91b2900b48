#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/i18n/i18n.h"
#include "platform/reflect/type.h"
#include "platform/render/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"
#include "platform/ui/view.h"

namespace ui {
namespace {

// The largest pixel size up to style's at which every line of the text fits w x h pixels.
int fittingPixelSize(const std::string& text, render::TextStyle style, float w, float h)
{
    for (int tries = 0; tries < 4 && style.pixelSize > 1; ++tries) {
        int width = 0, height = 0;
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = std::min(text.find('\n', start), text.size());
            const render::TextSize line = render::measureText(std::string_view(text).substr(start, end - start), style);
            width = std::max(width, line.width);
            height += line.height > 0 ? line.height : style.pixelSize;
            start = end + 1;
        }
        const float k = std::min(width > w ? w / static_cast<float>(width) : 1.0f,
                                 height > h ? h / static_cast<float>(height) : 1.0f);
        if (k >= 1)
            break;
        // Glyph widths do not scale exactly with the size: shrink a little more and measure again.
        style.pixelSize = std::max(1, static_cast<int>(style.pixelSize * k * 0.98f));
    }
    return style.pixelSize;
}

} // namespace

void Text::describe(reflect::Type<Text>& t)
{
    t.base<Graphic>()
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("outline", &Text::outline)
        .field("shadow", &Text::shadow)
        .field("outlineColor", &Text::outlineColor)
        .op("SetText", &Text::setText);
}

void Text::populateMesh(GraphicMesh& mesh)
{
    if (text_.empty())
        return;
    rect().layout();
    Box box = rect().rect();
    // Screen pixels per canvas unit, times the object's own scale on the canvas, gives a sharp raster.
    detail::ScreenView view = detail::screenView();
    float pixelsPerUnit = view.heightPixels / view.canvasHeight();
    float canvasScale = 2 * view.orthographicSize / Canvas::kReferenceHeight; // world units per canvas unit
    float scale = std::abs(transform().lossyScale().y) / canvasScale;
    if (scale > 0)
        pixelsPerUnit *= scale;
    int column = static_cast<int>(alignment) % 3;
    render::TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
    style.style = bold ? render::FontStyle::Bold : render::FontStyle::Regular;
    style.wrapWidthPixels = wrap && !bestFit && box.width > 0 ? static_cast<int>(box.width * pixelsPerUnit) : 0;
    style.align = column == 0   ? render::TextAlign::Left
                  : column == 1 ? render::TextAlign::Center
                                : render::TextAlign::Right;
    // Scenes and code hold the English text; the player reads it in their language.
    const std::string& shown = i18n::tr(text_);
    const int fullSize = style.pixelSize;
    // The rim and shadow stick out of the letters, so they count inside the box too.
    const float rim = std::max(0.0f, outline) * pixelsPerUnit, drop = std::max(0.0f, shadow) * pixelsPerUnit;
    if (bestFit && box.width > 0 && box.height > 0) {
        const int w = static_cast<int>(box.width * pixelsPerUnit - 2 * rim);
        const int h = static_cast<int>(box.height * pixelsPerUnit - 2 * rim - drop);
        const int weight = static_cast<int>(style.style);
        if (fit_.text != shown || fit_.fromSize != fullSize || fit_.style != weight || fit_.width != w ||
            fit_.height != h) {
            const int size = fittingPixelSize(shown, style, static_cast<float>(w), static_cast<float>(h));
            fit_ = {shown, fullSize, weight, w, h, size};
        }
        style.pixelSize = fit_.size;
    }
    render::TextureRef picture = render::renderText(shown, style);
    if (!picture)
        return;
    float w = picture->width() / pixelsPerUnit, h = picture->height() / pixelsPerUnit;
    int row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
    float y = row == 0 ? box.y + box.height - h : row == 1 ? box.y + (box.height - h) / 2 : box.y;
    mesh.texture = picture;
    const core::Color fill = drawColor();
    if (rim > 0 || drop > 0) {
        // One picture drawn several times: shadow, then the rim as eight copies around the letters, then
        // the letters. Rim and shadow shrink with the text.
        const float k = static_cast<float>(style.pixelSize) / static_cast<float>(fullSize) / pixelsPerUnit;
        core::Color ink = outlineColor;
        ink.a *= fill.a;
        const float r = rim * k, d = drop * k;
        if (d > 0)
            addBox(mesh, {x, y - d, w, h}, {}, ink);
        if (r > 0)
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 0.785398f;
                addBox(mesh, {x + r * std::cos(a), y + r * std::sin(a), w, h}, {}, ink);
            }
    }
    addBox(mesh, {x, y, w, h}, {}, fill);
}

} // namespace ui
