/*
 * Turns the sprite an object shows into collision polygons. spriteOutlines finds the sprite and,
 * when the cache has no entry for it, trace converts its alpha outlines from image pixels to units
 * around the pivot. The cache is keyed by sprite address and holds a weak reference, so it does
 * not keep a sprite alive.
 */
#include "platform/physics/sprite_outline.h"

#include <map>
#include <memory>

#include "platform/core/log.h"
#include "platform/physics/outline.h"
#include "platform/render/sprite_renderer.h"

namespace physics {
namespace {

// Tracing is the expensive part and sprites are shared and immutable: trace
// each one once.
std::map<const render::Sprite*, std::pair<std::weak_ptr<const render::Sprite>, std::vector<Polygon>>>& cache()
{
    static std::map<const render::Sprite*, std::pair<std::weak_ptr<const render::Sprite>, std::vector<Polygon>>> c;
    return c;
}

std::vector<Polygon> trace(const render::Sprite& sprite)
{
    const int w = sprite.pixelWidth(), h = sprite.pixelHeight();
    const float ppu = sprite.pixelsPerUnit() > 0 ? sprite.pixelsPerUnit() : render::kDefaultPixelsPerUnit;
    // The pivot's y counts up from the bottom while pixel rows count down, hence the flip: at 100
    // pixels high, pivot y 0.25 is row 75, and a point on row 25 ends up (75 - 25) / ppu above it.
    const core::Vec2 pivotPixels{sprite.pivot().x * w, (1.0f - sprite.pivot().y) * h};
    std::vector<Polygon> out;
    for (const Polygon& outline : traceAlphaOutlines(sprite.rgba(), w, h)) {
        Polygon local;
        for (core::Vec2 p : simplifyOutline(outline, kOutlineTolerancePixels))
            local.push_back({(p.x - pivotPixels.x) / ppu, (pivotPixels.y - p.y) / ppu}); // y up
        out.push_back(std::move(local));
    }
    return out;
}

} // namespace

std::vector<Polygon> spriteOutlines(const core::Object& object)
{
    auto* renderer = object.getComponent<render::SpriteRenderer>();
    if (!renderer || !renderer->sprite) {
        core::log("PolygonCollider2D on '", object.path(),
                  "' has no points and no SpriteRenderer sprite to trace; give it "
                  "\"points\" or a sprite");
        return {};
    }
    const render::SpriteRef& sprite = renderer->sprite;
    auto& c = cache();
    auto it = c.find(sprite.get());
    // A new sprite can be allocated at a dead one's address; the expired reference then locks to
    // null, differs from the live sprite, and the outlines are traced afresh.
    if (it != c.end() && it->second.first.lock() == sprite)
        return it->second.second;
    std::vector<Polygon> outlines = trace(*sprite);
    // The sprite library forgets sprites between scenes; their outlines go too.
    std::erase_if(c, [](const auto& entry) { return entry.second.first.expired(); });
    c[sprite.get()] = {sprite, outlines};
    return outlines;
}

} // namespace physics
