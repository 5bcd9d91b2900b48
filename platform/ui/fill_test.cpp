/*
 * Checks the fill by what its triangles cover, not by their exact vertices or order. One helper
 * adds up areas and the other asks whether a point is covered: the table tests how much is filled,
 * the point checks test on which side, and the last test ties uv to position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/fill.h"

namespace ui {
namespace {

float area(const std::vector<FillVertex>& tris)
{
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        core::Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        // The absolute value is taken per triangle, so either winding counts as positive.
        // Overlapping triangles would count twice and push the sum over the expected area.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

bool covers(const std::vector<FillVertex>& tris, core::Vec2 p)
{
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        core::Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        auto side = [](core::Vec2 u, core::Vec2 v, core::Vec2 q) {
            return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // A point is inside unless the three cross products have both signs, whichever way the
        // triangle winds. A point on an edge counts as covered, so the points tested below stay
        // off the fill's boundaries.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

// Centred on the origin, so the signs of x and y tell which quarter a point is in.
const Box kSquare{-50, -50, 100, 100};
const Box kWide{0, 0, 400, 100};

struct AreaCase {
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    Box box;
    float expectedArea;
};

TEST(Fill, AreaOfEachMethodAndAmount)
{
    // 0.0625 of a turn is 22.5 degrees; its tangent is about 0.414, giving an expected area near
    // 518.
    const float tan225 = std::tan(22.5f * core::kDegToRad);
    const AreaCase cases[] = {
        {FillMethod::None, 0.3f, 0, true, kSquare, 10000},
        {FillMethod::Horizontal, 0.3f, 0, true, kWide, 12000},
        {FillMethod::Horizontal, 0.3f, 1, true, kWide, 12000},
        {FillMethod::Vertical, 0.75f, 1, true, kWide, 30000},
        {FillMethod::Horizontal, 0, 0, true, kWide, 0},
        {FillMethod::Horizontal, 1.5f, 0, true, kWide, 40000}, // clamped to 1
        {FillMethod::Radial360, 0.125f, 0, true, kSquare, 1250},
        {FillMethod::Radial360, 0.25f, 2, false, kSquare, 2500},
        {FillMethod::Radial360, 0.5f, 1, true, kSquare, 5000},
        {FillMethod::Radial360, 0.75f, 3, true, kWide, 30000},
        {FillMethod::Radial360, 0.9999f, 0, true, kSquare, 10000},
        // Half an octant from the bottom: a triangle 50 high reaching 50 * tan(22.5) along the edge.
        {FillMethod::Radial360, 0.0625f, 0, true, kSquare, 0.5f * 50 * 50 * tan225},
    };
    // The tolerance is a thousandth of the area plus 0.5, so the row expecting 0 still has some
    // slack.
    for (const AreaCase& c : cases)
        EXPECT_NEAR(area(fillTriangles(c.box, c.method, c.amount, c.origin, c.clockwise)), c.expectedArea,
                    c.expectedArea * 1e-3f + 0.5f)
            << "method " << static_cast<int>(c.method) << " amount " << c.amount << " origin " << c.origin;
}

TEST(Fill, RadialSweepsFromItsOriginInItsDirection)
{
    // From the bottom, clockwise (seen with y up): the bottom-left quarter fills first, then the top-left.
    auto half = fillTriangles(kSquare, FillMethod::Radial360, 0.5f, 0, true);
    EXPECT_TRUE(covers(half, {-30, -20}));
    EXPECT_TRUE(covers(half, {-30, 40}));
    EXPECT_FALSE(covers(half, {30, -20}));
    EXPECT_FALSE(covers(half, {30, 40}));

    auto quarterCcw = fillTriangles(kSquare, FillMethod::Radial360, 0.25f, 0, false);
    EXPECT_TRUE(covers(quarterCcw, {20, -40})); // counter-clockwise from the bottom: the bottom-right
    EXPECT_FALSE(covers(quarterCcw, {-20, -40}));

    // An eighth of a turn ends at the corner (50, 50), so at y 45 the fill spans x 0 to 45.
    auto fromTop = fillTriangles(kSquare, FillMethod::Radial360, 0.125f, 2, true);
    EXPECT_TRUE(covers(fromTop, {10, 45})); // clockwise from the top: towards the right
    EXPECT_FALSE(covers(fromTop, {-10, 45}));
}

TEST(Fill, UvFollowsPositionAcrossTheBox)
{
    // 0.6 of a turn is 216 degrees and passes two corners, so the centre, corners and edge points
    // are all checked.
    for (const FillVertex& v : fillTriangles(kWide, FillMethod::Radial360, 0.6f, 1, true)) {
        EXPECT_NEAR(v.uv.x, (v.position.x - kWide.x) / kWide.width, 1e-5f);
        EXPECT_NEAR(v.uv.y, (v.position.y - kWide.y) / kWide.height, 1e-5f);
    }
    auto right = fillTriangles(kWide, FillMethod::Horizontal, 0.25f, 1, true);
    for (const FillVertex& v : right)
        EXPECT_GE(v.position.x, 300 - 1e-3f);
}

} // namespace
} // namespace ui
