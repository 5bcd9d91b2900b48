/*
 * Turns sprites, textures and meshes into the items of a frame and keeps the registry that asks
 * drawables for them. collectDrawables() calls draw() on the registered objects, which add to a
 * DrawList through quad() and mesh(); sort() then puts the result in drawing order. An Item holds
 * only its key and an index into the quad or mesh array, so sorting moves Items while the payload
 * stays put and the indices stay valid.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace render {

Quad Quad::centered(SpriteRef sprite, core::Vec2 position, core::Vec2 size, float angleDegrees)
{
    Quad q;
    // Without a sprite the pivot is the middle, which the texture overload below relies on.
    core::Vec2 pivot = sprite ? sprite->pivot() : core::Vec2{0.5f, 0.5f};
    // Puts the pivot at the local origin: size {4, 2} with pivot {0.5, 0} spans {-2, 0} to {2, 2},
    // so the rotation turns about the pivot.
    core::Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    core::Vec2 max = min + size;
    const float c = std::cos(angleDegrees * core::kDegToRad), s = std::sin(angleDegrees * core::kDegToRad);
    const core::Vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {position.x + c * local[i].x - s * local[i].y, position.y + s * local[i].x + c * local[i].y};
    q.sprite = std::move(sprite);
    return q;
}

Quad Quad::centered(TextureRef texture, core::Vec2 center, core::Vec2 size, float angleDegrees, Space space)
{
    // With y down the same rotation would look clockwise, so the angle is negated; the swap below
    // then restores the bottom-left-first corner order.
    Quad q = centered(SpriteRef(), center, size, space == Space::Screen ? -angleDegrees : angleDegrees);
    if (space == Space::Screen) // y down: the picture's top is the smaller y
        std::swap(q.corners[0], q.corners[3]), std::swap(q.corners[1], q.corners[2]);
    q.texture = std::move(texture);
    q.space = space;
    return q;
}

Quad Quad::placed(SpriteRef sprite, const core::Affine& m)
{
    Quad q;
    if (!sprite)
        return q;
    Bounds b = sprite->bounds();
    const core::Vec2 local[4] = {{b.min.x, b.min.y}, {b.max.x, b.min.y}, {b.max.x, b.max.y}, {b.min.x, b.max.y}};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = {m.m[0][0] * local[i].x + m.m[0][1] * local[i].y + m.t.x,
                        m.m[1][0] * local[i].x + m.m[1][1] * local[i].y + m.t.y};
    q.sprite = std::move(sprite);
    return q;
}

void DrawList::quad(const SortKey& key, const Quad& quad)
{
    // Both numbers are read before the push_backs, so they name the slots about to be filled.
    items_.push_back(
        {key, static_cast<std::uint32_t>(items_.size()), false, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(quad);
}

void DrawList::mesh(const SortKey& key, const MeshDraw& mesh)
{
    // The bounds below start from the first vertex, so there must be one.
    if (mesh.vertices.empty())
        return;
    // Offsets are taken before the arrays grow: after a first mesh of 3 vertices, the next gets
    // firstVertex 3. Its indices are stored as given, counted from its own first vertex.
    MeshItem m{mesh.sprite,
               mesh.texture,
               static_cast<std::uint32_t>(vertices_.size()),
               static_cast<std::uint32_t>(mesh.vertices.size()),
               static_cast<std::uint32_t>(indices_.size()),
               static_cast<std::uint32_t>(mesh.indices.size()),
               mesh.space,
               mesh.vertices[0].position,
               mesh.vertices[0].position};
    for (const Vertex& v : mesh.vertices) {
        m.min = {std::min(m.min.x, v.position.x), std::min(m.min.y, v.position.y)};
        m.max = {std::max(m.max.x, v.position.x), std::max(m.max.y, v.position.y)};
    }
    vertices_.insert(vertices_.end(), mesh.vertices.begin(), mesh.vertices.end());
    indices_.insert(indices_.end(), mesh.indices.begin(), mesh.indices.end());
    items_.push_back(
        {key, static_cast<std::uint32_t>(items_.size()), true, static_cast<std::uint32_t>(meshes_.size())});
    meshes_.push_back(std::move(m));
}

void DrawList::clear()
{
    items_.clear();
    quads_.clear();
    meshes_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::sort()
{
    // std::sort alone is not stable; the unique sequence number breaks ties.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.key.layer != b.key.layer)
            return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order)
            return a.key.order < b.key.order;
        if (a.key.depth != b.key.depth)
            return a.key.depth > b.key.depth; // farther first
        return a.sequence < b.sequence;
    });
}

// The registry keeps registration order: removal leaves a hole that the next collection closes.
namespace {
std::vector<Drawable*> g_drawables;
std::size_t g_holes = 0;
} // namespace

Drawable::~Drawable() { unregisterDrawable(); }

void Drawable::registerDrawable()
{
    if (slot_ >= 0)
        return;
    slot_ = static_cast<int>(g_drawables.size());
    g_drawables.push_back(this);
}

void Drawable::unregisterDrawable()
{
    if (slot_ < 0)
        return;
    // Erasing would shift later entries and make their slot_ wrong, and could upset a collection
    // in progress.
    g_drawables[static_cast<std::size_t>(slot_)] = nullptr;
    ++g_holes;
    slot_ = -1;
}

void collectDrawables(DrawList& list)
{
    // Goes by index and rereads the size because draw() may register drawables, which can
    // reallocate the vector; those are asked in this same pass.
    for (std::size_t i = 0; i < g_drawables.size(); ++i)
        if (Drawable* d = g_drawables[i])
            d->draw(list);
    if (g_holes == 0)
        return;
    // Closes holes in place: {A, null, C} becomes {A, C}, and C's slot_ goes from 2 to 1 along
    // with its pointer.
    std::size_t kept = 0;
    for (Drawable* d : g_drawables)
        if (d) {
            d->slot_ = static_cast<int>(kept);
            g_drawables[kept++] = d;
        }
    g_drawables.resize(kept);
    g_holes = 0;
}

std::size_t drawableCount() { return g_drawables.size() - g_holes; }

} // namespace render
