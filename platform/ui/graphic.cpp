/*
 * Builds the triangles and the final colour of a plain coloured box. populateMesh lays out the
 * rectangle before reading it, then addBox turns its corners into world points through the
 * object's transform. hitTest asks the same rectangle, found or added by rect().
 */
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
    // Renderer and group fades touch alpha only: colour 0.8, tint 0.5, renderer 0.5 and group 1
    // give 0.2.
    float a = color.a * tint_.a * rendererAlpha_ * effectiveGroup(object()).alpha;
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, a};
}

Rect& Graphic::rect()
{
    // The owner is compared too, so a pointer to another object's Rect is looked up afresh.
    if (!rect_ || &rect_->object() != &object()) {
        rect_ = object().getComponent<Rect>();
        if (!rect_)
            rect_ = object().addComponent<Rect>();
    }
    return *rect_;
}

bool Graphic::hitTest(core::Vec2 world) { return rect().containsWorld(world); }

void GraphicMesh::clear()
{
    sprite.reset();
    texture.reset();
    vertices.clear();
}

void Graphic::addBox(GraphicMesh& mesh, const Box& b, render::UvRect uv, core::Color c)
{
    const core::Transform& t = transform();
    auto v = [&](float x, float y, float u, float w) {
        return render::Vertex{t.transformPoint({x, y, 0}).xy(), c, {u, w}};
    };
    // Local y grows upward but v downward, so the bottom corners take v1.
    render::Vertex bl = v(b.x, b.y, uv.u0, uv.v1), br = v(b.x + b.width, b.y, uv.u1, uv.v1);
    render::Vertex tr = v(b.x + b.width, b.y + b.height, uv.u1, uv.v0), tl = v(b.x, b.y + b.height, uv.u0, uv.v0);
    mesh.vertices.insert(mesh.vertices.end(), {bl, br, tr, bl, tr, tl});
}

void Graphic::populateMesh(GraphicMesh& mesh)
{
    rect().layout();
    addBox(mesh, rect().rect(), {}, drawColor());
}

} // namespace ui
