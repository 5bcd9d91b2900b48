/*
 * Checks what the interface hands to the renderer by building images and text on the fixture's
 * canvas and reading back the collected draw list. A test sets component fields, calls collect,
 * then compares vertex colours, counts and bounds; after changing a field it has to collect again,
 * because the list is a snapshot. Positions in the list are world units, a hundredth of the canvas
 * units used for sizes, so a centred box 200 wide spans -1 to 1. The last test renders to a
 * headless display instead and reads pixels.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/frame.h"
#include "platform/render/render.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/test_support.h"
#include "platform/ui/text.h"

namespace ui::testing {
namespace {

struct DrawTest : UiTest {
    render::DrawList list;

    core::Object& image(const std::string& name, core::Vec2 at, core::Vec2 size, core::Color color,
                        core::Object* parent = nullptr)
    {
        core::Object& o = engine.world().createObject(name, parent ? parent : canvas);
        Rect* r = o.addComponent<Rect>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        o.addComponent<Image>()->color = color;
        return o;
    }
    // Starts from an empty list, so mesh index 0 is the first mesh of this collection and not of
    // an earlier one.
    void collect()
    {
        list.clear();
        render::collectDrawables(list);
    }
    // World-space bounds of one mesh item's vertices.
    std::pair<core::Vec2, core::Vec2> bounds(std::size_t meshIndex) const
    {
        const auto& m = list.meshes()[meshIndex];
        // The limits start inverted so that the first vertex sets both. A mesh without vertices
        // would return them unchanged, with lo above hi.
        core::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (std::uint32_t i = 0; i < m.vertexCount; ++i) {
            core::Vec2 p = list.vertices()[m.firstVertex + i].position;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo, hi};
    }
};

TEST_F(DrawTest, GraphicsDrawInSiblingOrderWithGroupAlphaAndMasks)
{
    // In world units the mask covers x from -2 to 2 and y from -1 to 1.
    core::Object& back = image("Back", {0, 0}, {400, 200}, {0, 0, 1, 1});
    back.addComponent<CanvasGroup>()->alpha = 0.5f;
    back.addComponent<Mask>();
    image("Inside", {150, 0}, {200, 100}, {1, 0, 0, 1}, &back); // sticks out 50 units past the mask
    image("Front", {0, 0}, {10, 10}, {0, 1, 0, 1});
    collect();
    // The mask still draws its own image, so back counts as one of the three.
    ASSERT_EQ(list.meshes().size(), 3u);
    // Submission order is drawing order for equal keys: back, its child, then the later sibling.
    EXPECT_EQ(list.vertices()[list.meshes()[0].firstVertex].color.b, 1);
    EXPECT_FLOAT_EQ(list.vertices()[list.meshes()[0].firstVertex].color.a, 0.5f);
    EXPECT_EQ(list.vertices()[list.meshes()[1].firstVertex].color.r, 1);
    // The child has no group of its own: its alpha of 1 is halved by the group on its parent.
    EXPECT_FLOAT_EQ(list.vertices()[list.meshes()[1].firstVertex].color.a, 0.5f);
    EXPECT_EQ(list.vertices()[list.meshes()[2].firstVertex].color.g, 1);
    auto [lo, hi] = bounds(1);
    // The child spans 150 - 100 = 50 to 150 + 100 = 250 canvas units, or 0.5 to 2.5 in the world,
    // so its left edge is untouched by the mask.
    EXPECT_NEAR(lo.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 2.0f, 1e-4f); // cut at the mask's right edge, not 2.5
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
    // The interface sits nearest the camera, so it covers world sprites of the same layer and order.
    EXPECT_LT(list.items()[0].key.depth, 0);
}

TEST_F(DrawTest, RadialFillDrawsOnlyItsSweep)
{
    core::Object& o = image("Timer", {0, 0}, {200, 200}, {1, 1, 1, 1});
    auto* img = o.getComponent<Image>();
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2; // from the top
    img->fillAmount = 0.25f;
    collect();
    ASSERT_EQ(list.meshes().size(), 1u);
    auto [lo, hi] = bounds(0);
    // Clockwise from the top a quarter: the top-right quadrant only.
    EXPECT_NEAR(lo.x, 0, 1e-4f);
    EXPECT_NEAR(lo.y, 0, 1e-4f);
    EXPECT_NEAR(hi.x, 1, 1e-4f);
    EXPECT_NEAR(hi.y, 1, 1e-4f);
    // An empty fill must submit no mesh at all, not one without area.
    img->fillAmount = 0;
    collect();
    EXPECT_TRUE(list.meshes().empty());
}

TEST_F(DrawTest, TextIsPlacedByItsAlignment)
{
    core::Object& o = engine.world().createObject("Coins", canvas);
    Rect* r = o.addComponent<Rect>();
    // The box runs from -3 to 3 across and from -0.5 to 0.5 up in world units; the edges expected
    // below come from this.
    r->sizeDelta = {600, 100};
    auto* text = o.addComponent<Text>();
    text->setText("1500");
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleLeft;
    collect();
    // This has to stop the test, since bounds(0) would index an empty list.
    ASSERT_EQ(list.meshes().size(), 1u) << "no text picture: is fonts-comic-neue installed?";
    EXPECT_TRUE(list.meshes()[0].texture);
    auto [lo, hi] = bounds(0);
    EXPECT_NEAR(lo.x, -3.0f, 1e-3f); // the box's left edge
    EXPECT_LT(hi.x, 0.0f);           // four digits are far narrower than the box
    EXPECT_NEAR((lo.y + hi.y) / 2, 0, 0.05f);
    text->alignment = TextAnchor::UpperRight;
    collect();
    std::tie(lo, hi) = bounds(0);
    EXPECT_NEAR(hi.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-3f);
}

TEST_F(DrawTest, BestFitTextShrinksIntoItsBoxWithItsRimAndShadow)
{
    core::Object& o = engine.world().createObject("Title", canvas);
    Rect* r = o.addComponent<Rect>();
    r->sizeDelta = {200, 60}; // two world units by 0.6
    auto* text = o.addComponent<Text>();
    text->setText("SCHON GEHEN?");
    text->fontSize = 60;
    text->bold = true;
    // Without wrapping the title stays on one line, so it can only overflow sideways and its width
    // shows whether it was shrunk.
    text->wrap = false;
    collect();
    ASSERT_EQ(list.meshes().size(), 1u) << "no text picture: is fonts-comic-neue installed?";
    auto [lo, hi] = bounds(0);
    EXPECT_GT(hi.x - lo.x, 2.2f) << "at its full size the text spills out of the box";

    text->bestFit = true;
    text->outline = 4;
    text->shadow = 5;
    collect();
    ASSERT_EQ(list.meshes().size(), 1u);
    // Six vertices make one quad, and 1 shadow + 8 rim copies + 1 for the letters gives 10 quads,
    // 60 vertices.
    EXPECT_EQ(list.meshes()[0].vertexCount, 6u * 10) << "shadow, eight rim copies, the letters";
    std::tie(lo, hi) = bounds(0);
    // The bounds take in the rim and shadow quads too, so the fit has to leave room for them and
    // not just for the letters.
    EXPECT_GE(lo.x, -1.0f - 1e-3f);
    EXPECT_LE(hi.x, 1.0f + 1e-3f);
    EXPECT_GE(lo.y, -0.3f - 1e-3f);
    EXPECT_LE(hi.y, 0.3f + 1e-3f);
    EXPECT_GT(hi.x - lo.x, 1.7f) << "shrunk only as far as it must";
    const auto& m = list.meshes()[0];
    EXPECT_EQ(list.vertices()[m.firstVertex].color.r, text->outlineColor.r); // drawn under the letters
    EXPECT_EQ(list.vertices()[m.firstVertex + m.vertexCount - 1].color.r, 1);

    // A short text in a roomy box is never blown up past its size.
    r->sizeDelta = {600, 200};
    text->setText("GO");
    collect();
    // Rim and shadow stay on for both measurements, so a difference in height could come only from
    // the font size.
    const float fitted = bounds(0).second.y - bounds(0).first.y;
    text->bestFit = false;
    collect();
    EXPECT_NEAR(bounds(0).second.y - bounds(0).first.y, fitted, 1e-4f);
}

TEST_F(DrawTest, CanvasOnTheRealScreenAndCameraShowsItsImages)
{
    render::Display display({.width = 320, .height = 180, .headless = true});
    core::Object& camera = engine.world().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({5, 0, -10});
    camera.addComponent<render::Camera>();
    // Clears the override of the screen view, so the canvas is measured from the display and
    // camera made above.
    detail::overrideScreenView(nullptr);

    core::Object& red = image("Red", {0, 0}, {640, 360}, {1, 0, 0, 1}); // the middle quarter of the screen
    engine.frame(1.0f / 60);
    render::Capture frame = render::captureFrame();
    ASSERT_TRUE(frame);
    // The image covers half the width and half the height, here x 80 to 240 and y 45 to 135, so
    // the centre is red and (10, 10) lies outside.
    EXPECT_EQ(frame.pixel(160, 90), (render::Rgba{255, 0, 0, 255}));
    EXPECT_NE(frame.pixel(10, 10), (render::Rgba{255, 0, 0, 255}));
    EXPECT_NEAR(canvas->transform().position().x, 5, 1e-4f); // the canvas went with the camera

    // No engine frame runs before the second capture, so the group's alpha has to be read while
    // drawing.
    red.addComponent<CanvasGroup>()->alpha = 0;
    frame = render::captureFrame();
    EXPECT_NE(frame.pixel(160, 90), (render::Rgba{255, 0, 0, 255}));
}

} // namespace
} // namespace ui::testing
