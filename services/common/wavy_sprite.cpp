/*
 * Keeps an engine waving mesh on the same object in step with this component's public settings.
 * onEnable() finds or adds the mesh and pushes everything; after that update() compares each
 * setting with the copy last pushed and writes only those that differ. Code that changes a setting
 * therefore just assigns the field, and the mesh follows at the next update().
 */
#include "services/common/wavy_sprite.h"

#include <algorithm>

#include "platform/core/object.h"

namespace services::common {

void WavySprite::describe(reflect::Type<WavySprite>& t)
{
    t.field("texture", &WavySprite::texture)
        .field("tint", &WavySprite::tint)
        .field("divisionsX", &WavySprite::divisionsX)
        .field("divisionsY", &WavySprite::divisionsY)
        .field("waveDirection", &WavySprite::waveDirection)
        .field("staticSide", &WavySprite::staticSide)
        .field("waveFrequency", &WavySprite::waveFrequency)
        .field("waveForce", &WavySprite::waveForce)
        .field("waveSpeed", &WavySprite::waveSpeed)
        .field("sortingLayer", &WavySprite::sortingLayer)
        .field("orderInLayer", &WavySprite::orderInLayer);
}

int WavySprite::staticSideCode(StaticSide side)
{
    switch (side) {
    case StaticSide::Top: return 1;
    case StaticSide::Right: return 2;
    case StaticSide::Bottom: return 3;
    case StaticSide::Left: return 4;
    case StaticSide::None: break;
    }
    return 0;
}

anim::WavingMesh* WavySprite::mesh() const { return object().getComponent<anim::WavingMesh>(); }

void WavySprite::onEnable()
{
    if (!mesh())
        object().addComponent<anim::WavingMesh>(); // replaces nothing: the object draws through this one
    // Everything is pushed without comparing, because a copy can start out equal to its setting
    // (both wave directions begin as Vertical) and a comparison would then leave the mesh's own
    // value in place.
    pushSettings(true);
}

void WavySprite::update() { pushSettings(false); }

void WavySprite::pushSettings(bool all)
{
    // Looked up on each call, not cached; if the mesh has been removed nothing is pushed, and only
    // the next onEnable() adds a new one.
    anim::WavingMesh* m = mesh();
    if (!m)
        return;
    if (all || texture != texture_) {
        texture_ = m->sprite = texture;
        meshWidth_ = meshHeight_ = 1;
        if (texture) {
            const core::Vec2 size = texture->size();
            const float longer = std::max(size.x, size.y);
            // Guards the division for an empty picture, which keeps 1 x 1. A 200 x 100 picture
            // gives 1 x 0.5.
            if (longer > 0) {
                meshWidth_ = size.x / longer;
                meshHeight_ = size.y / longer;
            }
        }
        m->size = {meshWidth_, meshHeight_};
    }
    // The copies hold the unclamped settings, so an out-of-range value is pushed once, not every
    // frame. 10 gives 11 cells, 0 or less gives 1, and 300 gives 256.
    if (all || divisionsX != divisionsX_ || divisionsY != divisionsY_) {
        divisionsX_ = divisionsX;
        divisionsY_ = divisionsY;
        // The engine's grid counts cells; the design's counts inner lines (one more cell each way).
        m->divisionsX = std::clamp(divisionsX + 1, 1, 256);
        m->divisionsY = std::clamp(divisionsY + 1, 1, 256);
    }
    if (all || tint != tint_)
        m->tint = tint_ = tint;
    if (all || waveDirection != waveDirection_)
        m->waveDirection = waveDirection_ = waveDirection;
    if (all || staticSide != staticSide_)
        m->staticSide = staticSide_ = staticSide;
    if (all || waveFrequency != waveFrequency_)
        m->waveFrequency = waveFrequency_ = waveFrequency;
    if (all || waveForce != waveForce_)
        m->waveForce = waveForce_ = waveForce;
    if (all || waveSpeed != waveSpeed_)
        m->waveSpeed = waveSpeed_ = waveSpeed;
    if (all || sortingLayer != sortingLayer_)
        m->sortingLayer = sortingLayer_ = sortingLayer;
    if (all || orderInLayer != orderInLayer_)
        m->orderInLayer = orderInLayer_ = orderInLayer;
}

} // namespace services::common
