/*
 * Bends a flat grid into a travelling sine wave on the CPU and hands it to the renderer as one
 * triangle mesh. Data passes through three arrays: the flat rest positions, the bent local
 * vertices and the world vertices. A step advances the clock, rebuilds the grid if its shape
 * changed and bends it; drawing then applies the object's transform and tint. Enabling puts the
 * component on the drawable and live lists and steps it by zero, so the arrays are filled before a
 * draw.
 */
#include "platform/anim/waving_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/live_list.h"
#include "platform/core/object.h"
#include "platform/render/sorting_layers.h"

namespace anim {
namespace {

constexpr int kMaxDivisions = 256; // 66,049 vertices: far beyond any picture, small enough to build

// At least one cell, so the divisions by nx and ny below never divide by zero; -3 becomes 1.
int cells(int divisions) { return std::clamp(divisions, 1, kMaxDivisions); }

} // namespace

void WavingMesh::describe(reflect::Type<WavingMesh>& t)
{
    t.field("sprite", &WavingMesh::sprite)
        .field("tint", &WavingMesh::tint)
        .field("waveDirection", &WavingMesh::waveDirection)
        .field("staticSide", &WavingMesh::staticSide)
        .field("waveFrequency", &WavingMesh::waveFrequency)
        .field("waveForce", &WavingMesh::waveForce)
        .field("waveSpeed", &WavingMesh::waveSpeed)
        .field("divisionsX", &WavingMesh::divisionsX)
        .field("divisionsY", &WavingMesh::divisionsY)
        .field("size", &WavingMesh::size)
        .field("sortingLayer", &WavingMesh::sortingLayer)
        .field("orderInLayer", &WavingMesh::orderInLayer)
        .field("unscaledTime", &WavingMesh::unscaledTime);
}

core::Vec2 WavingMesh::meshSize() const
{
    // Both sides must be positive: {4, 0} falls through to the sprite's shape.
    if (size.x > 0 && size.y > 0)
        return size;
    if (sprite) {
        const core::Vec2 s = sprite->size();
        const float longer = std::max(s.x, s.y);
        // Scales the longer side to 1, so a 2 x 1 sprite gives 1 x 0.5. A sprite without extent
        // ends up as 1 x 1.
        if (longer > 0)
            return s * (1 / longer);
    }
    return {1, 1};
}

void WavingMesh::rebuild()
{
    const int nx = cells(divisionsX), ny = cells(divisionsY);
    const core::Vec2 extent = meshSize();
    builtX_ = nx;
    builtY_ = ny;
    builtSize_ = extent;
    const std::size_t count = static_cast<std::size_t>((nx + 1) * (ny + 1));
    rest_.resize(count);
    local_.resize(count);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nx);
            const float v = static_cast<float>(j) / static_cast<float>(ny); // 0 at the top
            const std::size_t k = static_cast<std::size_t>(j * (nx + 1) + i);
            // v grows downwards but y grows upwards, hence the swapped subtraction. With an extent
            // of {2, 1} the first vertex rests at (-1, 0.5).
            rest_[k] = {(u - 0.5f) * extent.x, (0.5f - v) * extent.y};
            local_[k].uv = {u, v};
            local_[k].color = core::Color::white();
        }
    indices_.clear();
    indices_.reserve(static_cast<std::size_t>(nx * ny * 6));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // a and b are the cell's top corners, c and d the ones below. With 4 cells across, the
            // first cell gives triangles 0, 5, 1 and 1, 5, 6, which share the edge from b to c.
            const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
            indices_.insert(indices_.end(), {a, c, b, b, c, d});
        }
}

void WavingMesh::step(float seconds)
{
    // Summed as a double, so small frame steps still count after a long time.
    time_ += seconds;
    const core::Vec2 extent = meshSize();
    // Compares clamped counts, so an out-of-range setting does not rebuild every frame. The
    // initial -1 matches no clamped count, which makes the first step build the grid.
    if (builtX_ != cells(divisionsX) || builtY_ != cells(divisionsY) || !(builtSize_ == extent))
        rebuild();
    const int nx = builtX_, ny = builtY_;
    const bool vertical = waveDirection != WaveDirection::Horizontal;
    const float phase = waveSpeed * static_cast<float>(time_);
    for (int j = 0; j <= ny; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(ny);
        for (int i = 0; i <= nx; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(nx);
            // Falls off linearly across the grid: with Left and 4 cells the columns weigh 0, 0.25,
            // 0.5, 0.75 and 1.
            float w = 1;
            switch (staticSide) {
            case StaticSide::Top: w = v; break;
            case StaticSide::Right: w = 1 - u; break;
            case StaticSide::Bottom: w = 1 - v; break;
            case StaticSide::Left: w = u; break;
            case StaticSide::None: break;
            }
            const std::size_t k = static_cast<std::size_t>(j * (nx + 1) + i);
            const core::Vec2 rest = rest_[k];
            // Starts from the rest position each time, so sway never builds up from one frame to
            // the next.
            const float sway = waveForce * w * std::sin(waveFrequency * (vertical ? rest.x : rest.y) - phase);
            local_[k].position = vertical ? core::Vec2{rest.x, rest.y + sway} : core::Vec2{rest.x + sway, rest.y};
        }
    }
}

void WavingMesh::draw(render::DrawList& list)
{
    if (local_.empty() || tint.a <= 0)
        return;
    // The layer index is looked up again only when the name changes, or while no valid index is
    // held.
    if (cachedLayer_ < 0 || cachedLayerName_ != sortingLayer) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = render::sortingLayerIndex(sortingLayer);
    }
    const core::Affine& m = transform().localToWorld();
    world_.resize(local_.size());
    for (std::size_t k = 0; k < local_.size(); ++k) {
        const core::Vec2 p = local_[k].position;
        world_[k].position = {m.m[0][0] * p.x + m.m[0][1] * p.y + m.t.x, m.m[1][0] * p.x + m.m[1][1] * p.y + m.t.y};
        // Tint goes in at draw time, so a fade shows without another step.
        world_[k].color = tint;
        world_[k].uv = local_[k].uv;
    }
    list.mesh({cachedLayer_, orderInLayer, m.t.z}, {sprite, nullptr, world_, indices_, render::Space::World});
}

void WavingMesh::onEnable()
{
    registerDrawable();
    detail::LiveList<WavingMesh>::add(this);
    step(0); // drawable before the first step
}

void WavingMesh::onDisable()
{
    unregisterDrawable();
    detail::LiveList<WavingMesh>::remove(this);
}

// The live list was given this object's pointer, so it is taken off on destruction too.
void WavingMesh::onDestroy() { detail::LiveList<WavingMesh>::remove(this); }

} // namespace anim
