#include "services/common/wavy_sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"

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

render::MeshRenderer* WavySprite::renderer()
{
    if (auto* r = object().getComponent<render::MeshRenderer>())
        return r;
    return object().addComponent<render::MeshRenderer>();
}

void WavySprite::onEnable()
{
    divisionsX_ = -1; // forces a fresh mesh and a full push of the settings
    texture_ = nullptr;
    update();
}

void WavySprite::generateMesh()
{
    render::MeshRenderer* r = renderer();
    const int nx = std::max(0, divisionsX) + 2;
    const int ny = std::max(0, divisionsY) + 2;
    r->vertices.assign(static_cast<std::size_t>(nx * ny), {});
    rest_.assign(r->vertices.size(), {});
    r->indices.clear();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nx - 1);
            const float v = static_cast<float>(j) / static_cast<float>(ny - 1);
            const auto k = static_cast<std::size_t>(j * nx + i);
            rest_[k] = {(u - 0.5f) * meshWidth_, v * meshHeight_};
            r->vertices[k].uv = {u, 1 - v}; // pictures are stored top row first
        }
    auto at = [nx](int i, int j) { return j * nx + i; };
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i)
            for (int k : {at(i - 1, j - 1), at(i - 1, j), at(i, j), at(i, j), at(i, j - 1), at(i - 1, j - 1)})
                r->indices.push_back(k);
}

void WavySprite::pushSettings()
{
    render::MeshRenderer* r = renderer();
    bool remesh = divisionsX != divisionsX_ || divisionsY != divisionsY_;
    if (texture != texture_) {
        texture_ = texture;
        r->sprite = texture;
        float w = 1, h = 1;
        if (texture) {
            const core::Vec2 size = texture->size();
            const float longer = std::max(size.x, size.y);
            if (longer > 0) {
                w = size.x / longer;
                h = size.y / longer;
            }
        }
        remesh = remesh || w != meshWidth_ || h != meshHeight_;
        meshWidth_ = w;
        meshHeight_ = h;
    }
    if (tint != tint_)
        r->color = tint_ = tint;
    if (sortingLayer != sortingLayer_)
        r->sortingLayer = sortingLayer_ = sortingLayer;
    if (orderInLayer != orderInLayer_)
        r->orderInLayer = orderInLayer_ = orderInLayer;
    waveDirection_ = waveDirection;
    staticSide_ = staticSide;
    waveFrequency_ = waveFrequency;
    waveForce_ = waveForce;
    waveSpeed_ = waveSpeed;
    if (remesh) {
        divisionsX_ = divisionsX;
        divisionsY_ = divisionsY;
        generateMesh();
    }
}

void WavySprite::wave()
{
    render::MeshRenderer* r = renderer();
    const float t = static_cast<float>(core::time().time) * waveSpeed_;
    for (std::size_t k = 0; k < rest_.size(); ++k) {
        const core::Vec2 p = rest_[k];
        const float u = r->vertices[k].uv.x;
        const float v = 1 - r->vertices[k].uv.y;
        float weight = 1; // how free this vertex is: 0 on the static side
        switch (staticSide_) {
        case StaticSide::Top: weight = 1 - v; break;
        case StaticSide::Right: weight = 1 - u; break;
        case StaticSide::Bottom: weight = v; break;
        case StaticSide::Left: weight = u; break;
        case StaticSide::None: break;
        }
        core::Vec2 out = p;
        if (waveDirection_ == WaveDirection::Vertical)
            out.x += std::sin(p.y * waveFrequency_ + t) * waveForce_ * weight; // sways sideways, up the picture
        else
            out.y += std::sin(p.x * waveFrequency_ + t) * waveForce_ * weight; // ripples along its width
        r->vertices[k].position = out;
    }
}

void WavySprite::update()
{
    pushSettings();
    wave();
}

} // namespace services::common
