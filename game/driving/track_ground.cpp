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

namespace {

// Douglas-Peucker on an open line: keeps the ends and every point farther than `tolerance` from the chord
// of the points kept around it.
void simplify(const std::vector<core::Vec2>& line, std::size_t from, std::size_t to, float tolerance,
              std::vector<bool>& keep)
{
    if (to <= from + 1)
        return;
    const core::Vec2 a = line[from], b = line[to];
    const core::Vec2 d = b - a;
    const float length = d.length();
    float farthest = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
        const core::Vec2 p = line[i] - a;
        const float off = length > 0 ? std::abs(d.x * p.y - d.y * p.x) / length : p.length();
        if (off > farthest) {
            farthest = off;
            at = i;
        }
    }
    if (farthest <= tolerance)
        return;
    keep[at] = true;
    simplify(line, from, at, tolerance, keep);
    simplify(line, at, to, tolerance, keep);
}

} // namespace

std::vector<core::Vec2> TrackGround::solidOutline(const std::vector<core::Vec2>& surface, float depth)
{
    if (surface.size() < 2)
        return {};
    // The collider needs far fewer corners than the picture: splitting the outline into convex pieces
    // grows quickly with its corners, and it is done when the level starts.
    std::vector<bool> keep(surface.size(), false);
    keep.front() = keep.back() = true;
    simplify(surface, 0, surface.size() - 1, kColliderTolerance, keep);
    std::vector<core::Vec2> outline;
    for (std::size_t i = 0; i < surface.size(); ++i)
        if (keep[i])
            outline.push_back(surface[i]);
    float bottom = surface.front().y;
    for (auto p : surface)
        bottom = std::min(bottom, p.y);
    bottom -= depth;
    // A bottom corner under each surface corner keeps the convex pieces short and upright rather than
    // slivers reaching across the whole track.
    for (std::size_t i = outline.size(); i-- > 0;)
        outline.push_back({outline[i].x, bottom});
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
                    // Top-left, bottom-left, bottom-right, then top-left, bottom-right, top-right: the order the
                    // renderer uses for its own quads, which SDL 2.26's software renderer draws (and blits) correctly.
                    for (int k : {0, 3, 2, 0, 2, 1})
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
