#include "game/driving/track_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void TrackGround::describe(reflect::Type<TrackGround>& t)
{
    t.field("points", &TrackGround::points)
        .field("shape", &TrackGround::shape)
        .field("depth", &TrackGround::depth)
        .field("solid", &TrackGround::solid)
        .field("groundSprite", &TrackGround::groundSprite)
        .field("edgeSprite", &TrackGround::edgeSprite)
        .field("orderInLayer", &TrackGround::orderInLayer)
        .field("chunkWidth", &TrackGround::chunkWidth);
}

const std::vector<core::Vec2>& TrackGround::surface() const
{
    if (points.empty() && shape && shape.get() != this)
        return shape->points;
    return points;
}

float TrackGround::heightAt(float x) const
{
    const auto& s = surface();
    if (s.empty())
        return 0;
    if (x <= s.front().x)
        return s.front().y;
    auto it = std::lower_bound(s.begin(), s.end(), x, [](core::Vec2 p, float v) { return p.x < v; });
    if (it == s.end())
        return s.back().y;
    const core::Vec2 b = *it, a = *(it - 1);
    return b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

std::vector<core::Vec2> TrackGround::solidOutline(const std::vector<core::Vec2>& surface, float depth)
{
    std::vector<core::Vec2> outline(surface.begin(), surface.end());
    if (surface.size() < 2)
        return {};
    float bottom = surface.front().y;
    for (auto p : surface)
        bottom = std::min(bottom, p.y);
    bottom -= depth;
    // A bottom corner under each surface point keeps the convex pieces short and upright rather than
    // slivers reaching across the whole track.
    for (auto it = surface.rbegin(); it != surface.rend(); ++it)
        outline.push_back({it->x, bottom});
    return outline;
}

void TrackGround::awake()
{
    const auto& s = surface();
    if (solid && s.size() >= 2) {
        auto* collider = object().addComponent<physics::PolygonCollider2D>();
        collider->setFriction(1);
        collider->setPoints(solidOutline(s, depth));
    }
    if (groundSprite || edgeSprite)
        buildChunks();
}

void TrackGround::buildChunks()
{
    const auto& s = surface();
    if (s.size() < 2)
        return;
    // Tile position of a point; nudged so a point on a tile boundary starts the tile rather than ending one.
    auto u = [](float x) {
        float f = x / kTile + 1e-4f;
        return std::max(0.0f, f - std::floor(f) - 1e-4f);
    };
    std::size_t first = 0;
    while (first + 1 < s.size()) {
        const float chunkEnd = s[first].x + chunkWidth;
        std::size_t last = first + 1;
        while (last + 1 < s.size() && s[last].x < chunkEnd)
            ++last;
        core::Object& holder = object().world().createObject("Chunk", &object());
        Chunk chunk{s[first].x, s[last].x, {}, {}};
        auto makeMesh = [&](const render::SpriteRef& sprite, int order, bool edge) {
            core::Object& o = object().world().createObject(edge ? "Edge" : "Fill", &holder);
            auto* mesh = o.addComponent<render::MeshRenderer>();
            mesh->sprite = sprite;
            mesh->orderInLayer = order;
            const int rows = edge ? 1 : std::max(1, static_cast<int>(std::ceil(depth / kTile)));
            for (std::size_t i = first; i < last; ++i) {
                const core::Vec2 a = s[i], b = s[i + 1];
                float u0 = u(a.x);
                float u1 = std::min(1.0f, u0 + (b.x - a.x) / kTile); // the renderer takes uv only within 0..1
                for (int r = 0; r < rows; ++r) {
                    // Fill rows hang from the surface; the edge sits on it, slightly above.
                    float top = edge ? kEdgeHeight * 0.25f : -kTile * r;
                    float bottom = edge ? -kEdgeHeight * 0.75f : -kTile * (r + 1);
                    int base = static_cast<int>(mesh->vertices.size());
                    mesh->vertices.push_back({{a.x, a.y + top}, core::Color::white(), {u0, 0}});
                    mesh->vertices.push_back({{b.x, b.y + top}, core::Color::white(), {u1, 0}});
                    mesh->vertices.push_back({{b.x, b.y + bottom}, core::Color::white(), {u1, 1}});
                    mesh->vertices.push_back({{a.x, a.y + bottom}, core::Color::white(), {u0, 1}});
                    for (int k : {3, 2, 1, 3, 1, 0}) // counter-clockwise, as the renderer expects
                        mesh->indices.push_back(base + k);
                }
            }
            return mesh;
        };
        if (groundSprite)
            chunk.fill = makeMesh(groundSprite, orderInLayer, false);
        if (edgeSprite)
            chunk.edge = makeMesh(edgeSprite, orderInLayer + 1, true);
        chunks_.push_back(chunk);
        first = last;
    }
}

void TrackGround::lateUpdate()
{
    render::Camera* camera = render::Camera::main();
    if (!camera || chunks_.empty())
        return;
    // Only the chunks in (or next to) the view go to the draw list.
    const float cx = camera->transform().position().x - transform().position().x;
    const float half = camera->viewWidth() * 0.5f + 1;
    for (auto& c : chunks_) {
        const bool near = c.maxX >= cx - half && c.minX <= cx + half;
        for (auto* mesh : {c.fill.get(), c.edge.get()})
            if (mesh && mesh->enabled() != near)
                mesh->setEnabled(near);
    }
}

} // namespace game
