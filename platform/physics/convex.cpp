/*
 * Cuts a polygon of either winding into convex pieces and, separately, thins outlines; both rest
 * on cross() as the measure of turn and flatness. convexPieces() first runs cleaned(), so the
 * later steps can rely on counter-clockwise corners, then clips ears and merges the triangles.
 * Those two stages work on indices into the cleaned corners, which lets shared edges be matched by
 * number instead of by comparing floats. simplifyOutline() marks survivors in one keep list during
 * its recursion and copies them out in their original order.
 */
#include "platform/physics/convex.h"

#include <algorithm>
#include <cmath>

namespace physics {
namespace {

using core::Vec2;

// Twice the signed area of triangle o-a-b: positive for a left turn, zero when the three are in
// line. For (0,0), (1,0), (0,1) it is 1. Being an area, it grows with the square of the outline's
// size, so a tolerance compared with it must do the same.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Tolerance for "collinear" relative to the outline's size, so the same code
// works in pixels and units.
float scaleOf(const Polygon& p)
{
    // Reads p[0], so the polygon must not be empty; the callers here check its size first.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (Vec2 v : p) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return std::max(maxX - minX, maxY - minY);
}

// Drops repeated and collinear corners; returns counter-clockwise corners.
Polygon cleaned(const Polygon& in, float eps)
{
    Polygon p;
    for (Vec2 v : in)
        if (p.empty() || distance(p.back(), v) > eps)
            p.push_back(v);
    // An outline may close by repeating its first corner, which the loop above misses because it
    // compares only consecutive corners.
    while (p.size() > 1 && distance(p.front(), p.back()) <= eps)
        p.pop_back();
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            float len = std::max(distance(a, b), distance(b, c));
            // Dividing cross() by the longer edge gives a height, so this compares a distance with
            // eps. After an erase the next corner slides into slot i and is passed over; the
            // repeat pass picks it up.
            if (std::fabs(cross(a, b, c)) <= eps * len) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
    if (p.size() >= 3 && signedArea(p) < 0)
        std::reverse(p.begin(), p.end());
    return p;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps)
{
    // Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner that
    // merely touches a candidate ear still blocks it.
    return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

bool convexIndices(const std::vector<int>& poly, const Polygon& v, float eps)
{
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
        if (cross(v[poly[i]], v[poly[(i + 1) % n]], v[poly[(i + 2) % n]]) < -eps)
            return false;
    return true;
}

void douglasPeucker(const Polygon& p, std::size_t first, std::size_t last, float tolerance, std::vector<bool>& keep)
{
    const std::size_t n = p.size();
    // last may equal n, which wraps to corner 0 and closes the ring.
    Vec2 a = p[first % n], b = p[last % n];
    float len = distance(a, b);
    float best = -1;
    std::size_t bestIndex = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        Vec2 q = p[i % n];
        // If both ends coincide there is no line to measure from, so the distance to that point is
        // used.
        float d = len > 0 ? std::fabs(cross(a, b, q)) / len : distance(a, q);
        if (d > best) {
            best = d;
            bestIndex = i;
        }
    }
    // With no corner in between, best is still -1, which ends the recursion for any tolerance of
    // zero or more.
    if (best > tolerance) {
        keep[bestIndex % n] = true;
        douglasPeucker(p, first, bestIndex, tolerance, keep);
        douglasPeucker(p, bestIndex, last, tolerance, keep);
    }
}

} // namespace

float signedArea(const Polygon& p)
{
    double area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        // Summed in double because far from the origin the products are large and nearly cancel.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(area * 0.5);
}

bool isConvex(const Polygon& p)
{
    if (p.size() < 3 || signedArea(p) <= 0)
        return false;
    // Scaled as an area: an outline 10 across gets 1e-6 * 100 = 1e-4.
    float eps = 1e-6f * scaleOf(p) * scaleOf(p);
    for (std::size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -eps)
            return false;
    return true;
}

Polygon simplifyOutline(const Polygon& outline, float tolerance)
{
    const std::size_t n = outline.size();
    if (n <= 3)
        return outline;
    // Split the ring at the corner farthest from corner 0, then simplify both
    // halves.
    std::size_t far = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (distance(outline[i], outline[0]) > distance(outline[far], outline[0]))
            far = i;
    std::vector<bool> keep(n, false);
    keep[0] = keep[far] = true;
    douglasPeucker(outline, 0, far, tolerance, keep);
    douglasPeucker(outline, far, n, tolerance, keep);
    Polygon out;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i])
            out.push_back(outline[i]);
    // Fewer than three survivors enclose nothing, so the outline is returned unsimplified.
    return out.size() >= 3 ? out : outline;
}

std::vector<Polygon> convexPieces(const Polygon& outline, int maxVertices)
{
    if (outline.size() < 3)
        return {};
    const float size = scaleOf(outline);
    const Polygon v = cleaned(outline, 1e-6f * size);
    // The signed area also rejects a symmetric bow tie, whose two lobes cancel to zero.
    if (v.size() < 3 || signedArea(v) <= 1e-9f * size * size)
        return {};
    const float eps = 1e-7f * size * size;

    // Ear clipping into triangles of corner indices.
    std::vector<std::vector<int>> pieces;
    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        ring[i] = static_cast<int>(i);
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t n = ring.size();
        // Stops at the first ear, since the erase makes n and the positions stale; the outer loop
        // then starts again on the shorter ring.
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross(v[a], v[b], v[c]) <= eps)
                continue; // reflex or flat corner: not an ear
            bool empty = true;
            for (int k : ring) {
                // Compared by position as well as by index, so an outline that touches itself at a
                // corner doesn't block its own ears.
                if (k == a || k == b || k == c || v[k] == v[a] || v[k] == v[b] || v[k] == v[c])
                    continue;
                if (insideTriangle(v[k], v[a], v[b], v[c], eps)) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                pieces.push_back({a, b, c});
                ring.erase(ring.begin() + static_cast<long>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            // A flat corner left by earlier clips can be dropped; anything else means
            // the outline crosses itself.
            bool dropped = false;
            for (std::size_t i = 0; i < n && !dropped; ++i) {
                int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
                if (std::fabs(cross(v[a], v[b], v[c])) <= eps) {
                    ring.erase(ring.begin() + static_cast<long>(i));
                    dropped = true;
                }
            }
            if (!dropped)
                return {};
        }
    }
    // The last three corners may be in line after the clips, and a flat piece would have no area.
    if (cross(v[ring[0]], v[ring[1]], v[ring[2]]) > eps)
        pieces.push_back(ring);

    // Hertel-Mehlhorn: remove a diagonal whenever the two pieces it separates
    // form a convex piece.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t p = 0; p < pieces.size() && !merged; ++p) {
            for (std::size_t q = p + 1; q < pieces.size() && !merged; ++q) {
                auto& A = pieces[p];
                auto& B = pieces[q];
                // The two shared corners count once: two triangles give 3 + 3 - 2 = 4.
                if (static_cast<int>(A.size() + B.size()) - 2 > maxVertices)
                    continue;
                for (std::size_t i = 0; i < A.size() && !merged; ++i) {
                    int from = A[i], to = A[(i + 1) % A.size()];
                    auto it = std::find(B.begin(), B.end(), to);
                    // Both pieces run counter-clockwise, so a shared edge appears in opposite
                    // directions: from-to in A, to-from in B.
                    if (it == B.end() || B[(static_cast<std::size_t>(it - B.begin()) + 1) % B.size()] != from)
                        continue;
                    // A walked from `to` round to `from`, then B's corners strictly
                    // between `from` and `to`.
                    std::vector<int> joined;
                    // With A = {0,1,2} and B = {0,2,3} the shared edge goes from 2 to 0: A gives
                    // 0, 1, 2, then B adds 3.
                    for (std::size_t k = 0; k < A.size(); ++k)
                        joined.push_back(A[(i + 1 + k) % A.size()]);
                    std::size_t j = static_cast<std::size_t>(it - B.begin());
                    for (std::size_t k = 2; k < B.size(); ++k)
                        joined.push_back(B[(j + k) % B.size()]);
                    if (convexIndices(joined, v, eps)) {
                        A = std::move(joined);
                        // The erase leaves B dangling, so merged must end all three loops before
                        // it is used again. The search then restarts from the first pair, with one
                        // piece fewer.
                        pieces.erase(pieces.begin() + static_cast<long>(q));
                        merged = true;
                    }
                }
            }
        }
    }

    std::vector<Polygon> out;
    for (const auto& piece : pieces) {
        Polygon poly;
        for (int k : piece)
            poly.push_back(v[k]);
        out.push_back(std::move(poly));
    }
    return out;
}

} // namespace physics
