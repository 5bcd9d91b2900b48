#pragma once
// Something the canvas draws (an image, a text), and what the pointer can hit.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class Rect;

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

private:
    Rect* rect_ = nullptr;
    core::Color tint_ = core::Color::white();
    float rendererAlpha_ = 1;
};

} // namespace ui
