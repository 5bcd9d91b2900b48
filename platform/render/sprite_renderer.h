#pragma once
// Draws a sprite at its object's transform ("SpriteRenderer" in scene files).
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/reflect/type.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace render {

class SpriteRenderer : public core::Component, public Drawable {
public:
    SpriteRef sprite;                         // null draws nothing
    core::Color color = core::Color::white(); // multiplies the sprite; alpha fades it
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayer = "Default";
    int orderInLayer = 0;

    static void describe(reflect::Type<SpriteRenderer>& t);

    int sortingLayerIndex() const; // of sortingLayer, looked up again when the name changes
    // World-space axis-aligned bounds of the drawn sprite (empty box at the position without a sprite).
    Bounds worldBounds() const;

    void onEnable() override { registerDrawable(); }
    void onDisable() override { unregisterDrawable(); }
    void draw(DrawList& list) override;

private:
    mutable std::string cachedLayerName_;
    mutable int cachedLayer_ = -1;
};

} // namespace render
