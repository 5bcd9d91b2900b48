#pragma once
// A UI image: a sprite stretched over the layout rectangle (or fitted, keeping its aspect), tinted by its
// colour, optionally filled only in part (horizontal, vertical or radial from an origin). Without a sprite
// it is a box of its colour.
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/fill.h"
#include "platform/ui/graphic.h"

namespace ui {

class Image : public Graphic {
public:
    render::SpriteRef sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;        // 0..1, used when fillMethod is not None
    FillOrigin fillOrigin = 0;   // see fill.h
    bool fillClockwise = true;   // radial fills
    bool preserveAspect = false; // fit the sprite inside the box, placed by the pivot

    static void describe(reflect::Type<Image>& t);

    void setSprite(render::SpriteRef s) { sprite = std::move(s); }
    void setFillAmount(float amount);
    // The sprite's native size in canvas units (100 per world unit), or zero without one.
    core::Vec2 spriteSize() const;
    // Sizes the layout rectangle to the sprite (as the editor's "set native size").
    void setNativeSize();
    // The box the picture covers: the layout box, or the fitted one when preserving aspect.
    Box drawnBox();

    void populateMesh(GraphicMesh& mesh) override;
};

} // namespace ui
