/*
 * Turns a fill amount into triangles over a box. The amount is clamped first, then empty and full
 * results leave early, so only partial fills reach the code for each method. Positions are
 * computed from uv, which keeps the two in step at each vertex.
 */
#include "platform/ui/fill.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

void addQuad(std::vector<FillVertex>& out, const Box& box, core::Vec2 uvMin, core::Vec2 uvMax)
{
    auto at = [&box](core::Vec2 uv) { return FillVertex{{box.x + uv.x * box.width, box.y + uv.y * box.height}, uv}; };
    FillVertex a = at(uvMin), b = at({uvMax.x, uvMin.y}), c = at(uvMax), d = at({uvMin.x, uvMax.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre of the unit square at `radians` leaves it, in uv (0..1).
core::Vec2 edgePoint(float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    // The ray leaves through whichever side it meets first, hence the smaller distance. At 45
    // degrees both are 0.5 / 0.707 = 0.707, which lands on the corner (1, 1). A component near
    // zero never meets its side, so 1e9 drops it from the choice without a division by zero.
    float t =
        std::min(std::abs(c) > 1e-6f ? 0.5f / std::abs(c) : 1e9f, std::abs(s) > 1e-6f ? 0.5f / std::abs(s) : 1e9f);
    return {0.5f + c * t, 0.5f + s * t};
}

void addRadial(std::vector<FillVertex>& out, const Box& box, float amount, FillOrigin origin, bool clockwise)
{
    static constexpr float kStart[4] = {-90, 0, 90, 180}; // bottom, right, top, left; degrees, y up
    float start = kStart[std::clamp(origin, 0, 3)] * core::kDegToRad;
    float sweep = amount * 2 * core::kPi;
    float dir = clockwise ? -1.0f : 1.0f;

    // Boundary points: the start, each corner passed on the way, the end.
    std::vector<float> offsets{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Angle from the start to the corner along the sweep, in 0..2 pi; adding two turns keeps
        // fmod's argument positive. Bottom, clockwise, corner 225: (225 + 90) * -1 + 720 = 405, so
        // 45 degrees.
        float rel = std::fmod((corner * core::kDegToRad - start) * dir + 4 * core::kPi, 2 * core::kPi);
        // A corner at the very start or end would only add a triangle without area.
        if (rel > 1e-6f && rel < sweep - 1e-6f)
            offsets.push_back(rel);
    }
    // The loop goes counter-clockwise, so a clockwise sweep finds its corners out of order.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    auto vertex = [&box](core::Vec2 uv) {
        return FillVertex{{box.x + uv.x * box.width, box.y + uv.y * box.height}, uv};
    };
    FillVertex centre = vertex({0.5f, 0.5f});
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        FillVertex a = vertex(edgePoint(start + dir * offsets[i]));
        FillVertex b = vertex(edgePoint(start + dir * offsets[i + 1]));
        out.insert(out.end(), {centre, a, b});
    }
}

} // namespace

std::vector<FillVertex> fillTriangles(const Box& box, FillMethod method, float amount, FillOrigin origin,
                                      bool clockwise)
{
    std::vector<FillVertex> out;
    amount = method == FillMethod::None ? 1.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0)
        return out;
    if (amount >= 1) {
        addQuad(out, box, {0, 0}, {1, 1});
        return out;
    }
    switch (method) {
    case FillMethod::Horizontal:
        if (origin == 1)
            addQuad(out, box, {1 - amount, 0}, {1, 1});
        else
            addQuad(out, box, {0, 0}, {amount, 1});
        break;
    case FillMethod::Vertical:
        if (origin == 1)
            addQuad(out, box, {0, 1 - amount}, {1, 1});
        else
            addQuad(out, box, {0, 0}, {1, amount});
        break;
    case FillMethod::Radial360: addRadial(out, box, amount, origin, clockwise); break;
    case FillMethod::None: break;
    }
    return out;
}

} // namespace ui
