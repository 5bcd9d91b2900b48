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

void Text::describe(reflect::Type<Text>& t)
{
    t.base<Graphic>()
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("wrap", &Text::wrap)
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
    style.wrapWidthPixels = wrap && box.width > 0 ? static_cast<int>(box.width * pixelsPerUnit) : 0;
    style.align = column == 0   ? render::TextAlign::Left
                  : column == 1 ? render::TextAlign::Center
                                : render::TextAlign::Right;
    // Scenes and code hold the English text; the player reads it in their language.
    render::TextureRef picture = render::renderText(i18n::tr(text_), style);
    if (!picture)
        return;
    float w = picture->width() / pixelsPerUnit, h = picture->height() / pixelsPerUnit;
    int row = static_cast<int>(alignment) / 3;
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
    float y = row == 0 ? box.y + box.height - h : row == 1 ? box.y + (box.height - h) / 2 : box.y;
    mesh.texture = picture;
    addBox(mesh, {x, y, w, h}, {}, drawColor());
}

} // namespace ui
