/*
 * Turns a component's sprite, tint, flips and sorting fields into one quad per draw call, and
 * reports the box that the placed sprite covers in the world. Both start from the object's
 * local-to-world transform and Quad::placed; draw() recomputes the corners only for a flip. The
 * layer name is resolved to an index through a small cache that draw() fills on demand.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/sorting_layers.h"

namespace render {

void SpriteRenderer::describe(reflect::Type<SpriteRenderer>& t)
{
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("orderInLayer", &SpriteRenderer::orderInLayer);
}

int SpriteRenderer::sortingLayerIndex() const
{
    // A negative index means not looked up yet. Comparing names catches direct writes to the
    // public field, which has no setter to reset the cache.
    if (cachedLayer_ < 0 || cachedLayerName_ != sortingLayer) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = render::sortingLayerIndex(sortingLayer);
    }
    return cachedLayer_;
}

void SpriteRenderer::draw(DrawList& list)
{
    if (!sprite || color.a <= 0)
        return;
    const core::Affine& m = transform().localToWorld();
    Quad q = Quad::placed(sprite, m);
    if (flipX || flipY) {
        // Mirrored about the pivot: the rectangle and the picture both flip.
        Bounds b = sprite->bounds();
        // Negating swaps the ends, so min stays below max: x from -0.5 to 1.5 becomes -1.5 to 0.5.
        if (flipX)
            b = {{-b.max.x, b.min.y}, {-b.min.x, b.max.y}};
        if (flipY)
            b = {{b.min.x, -b.max.y}, {b.max.x, -b.min.y}};
        const core::Vec2 local[4] = {{b.min.x, b.min.y}, {b.max.x, b.min.y}, {b.max.x, b.max.y}, {b.min.x, b.max.y}};
        for (int i = 0; i < 4; ++i)
            q.corners[i] = {m.m[0][0] * local[i].x + m.m[0][1] * local[i].y + m.t.x,
                            m.m[1][0] * local[i].x + m.m[1][1] * local[i].y + m.t.y};
        // The corners move only the rectangle; with a centred pivot they come out unchanged, and
        // these flags alone mirror the picture.
        q.flipX = flipX;
        q.flipY = flipY;
    }
    q.color = color;
    list.quad({sortingLayerIndex(), orderInLayer, m.t.z}, q);
}

Bounds SpriteRenderer::worldBounds() const
{
    const core::Affine& m = transform().localToWorld();
    if (!sprite)
        return {m.t.xy(), m.t.xy()};
    Quad q = Quad::placed(sprite, m);
    // Seeded from a corner, not zero, so the box does not stretch to the world origin.
    Bounds b{q.corners[0], q.corners[0]};
    for (const core::Vec2& c : q.corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

} // namespace render
