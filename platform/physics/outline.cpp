#include "platform/physics/outline.h"

#include <unordered_map>

namespace physics {
namespace {

// Boundary edges run along pixel sides with the opaque pixel on their
// right-hand side (y down), so an outer outline has a positive signed area in
// pixel coordinates and a hole a negative one.
struct Edge {
    int x0, y0, x1, y1;
    bool used = false;
};

long long key(int x, int y, int width) { return static_cast<long long>(y) * (width + 1) + x; }

} // namespace

std::vector<Polygon> traceAlphaOutlines(std::span<const std::uint8_t> rgba, int width, int height,
                                        std::uint8_t alphaThreshold)
{
    std::vector<Polygon> outlines;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return outlines;
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] >= alphaThreshold;
    };

    std::vector<Edge> edges;
    std::unordered_multimap<long long, std::size_t> byStart;
    auto add = [&](int x0, int y0, int x1, int y1) {
        byStart.emplace(key(x0, y0, width), edges.size());
        edges.push_back({x0, y0, x1, y1});
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!solid(x, y))
                continue;
            if (!solid(x, y - 1))
                add(x, y, x + 1, y); // top side, walking right
            if (!solid(x + 1, y))
                add(x + 1, y, x + 1, y + 1); // right side, walking down
            if (!solid(x, y + 1))
                add(x + 1, y + 1, x, y + 1); // bottom side, walking left
            if (!solid(x - 1, y))
                add(x, y + 1, x, y); // left side, walking up
        }

    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used)
            continue;
        Polygon ring;
        std::size_t e = first;
        while (!edges[e].used) {
            Edge& cur = edges[e];
            cur.used = true;
            ring.push_back({static_cast<float>(cur.x0), static_cast<float>(cur.y0)});
            // At a corner shared by two areas there are two ways on: take the right
            // turn (relative to the direction of travel, y down), which keeps
            // diagonal neighbours apart.
            int dx = cur.x1 - cur.x0, dy = cur.y1 - cur.y0;
            std::size_t next = e, straight = e, left = e;
            bool haveRight = false, haveStraight = false, haveLeft = false;
            auto range = byStart.equal_range(key(cur.x1, cur.y1, width));
            for (auto it = range.first; it != range.second; ++it) {
                const Edge& cand = edges[it->second];
                if (cand.used && it->second != first)
                    continue;
                int cx = cand.x1 - cand.x0, cy = cand.y1 - cand.y0;
                int turn = dx * cy - dy * cx; // > 0: right turn on a y-down grid
                if (turn > 0) {
                    next = it->second;
                    haveRight = true;
                } else if (turn == 0 && cx == dx && cy == dy) {
                    straight = it->second;
                    haveStraight = true;
                } else if (turn < 0) {
                    left = it->second;
                    haveLeft = true;
                }
            }
            if (!haveRight)
                next = haveStraight ? straight : left;
            if (!haveRight && !haveStraight && !haveLeft)
                break;
            e = next;
        }
        // Outer outlines run clockwise on the y-down grid (positive area there);
        // holes the other way.
        if (ring.size() >= 4 && signedArea(ring) > 0)
            outlines.push_back(std::move(ring));
    }
    return outlines;
}

} // namespace physics
