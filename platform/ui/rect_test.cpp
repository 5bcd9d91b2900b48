/*
 * Checks the layout rectangle from its fields through to world corners and screen pixels. A
 * parameterised suite compares corners for different anchors, pivots and screen shapes; the other
 * tests cover nested parents, a moved transform and hit tests in pixels. Each test sets fields on
 * a Rect under the fixture's canvas and then calls a query or layout(), which brings the transform
 * up to date before the expectations read it.
 */
#include <gtest/gtest.h>

#include "platform/ui/test_support.h"

namespace ui::testing {
namespace {

// One row of the table: the fields go in as canvas units and fractions, while the expected corners
// are in world units, a hundred times smaller.
struct LayoutCase {
    const char* what;
    float screenWidth, screenHeight;
    core::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    core::Vec2 bottomLeft, topRight; // expected world corners
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// In the 16:9 top-right case the canvas spans x -640..640 and y -360..360, so the anchor reference
// is (640, 360). The offset (-20, -30) puts the pivot at (620, 330), and as the pivot is the box's
// own top-right corner, the box runs from (520, 280) to (620, 330), or (5.2, 2.8) to (6.2, 3.3) in
// world units.
TEST_P(RectLayout, WorldCornersFollowAnchorsPivotAndScreenAspect)
{
    const LayoutCase& c = GetParam();
    setScreen(c.screenWidth, c.screenHeight);
    core::Object& o = engine.world().createObject("Item", canvas);
    Rect* r = o.addComponent<Rect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    // Index 0 is the bottom-left corner and index 2 the top-right; for an unrotated box these two
    // fix the others.
    auto corners = r->worldCorners();
    EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-4f) << c.what;
    EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-4f) << c.what;
    EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-4f) << c.what;
    EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-4f) << c.what;
}

// The canvas is 720 units tall and 100 units per world unit: 16:9 spans x -6.4..6.4, 4:3 spans -4.8..4.8.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"centred box",
                   1280,
                   720,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {200, 100},
                   {-1, -0.5f},
                   {1, 0.5f}},
        LayoutCase{"top-right corner 16:9",
                   1280,
                   720,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {5.2f, 2.8f},
                   {6.2f, 3.3f}},
        LayoutCase{"top-right corner 4:3",
                   1024,
                   768,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -30},
                   {100, 50},
                   {3.6f, 2.8f},
                   {4.6f, 3.3f}},
        LayoutCase{"bottom-left, pivot at its centre 4:3",
                   960,
                   720,
                   {0, 0},
                   {0, 0},
                   {0.5f, 0.5f},
                   {60, 60},
                   {100, 100},
                   {-4.7f, -3.5f},
                   {-3.7f, -2.5f}},
        LayoutCase{"bottom strip stretched, 20 units margin 16:9",
                   1280,
                   720,
                   {0, 0},
                   {1, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, 0},
                   {-6.2f, -3.6f},
                   {6.2f, 0}},
        LayoutCase{
            "same strip 4:3", 1024, 768, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}, {-4.6f, -3.6f}, {4.6f, 0}},
        LayoutCase{"right half, pivot left, moved 10 right",
                   1280,
                   720,
                   {0.5f, 0},
                   {1, 1},
                   {0, 0.5f},
                   {10, 0},
                   {0, 0},
                   {0.1f, -3.6f},
                   {6.5f, 3.6f}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(UiTest, CanvasFollowsTheCameraAndNestedRectsUseTheirParentsBox)
{
    setScreen(1280, 720, {10, 2, -10});
    core::Object& panel = engine.world().createObject("Panel", canvas);
    Rect* p = panel.addComponent<Rect>();
    p->anchorMin = {0, 0};
    p->anchorMax = {0.5f, 1}; // the left half of the screen
    // Clears the default 100 by 100, which would otherwise be added to the anchors' share.
    p->sizeDelta = {};
    core::Object& item = engine.world().createObject("Item", &panel);
    Rect* r = item.addComponent<Rect>();
    r->anchorMin = r->anchorMax = {1, 0}; // the panel's bottom-right corner
    // With pivot and anchors on the same corner, the item grows left and up from the panel's
    // bottom-right.
    r->pivot = {1, 0};
    r->sizeDelta = {40, 20};
    auto corners = r->worldCorners();
    EXPECT_NEAR(corners[2].x, 10.0f, 1e-4f); // the panel ends at the screen's centre
    // The camera's y of 2, less half the view height of 3.6, plus the item's 20 units.
    EXPECT_NEAR(corners[2].y, 2 - 3.6f + 0.2f, 1e-4f);
    EXPECT_NEAR(corners[0].x, 10 - 0.4f, 1e-4f);

    // The screen turns 4:3: the panel narrows, the item keeps to its corner.
    setScreen(960, 720, {10, 2, -10});
    corners = r->worldCorners();
    EXPECT_NEAR(corners[2].x, 10.0f, 1e-4f);
    // A 4:3 canvas is 960 units wide, and the panel takes half of it.
    EXPECT_NEAR(p->size().x, 480.0f, 1e-3f);
    EXPECT_NEAR(panel.getComponent<Rect>()->worldCorners()[0].x, 10 - 4.8f, 1e-4f);
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPositionAndBack)
{
    core::Object& o = engine.world().createObject("Item", canvas);
    Rect* r = o.addComponent<Rect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {100, 100};
    // This first layout records the synced position; without it the later move of the transform
    // would be overwritten instead of taken over.
    r->layout();
    EXPECT_NEAR(o.transform().position().x, -6.4f + 1.0f, 1e-4f);

    o.transform().setPosition({0, 0, o.transform().position().z}); // a drag or a tween moves it
    r->layout();
    // The reference is the canvas's bottom-left corner at (-640, -360), so a pivot at the centre
    // lies (640, 360) away from it.
    EXPECT_NEAR(r->anchoredPosition.x, 640, 1e-2f);
    EXPECT_NEAR(r->anchoredPosition.y, 360, 1e-2f);

    r->anchoredPosition = {10, 20}; // code sets the anchored position again
    r->layout();
    // -640 + 10 = -630 units, which is -6.3 in world units; y works out as -360 + 20 = -340.
    EXPECT_NEAR(o.transform().position().x, -6.3f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, -3.4f, 1e-4f);
}

TEST_F(UiTest, ContainsTakesScreenPixels)
{
    core::Object& o = box("Corner", {0, 0}, {100, 50});
    Rect* r = o.getComponent<Rect>();
    // Margins of 20 and 30 units from the top-right corner put the 100 by 50 box at x 1160..1260
    // and y 30..80 in pixels, counting y down, with one pixel per unit.
    r->anchorMin = r->anchorMax = r->pivot = {1, 1};
    r->anchoredPosition = {-20, -30};
    EXPECT_TRUE(r->contains({1210, 55}));
    EXPECT_TRUE(r->contains({1161, 31}));
    EXPECT_FALSE(r->contains({1275, 55})); // in the right margin
    EXPECT_FALSE(r->contains({1210, 85})); // below it
    core::Vec2 centre = r->screenCenter();
    EXPECT_NEAR(centre.x, 1210, 1e-2f);
    EXPECT_NEAR(centre.y, 55, 1e-2f);

    // Half a screen taller: pixels are bigger, the same box sits at the same fraction of the screen.
    setScreen(1920, 1080);
    // There are now 1.5 pixels per unit, so the box covers x 1740..1890 and y 45..120; this point
    // is about its centre, and the old centre falls well to the left.
    EXPECT_TRUE(r->contains({1920 - 30 - 75, 45 + 37}));
    EXPECT_FALSE(r->contains({1210, 55}));
}

} // namespace
} // namespace ui::testing
