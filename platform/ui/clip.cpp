/*
 * Clips a triangle list against a convex polygon, one triangle at a time, and splits what remains
 * into triangles again.
 */
#include "platform/ui/clip.h"

namespace ui::detail {
namespace {

render::Vertex mix(const render::Vertex& a, const render::Vertex& b, float t)
{
    auto lerp2 = [t](core::Vec2 p, core::Vec2 q) { return p + (q - p) * t; };
    core::Color c{core::lerp(a.color.r, b.color.r, t), core::lerp(a.color.g, b.color.g, t),
                  core::lerp(a.color.b, b.color.b, t), core::lerp(a.color.a, b.color.a, t)};
    return {lerp2(a.position, b.position), c, lerp2(a.uv, b.uv)};
}

float cross(core::Vec2 a, core::Vec2 b, core::Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

} // namespace

void clipTriangles(std::vector<render::Vertex>& triangles, std::span<const core::Vec2> polygon)
{
    // Fewer than three corners enclose nothing, and the triangles are left uncut.
    if (polygon.size() < 3)
        return;
    float area = 0;
    // Sums twice the signed area, of which only the sign, the winding, is used.
    for (std::size_t i = 0; i < polygon.size(); ++i)
        area += cross({}, polygon[i], polygon[(i + 1) % polygon.size()]);
    const float sign = area < 0 ? -1.0f : 1.0f; // inside is to the left of each edge when counter-clockwise

    std::vector<render::Vertex> out;
    std::vector<render::Vertex> poly, next;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        poly.assign(triangles.begin() + static_cast<long>(t), triangles.begin() + static_cast<long>(t) + 3);
        // Sutherland-Hodgman: one clip edge at a time.
        for (std::size_t e = 0; e < polygon.size() && !poly.empty(); ++e) {
            core::Vec2 a = polygon[e], b = polygon[(e + 1) % polygon.size()];
            next.clear();
            for (std::size_t i = 0; i < poly.size(); ++i) {
                const render::Vertex& p = poly[i];
                const render::Vertex& q = poly[(i + 1) % poly.size()];
                // Both are distances from the edge line times the edge's length, positive inside;
                // the length cancels in the ratio below. With dp = 1 and dq = -3 the cut lies at 1
                // / 4 of the way from p to q.
                float dp = sign * cross(a, b, p.position), dq = sign * cross(a, b, q.position);
                if (dp >= 0)
                    next.push_back(p);
                // The two ends lie on different sides here, so dp - dq cannot be zero.
                if ((dp >= 0) != (dq >= 0))
                    next.push_back(mix(p, q, dp / (dp - dq)));
            }
            poly.swap(next);
        }
        // A triangle cut by a convex polygon stays convex, so a fan from its first vertex covers
        // it: five corners give three triangles, fewer than three give none.
        for (std::size_t i = 1; i + 1 < poly.size(); ++i)
            out.insert(out.end(), {poly[0], poly[i], poly[i + 1]});
    }
    triangles.swap(out);
}

} // namespace ui::detail
