/*
 * Checks the polygon helpers on built shapes and the alpha tracing on small text pictures. The
 * split is judged by properties, not by an exact list of pieces: each must be convex and small,
 * and their areas must add up to the outline's. That leaves the order of clips and merges free to
 * change. The tracing test feeds its outlines back into the split, tying the two together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/convex.h"
#include "platform/physics/outline.h"

using physics::Polygon;

namespace {

Polygon reversed(Polygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Corners alternate between the two radii, giving 2 * spikes of them; equal radii make a regular
// polygon, which the circle and octagon cases use.
Polygon star(int spikes, float outer, float inner)
{
    Polygon p;
    for (int i = 0; i < spikes * 2; ++i) {
        float a = static_cast<float>(i) * core::kPi / static_cast<float>(spikes);
        float r = i % 2 ? inner : outer;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

// A comb: a base with teeth, many reflex corners.
Polygon comb(int teeth)
{
    // Teeth are added right to left to keep the ring counter-clockwise. Six teeth give 26 corners
    // and an area of 12 + 6 * 2 = 24.
    Polygon p{{0, 0}, {static_cast<float>(teeth * 2), 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        float x = static_cast<float>(t * 2);
        p.push_back({x + 2, 3});
        p.push_back({x + 1, 3});
        p.push_back({x + 1, 1});
        p.push_back({x, 1});
    }
    return p;
}

// A hilly ground strip like a track: a wavy top over a flat bottom.
Polygon hills(int samples)
{
    // The top never dips below -1.5, so it stays clear of the bottom at -2 and the ring doesn't
    // cross itself.
    Polygon p{{0, -2}, {static_cast<float>(samples), -2}};
    for (int i = samples; i >= 0; --i)
        p.push_back({static_cast<float>(i), std::sin(static_cast<float>(i) * 0.7f) * 1.5f});
    return p;
}

struct SplitCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    std::string name;
    Polygon outline;
};

} // namespace

class ConvexSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConvexSplit, PiecesAreConvexSmallAndCoverTheOutline)
{
    const Polygon& outline = GetParam().outline;
    auto pieces = physics::convexPieces(outline, 8);
    ASSERT_FALSE(pieces.empty());
    double sum = 0;
    for (const Polygon& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(physics::isConvex(piece));
        sum += physics::signedArea(piece);
    }
    // A gap would lower the sum and an overlap would raise it. The outline's area is taken
    // absolute because the clockwise case is negative.
    EXPECT_NEAR(sum, std::fabs(physics::signedArea(outline)), 1e-3 * std::fabs(physics::signedArea(outline)));
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexSplit,
    ::testing::Values(SplitCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                      SplitCase{"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      SplitCase{"L_clockwise", reversed({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})},
                      SplitCase{"U", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
                      SplitCase{"star", star(7, 2, 0.8f)}, SplitCase{"circle_of_24", star(12, 1, 1)},
                      SplitCase{"comb", comb(6)}, SplitCase{"hills", hills(40)},
                      SplitCase{"collinear_corners", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {0, 2}}}),
    [](const auto& info) { return info.param.name; });

TEST(ConvexSplitTest, ConvexOutlineWithFewCornersStaysOnePiece)
{
    // Eight corners make six triangles, and five merges bring them back to one piece exactly at
    // the limit.
    auto pieces = physics::convexPieces(star(4, 1, 1), 8); // an octagon
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 8u);
}

TEST(ConvexSplitTest, DegenerateAndSelfCrossingOutlinesGiveNothing)
{
    // The three cases fail at different points: all corners in line, too few corners, and lobes
    // whose areas cancel.
    EXPECT_TRUE(physics::convexPieces({{0, 0}, {1, 0}, {2, 0}}).empty());
    EXPECT_TRUE(physics::convexPieces({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(physics::convexPieces({{0, 0}, {2, 2}, {2, 0}, {0, 2}}).empty()); // a bow tie
}

TEST(SimplifyOutlineTest, DropsCornersWithinToleranceKeepsShape)
{
    Polygon noisy;
    // The zigzag of 0.05 stays under the tolerance of 0.1, so of 13 corners only the rectangle's
    // four remain, with area 10 * 5 = 50.
    for (int i = 0; i <= 10; ++i)
        noisy.push_back({static_cast<float>(i), i % 2 ? 0.05f : 0.0f});
    noisy.push_back({10, 5});
    noisy.push_back({0, 5});
    Polygon simple = physics::simplifyOutline(noisy, 0.1f);
    EXPECT_EQ(simple.size(), 4u);
    EXPECT_NEAR(physics::signedArea(simple), 50, 0.5);
}

namespace {
std::vector<std::uint8_t> picture(const std::vector<std::string>& rows)
{
    std::vector<std::uint8_t> px;
    for (const auto& row : rows)
        for (char c : row) {
            // Four bytes per pixel, all white, so only alpha tells a filled pixel from an empty
            // one.
            std::uint8_t a = c == '#' ? 255 : 0;
            px.insert(px.end(), {255, 255, 255, a});
        }
    return px;
}
} // namespace

TEST(TraceOutlineTest, OutlinesMatchOpaqueAreasHolesFilledDiagonalsApart)
{
    // An L of 5 pixels, a ring of 8 around a hole, and two pixels touching at a
    // corner.
    std::vector<std::string> rows{
        "#.....###", //
        "#.....#.#", //
        "###...###", //
        "..........",
    };
    for (auto& r : rows)
        r.resize(9, '.');
    rows.push_back(".#.......");
    rows.push_back("#........");
    auto px = picture(rows);
    auto outlines = physics::traceAlphaOutlines(px, 9, static_cast<int>(rows.size()));
    std::vector<float> areas;
    for (const auto& o : outlines)
        areas.push_back(physics::signedArea(o));
    std::sort(areas.begin(), areas.end());
    // Sorted so the order of tracing doesn't matter: two single pixels, the L of 5, and the ring's
    // 8 plus its filled hole.
    EXPECT_EQ(areas, (std::vector<float>{1, 1, 5, 9}));
    for (const auto& o : outlines)
        EXPECT_FALSE(physics::convexPieces(o).empty());
}
