#pragma once
// Something the canvas draws (an image, a text), and what the pointer can hit.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

// What a graphic hands the canvas to draw: triangles in world units (three vertices each) and the
// picture they show, if any.
struct GraphicMesh {
    render::SpriteRef sprite;
    render::TextureRef texture;
    std::vector<render::Vertex> vertices;
    void clear();
};

class Graphic : public core::Component {
public:
    core::Color color = core::Color::white();
    bool raycastTarget = true; // takes pointer hits (and so hides what lies behind it from the pointer)

    static void describe(reflect::Type<Graphic>& t);

    void setColor(core::Color c) { color = c; }
    // The renderer's own alpha, multiplied with the colour's (fades use it; the colour stays as set).
    float rendererAlpha() const { return rendererAlpha_; }
    void setRendererAlpha(float alpha) { rendererAlpha_ = alpha; }
    // A selectable's colour transition, multiplied with the colour.
    core::Color tint() const { return tint_; }
    void setTint(core::Color tint) { tint_ = tint; }
    // Colour as drawn: colour x tint x renderer alpha x the visibility groups' alpha.
    core::Color drawColor() const;

    // The layout rectangle of this object (added when missing: every graphic has a box).
    Rect& rect();
    // Whether a world point falls on this graphic (its box; subclasses may narrow it).
    virtual bool hitTest(core::Vec2 world);
    // Fills the mesh for this frame. A plain graphic is a box of its colour.
    virtual void populateMesh(GraphicMesh& mesh);

protected:
    // Adds two triangles for a box of the object's local space, uv (top-left origin) spanning `uv`.
    void addBox(GraphicMesh& mesh, const Box& box, render::UvRect uv, core::Color color);

private:
    Rect* rect_ = nullptr;
    core::Color tint_ = core::Color::white();
    float rendererAlpha_ = 1;
};

} // namespace ui
