/*
 * Checks the generated surface for rising slope, flat ends and an even sampling grid, taking
 * single heights from surfaceY and whole lines from surface.
 */
#include "tools/levelgen/tracks.h"

#include <cmath>

#include <gtest/gtest.h>

namespace levelgen {
namespace {

TEST(Tracks, HillsGetSteeperWithTheLevelAndStayDrivable)
{
    float previous = 0;
    for (int level = 1; level <= kLevels; ++level) {
        float steepest = steepestSlope(surface(level));
        // previous starts at 0, so level 1 only needs some slope; after that each level must be
        // strictly steeper than the one before.
        EXPECT_GT(steepest, previous) << "level " << level;
        // The chassis stays level while driving, so the suspension takes up the hills: keep them below
        // about 25 degrees.
        EXPECT_LT(steepest, 0.47f) << "level " << level;
        previous = steepest;
    }
}

TEST(Tracks, FlatAtTheStartAndAtTheFinish)
{
    for (int level : {1, 8, 16}) {
        for (float x : {-10.0f, 0.0f, 4.0f})
            EXPECT_NEAR(surfaceY(level, x), kStartY, 1e-3) << "level " << level << " x " << x;
        for (float x : {188.0f, kFinishX, 210.0f})
            EXPECT_NEAR(surfaceY(level, x), kFinishY, 1e-3) << "level " << level << " x " << x;
    }
}

TEST(Tracks, SamplesLieOnTileQuartersAcrossTheWholeStretch)
{
    auto line = surface(5);
    // 229.12 units at 0.64 a step make 358 steps, so 359 points.
    ASSERT_GT(line.size(), 300u);
    EXPECT_LE(line.front().x, -10.0f);
    EXPECT_GE(line.back().x, 210.0f);
    for (const auto& p : line) {
        // On the grid this is a whole number: -14.08 / 0.64 is -22.
        float quarters = p.x / kStep;
        EXPECT_NEAR(quarters, std::round(quarters), 1e-3) << p.x;
    }
}

} // namespace
} // namespace levelgen
