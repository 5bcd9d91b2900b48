#include "platform/ui/graphic.h"

#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect.h"

namespace ui {

void Graphic::describe(reflect::Type<Graphic>& t)
{
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

core::Color Graphic::drawColor() const
{
    float a = color.a * tint_.a * rendererAlpha_ * effectiveGroup(object()).alpha;
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, a};
}

Rect& Graphic::rect()
{
    if (!rect_ || &rect_->object() != &object()) {
        rect_ = object().getComponent<Rect>();
        if (!rect_)
            rect_ = object().addComponent<Rect>();
    }
    return *rect_;
}

bool Graphic::hitTest(core::Vec2 world) { return rect().containsWorld(world); }

} // namespace ui
