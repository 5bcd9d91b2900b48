#include "platform/physics/demo/ground.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace physics::demo {
namespace {

constexpr float kOverlap = 0.015f; // world units (1.5 pixels at 100 per unit)

// The surface cut at every tile boundary, so each piece lies within one tile across.
std::vector<core::Vec2> cutAtTiles(const std::vector<core::Vec2>& line, float tile)
{
    std::vector<core::Vec2> out;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const core::Vec2 a = line[i], b = line[i + 1];
        out.push_back(a);
        if (b.x <= a.x)
            continue;
        for (float x = (std::floor(a.x / tile) + 1) * tile; x < b.x - 1e-4f; x += tile)
            if (x > a.x + 1e-4f)
                out.push_back({x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)});
    }
    out.push_back(line.back());
    return out;
}

// Adds a quad a-b-c-d (top-left, top-right, bottom-right, bottom-left) with its texture coordinates.
void quad(render::MeshRenderer& m, core::Vec2 tl, core::Vec2 tr, core::Vec2 br, core::Vec2 bl, float u0, float u1,
          float v0, float v1)
{
    const int first = static_cast<int>(m.vertices.size());
    const core::Color white = core::Color::white();
    m.vertices.push_back({tl, white, {u0, v0}});
    m.vertices.push_back({tr, white, {u1, v0}});
    m.vertices.push_back({br, white, {u1, v1}});
    m.vertices.push_back({bl, white, {u0, v1}});
    for (int i : {0, 3, 2, 0, 2, 1})
        m.indices.push_back(first + i);
}

render::MeshRenderer& meshChild(core::Object& parent, const std::string& name)
{
    core::Object& o = parent.world().createObject(name, &parent);
    return *o.addComponent<render::MeshRenderer>();
}

} // namespace

void DemoGround::describe(reflect::Type<DemoGround>& t)
{
    t.field("surface", &DemoGround::surface)
        .field("colliderBottom", &DemoGround::colliderBottom)
        .field("depth", &DemoGround::depth)
        .field("tileSize", &DemoGround::tileSize)
        .field("edgeHeight", &DemoGround::edgeHeight)
        .field("edgeRise", &DemoGround::edgeRise)
        .field("fill", &DemoGround::fill)
        .field("edge", &DemoGround::edge)
        .field("sortingLayer", &DemoGround::sortingLayer)
        .field("orderInLayer", &DemoGround::orderInLayer);
}

float DemoGround::heightAt(float x) const
{
    if (surface.empty())
        return 0;
    if (x <= surface.front().x)
        return surface.front().y;
    for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
        const core::Vec2 a = surface[i], b = surface[i + 1];
        if (x <= b.x)
            return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
    }
    return surface.back().y;
}

void DemoGround::awake()
{
    if (surface.size() < 2 || tileSize <= 0) {
        core::log(object().path(), ": DemoGround needs a surface of two points or more and a tile size");
        return;
    }
    if (auto* collider = object().getComponent<PolygonCollider2D>()) {
        // Counter-clockwise: along the bottom left to right, then back along the surface.
        Polygon shape{{surface.front().x, colliderBottom}, {surface.back().x, colliderBottom}};
        shape.insert(shape.end(), surface.rbegin(), surface.rend());
        collider->setPoints(std::move(shape));
    }

    // One mesh per tile column: the renderer rasterises a vector sprite at the size its mesh covers on
    // screen, so a mesh as wide as the whole track would ask for a picture thousands of pixels wide.
    const std::vector<core::Vec2> line = cutAtTiles(surface, tileSize);
    const int bands = std::max(1, static_cast<int>(std::ceil(depth / tileSize)));
    render::MeshRenderer* fillMesh = nullptr;
    render::MeshRenderer* edgeMesh = nullptr;
    int column = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const core::Vec2 a = line[i], b = line[i + 1];
        if (b.x <= a.x)
            continue;
        const int tile = static_cast<int>(std::floor((a.x + 1e-4f) / tileSize));
        if (!fillMesh || tile != column) {
            column = tile;
            const std::string suffix = std::to_string(tile);
            fillMesh = &meshChild(object(), ("Fill" + suffix).c_str());
            fillMesh->sprite = fill;
            fillMesh->sortingLayer = sortingLayer;
            fillMesh->orderInLayer = orderInLayer;
            edgeMesh = &meshChild(object(), ("Edge" + suffix).c_str());
            edgeMesh->sprite = edge;
            edgeMesh->sortingLayer = sortingLayer;
            edgeMesh->orderInLayer = orderInLayer + 1;
        }
        const float tileStart = static_cast<float>(tile) * tileSize;
        // SDL refuses a whole geometry batch over one texture coordinate outside 0..1, so rounding must not
        // push a tile's right edge to 1.0000001.
        const float u0 = std::clamp((a.x - tileStart) / tileSize, 0.0f, 1.0f);
        const float u1 = std::clamp((b.x - tileStart) / tileSize, 0.0f, 1.0f);
        // Neighbouring columns are separate draws: overlap them a hair so no seam of sky shows between.
        const core::Vec2 a0{a.x - kOverlap, a.y}, b0{b.x + kOverlap, b.y};
        // Fill bands follow the surface down, one tile high each, so the picture is never stretched.
        for (int k = 0; k < bands; ++k) {
            const float top = static_cast<float>(k) * tileSize;
            const float bottom = std::min(depth, static_cast<float>(k + 1) * tileSize);
            quad(*fillMesh, {a0.x, a0.y - top}, {b0.x, b0.y - top}, {b0.x, b0.y - bottom}, {a0.x, a0.y - bottom}, u0,
                 u1, 0, std::min(1.0f, (bottom - top) / tileSize));
        }
        const float up = edgeRise, down = edgeRise - edgeHeight;
        quad(*edgeMesh, {a0.x, a0.y + up}, {b0.x, b0.y + up}, {b0.x, b0.y + down}, {a0.x, a0.y + down}, u0, u1, 0, 1);
    }
}

} // namespace physics::demo
