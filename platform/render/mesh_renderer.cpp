/*
 * Turns the object's local triangles into world-space vertices and adds them to the draw list as
 * one mesh.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/object.h"
#include "platform/render/sorting_layers.h"

namespace render {

void MeshRenderer::describe(reflect::Type<MeshRenderer>& t)
{
    t.field("sprite", &MeshRenderer::sprite)
        .field("color", &MeshRenderer::color)
        .field("sortingLayer", &MeshRenderer::sortingLayer)
        .field("orderInLayer", &MeshRenderer::orderInLayer);
}

void MeshRenderer::draw(DrawList& list)
{
    if (vertices.empty() || color.a <= 0)
        return;
    // The name is resolved to an index on the first draw and again only when sortingLayer has
    // changed since.
    if (cachedLayer_ < 0 || cachedLayerName_ != sortingLayer) {
        cachedLayerName_ = sortingLayer;
        cachedLayer_ = sortingLayerIndex(sortingLayer);
    }
    const core::Affine& m = transform().localToWorld();
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // Only x and y are mapped: with the object at (1, 0, 0), unrotated and unscaled, vertex
        // (-1, -1) lands at (0, -1).
        scratch_[i].position = {m.m[0][0] * v.position.x + m.m[0][1] * v.position.y + m.t.x,
                                m.m[1][0] * v.position.x + m.m[1][1] * v.position.y + m.t.y};
        scratch_[i].color = {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a};
        scratch_[i].uv = v.uv;
    }
    // The whole mesh sorts by the object's own z.
    list.mesh({cachedLayer_, orderInLayer, m.t.z}, {sprite, nullptr, scratch_, indices, Space::World});
}

} // namespace render
