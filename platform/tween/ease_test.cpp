/*
 * Checks the easing curves by sampling them in steps of 1/1000 and comparing the extremes and
 * direction found with a table of expected shapes. Two further tests look at how the spring and
 * elastic curves settle and at how the bounce touches its end value.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using tween::Ease;

namespace {

struct Shape {
    Ease ease;
    const char* name;
    bool overshoots; // goes above 1 on the way
    bool dipsBelow;  // goes below 0 on the way
    bool monotonic;
};

const Shape kShapes[] = {
    {Ease::linear, "linear", false, false, true},
    {Ease::spring, "spring", true, false, false},
    {Ease::easeInBack, "easeInBack", false, true, false},
    {Ease::easeOutBack, "easeOutBack", true, false, false},
    {Ease::easeInCubic, "easeInCubic", false, false, true},
    {Ease::easeOutBounce, "easeOutBounce", false, false, false},
    {Ease::easeOutCirc, "easeOutCirc", false, false, true},
    {Ease::easeOutElastic, "easeOutElastic", true, false, false},
    {Ease::easeOutExpo, "easeOutExpo", false, false, true},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(tween::evaluate(s.ease, 0), 0.0f);
        EXPECT_EQ(tween::evaluate(s.ease, 1), 1.0f);
        EXPECT_EQ(tween::evaluate(s.ease, -0.5f), 0.0f); // clamped outside 0..1
        EXPECT_EQ(tween::evaluate(s.ease, 1.5f), 1.0f);
        // All three start from the value at progress 0, so a curve that stays above 0 reports a
        // lowest of 0.
        float lowest = 0, highest = 0, previous = 0;
        bool rising = true;
        for (int i = 1; i < 1000; ++i) {
            float v = tween::evaluate(s.ease, i / 1000.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            // The small allowance keeps float rounding between neighbouring samples from counting
            // as a fall.
            rising = rising && v >= previous - 1e-6f;
            previous = v;
        }
        // Compared for equality, so a curve that overshoots without being listed as such fails
        // too.
        EXPECT_EQ(highest > 1.001f, s.overshoots) << highest;
        EXPECT_EQ(lowest < -0.001f, s.dipsBelow) << lowest;
        EXPECT_EQ(rising, s.monotonic);
        EXPECT_GE(lowest, -0.2f);
        EXPECT_LE(highest, 1.5f);
    }
}

TEST(Ease, SpringAndElasticSettleOnTheEnd)
{
    for (Ease e : {Ease::spring, Ease::easeOutElastic}) {
        // For the spring at 0.9 the remaining swing is at most 0.1 * 0.1 * exp(-2.7), about
        // 0.0007.
        for (int i = 900; i < 1000; ++i)
            EXPECT_NEAR(tween::evaluate(e, i / 1000.0f), 1.0f, 0.02f) << static_cast<int>(e) << " at " << i;
    }
    // The spring swings past the end, back below it, and past it again, shrinking each time.
    EXPECT_GT(tween::evaluate(Ease::spring, 1.0f / 3), 1.1f);
    // At 1/3 the cosine is -1, giving 1 + 4/9 * exp(-1), about 1.16; at 2/3 it is 1, giving 1 -
    // 1/9 * exp(-2), about 0.985.
    EXPECT_LT(tween::evaluate(Ease::spring, 2.0f / 3), 1.0f);
}

TEST(Ease, BounceStaysWithinZeroAndOneAndTouchesTheEndBeforeItIsOver)
{
    float touches = 0;
    for (int i = 0; i <= 1000; ++i) {
        float v = tween::evaluate(Ease::easeOutBounce, i / 1000.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        // Samples from 900 on are left out so that the final approach to 1 does not count as a
        // touch.
        if (i < 900 && v > 0.999f)
            ++touches;
    }
    EXPECT_GT(touches, 0); // the first drop reaches the floor at 1/2.75
}

} // namespace
