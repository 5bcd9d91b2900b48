/*
 * Drives a scroll view, slider, toggle and button with simulated touches and checks the values,
 * layout and notifications that follow. The two fixtures build a small widget tree on the UiTest
 * canvas, wire the widget's action list to a Probe that records what it receives, and step once so
 * that the wiring is in effect before a test begins. Tests then feed press, move and release
 * samples in separate steps, because a drag is recognised from movement between them. Positions
 * are canvas units passed through px, with the origin at the canvas centre.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/test_support.h"
#include "platform/ui/toggle.h"

namespace ui::testing {
namespace {

using Events = std::vector<std::string>;

// Makes r fill its parent: the anchors sit on the parent's corners and both offsets are zero. It
// returns r, so a freshly created rect can be stretched and have its address taken in one
// expression.
Rect& stretch(Rect& r)
{
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {};
    r.anchoredPosition = {};
    return r;
}

// A 400 x 300 vertical list at the canvas centre, its content 900 tall hanging from the top, and a
// scrollbar beside it.
struct ScrollTest : UiTest {
    ScrollRect* scroll = nullptr;
    Rect* content = nullptr;
    Scrollbar* bar = nullptr;
    Probe* probe = nullptr;

    void SetUp() override
    {
        UiTest::SetUp();
        probe = engine.world().createObject("Controller").addComponent<Probe>();
        core::Object& view = box("Parts", {0, 0}, {400, 300});
        core::Object& list = engine.world().createObject("Content", &view);
        content = list.addComponent<Rect>();
        // The anchors span the parent's top edge and the pivot is the content's own top centre, so
        // anchoredPosition.y reads directly as the distance scrolled: 0 shows the top, and 900 -
        // 300 = 600 shows the bottom.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 900};
        content->anchoredPosition = {};

        // The centre is at x 215: half the view (200), a gap of 5 and half the bar (10). The bar
        // therefore lies outside the view, and a press on it does not land on the list.
        core::Object& track = box("Scrollbar", {215, 0}, {20, 300});
        core::Object& handle = box("Handle", {0, 0}, {0, 0}, &track);
        bar = track.addComponent<Scrollbar>();
        bar->direction = Direction::BottomToTop;
        bar->handleRect = handle.getComponent<Rect>();

        scroll = view.addComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = MovementType::Clamped;
        scroll->verticalScrollbar = bar;
        scroll->onValueChanged = actionsOn(probe->object(), "Hit");
        step();
    }

    // Press at canvas point `from`, move 20 units up to start the drag, then by `by` canvas units.
    void drag(core::Vec2 from, core::Vec2 by, bool release = true)
    {
        // The first 20 units only turn the press into a drag and do not scroll, so the content
        // moves by `by` alone. With release false the finger stays down and the test has to lift
        // it.
        core::Vec2 start = from + core::Vec2{0, 20};
        step({{0, px(from), true, false}});
        step({{0, px(start), false, false}});
        step({{0, px(start + by), false, false}});
        if (release)
            step({{0, px(start + by), false, true}});
    }
};

TEST_F(ScrollTest, DraggingScrollsTheContentAndTheScrollbarFollows)
{
    // The normalized position runs from 1 at the top to 0 at the bottom, which is 1 - y / 600 for
    // this content. The bar's size is the visible share, 300 / 900.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f); // at the top
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4f);
    // Forgets whatever was recorded during set-up, so the last check can be met only by the drag.
    probe->calls.clear();

    drag({0, 0}, {0, 200});
    // 200 of the 600 units are scrolled, which leaves 400 / 600 as the normalized position.
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 400.0f / 600, 1e-4f);
    EXPECT_NEAR(bar->value(), 400.0f / 600, 1e-4f);
    EXPECT_FALSE(probe->calls.empty()); // onValueChanged ran
}

TEST_F(ScrollTest, ClampedContentStopsAtBothEnds)
{
    drag({0, 0}, {0, -150}); // pulling down at the top
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2f);
    drag({0, 0}, {0, 2000}); // flinging far up
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-2f);
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
}

TEST_F(ScrollTest, ElasticContentOvershootsWhileDraggedAndSpringsBack)
{
    // The drag is left unreleased because the overshoot can be seen only while the finger holds
    // the content.
    scroll->movementType = MovementType::Elastic;
    drag({0, 0}, {0, -150}, false);
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, -1.0f);   // it gave way ...
    EXPECT_GT(pulled, -150.0f); // ... but less than the finger moved
    // Lifts the finger exactly where the drag ended, 0 + 20 - 150 = -130, so the release adds no
    // movement of its own. The steps after it give the spring time to settle.
    step({{0, px({0, -130}), false, true}});
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollTest, ScrollbarValueMovesTheContent)
{
    // The link works in both directions: the bar's 0.5 puts the content at (1 - 0.5) x 600 = 300,
    // and setting the scroll view's position to 0 takes the bar to 0.
    bar->setValue(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-2f);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-2f);
    EXPECT_NEAR(bar->value(), 0, 1e-4f);

    // Dragging the handle: 300 units of track, a third of it handle, so 100 units are half the range.
    scroll->setVerticalNormalizedPosition(1);
    step();
    // At value 1 the handle covers y 50 to 150, so the press at 120 grabs it. Here the whole way
    // from the press counts, including the move that starts the drag: 120 of 200 free units take
    // the value from 1 to 0.4.
    step({{0, px({215, 120}), true, false}});
    step({{0, px({215, 100}), false, false}});
    step({{0, px({215, 0}), false, false}});
    step({{0, px({215, 0}), false, true}});
    EXPECT_NEAR(bar->value(), 0.5f - 20.0f / 200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), bar->value(), 1e-3f);
}

TEST_F(ScrollTest, ButtonInsideScrollsInsteadOfClicking)
{
    // The button's action carries a fixed true, which the Probe records as "on"; counting that
    // entry counts clicks. The drag begins on the button itself, so the scroll view has to take
    // the gesture over from it.
    core::Object& item = box("Item", {0, -175}, {300, 80}, &content->object());
    Rect* r = item.getComponent<Rect>();
    r->anchorMin = r->anchorMax = {0.5f, 1}; // 175 below the content's top: at -25 on the canvas
    auto* b = item.addComponent<Button>();
    b->onClick = actionsOn(probe->object(), "Flag", true);
    drag({0, -25}, {0, 100});
    EXPECT_NEAR(content->anchoredPosition.y, 100, 1e-2f);
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "on"), 0);
    EXPECT_FALSE(b->isPressed());

    // The second half shows that the lost click was due to the drag: a plain tap at -25 + 100 = 75
    // still clicks once.
    tap(px({0, 75})); // the item has moved up by 100
    EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "on"), 1);
}

TEST_F(ScrollTest, DisabledScrollViewDoesNotMove)
{
    scroll->setEnabled(false);
    drag({0, 0}, {0, 200});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-2f);
}

struct SliderTest : UiTest {
    Slider* slider = nullptr;
    Rect* fill = nullptr;
    Rect* handle = nullptr;
    Probe* probe = nullptr;

    void SetUp() override
    {
        UiTest::SetUp();
        probe = engine.world().createObject("Controller").addComponent<Probe>();
        core::Object& s = box("Volume", {0, -200}, {400, 40});
        core::Object& fillArea = engine.world().createObject("Fill Area", &s);
        // Fill and handle each sit in a stretched area of their own, because the slider places
        // them by anchors, which are fractions of the parent. The fill's right anchor and the
        // handle's anchors then equal the normalized value.
        stretch(*fillArea.addComponent<Rect>());
        fill = &stretch(*box("Fill", {0, 0}, {0, 0}, &fillArea).getComponent<Rect>());
        core::Object& slideArea = engine.world().createObject("Handle Slide Area", &s);
        stretch(*slideArea.addComponent<Rect>());
        handle = box("Handle", {0, 0}, {20, 0}, &slideArea).getComponent<Rect>();
        slider = s.addComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->maxValue = 10;
        slider->onValueChanged = actionsOn(probe->object(), "Value");
        step();
    }
};

TEST_F(SliderTest, PressAndDragSetTheValueWithinRange)
{
    // The slider spans x -200 to 200, so x 100 is 300 / 400 = 0.75 of the way, or 7.5 of 10. The
    // press alone sets the value, before any drag.
    step({{0, px({100, -200}), true, false}}); // three quarters along
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    EXPECT_NEAR(fill->anchorMax.x, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin.x, 0.75f, 1e-4f);
    step({{0, px({120, -200}), false, false}});
    step({{0, px({400, -200}), false, false}}); // past the end
    step({{0, px({400, -200}), false, true}});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    ASSERT_FALSE(probe->values.empty());
    EXPECT_FLOAT_EQ(probe->values.front(), 7.5f);
    EXPECT_FLOAT_EQ(probe->values.back(), 10);

    // Grabbing the handle off-centre does not make it jump.
    std::size_t before = probe->values.size();
    // At value 10 the handle is centred on x 200 and is 20 wide, so 195 grabs it 5 units off
    // centre. Taken as a plain track position, that press would give 9.875 and a notification.
    step({{0, px({195, -200}), true, false}});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(probe->values.size(), before);
    step({{0, px({195, -200}), false, true}});
}

TEST_F(SliderTest, ValuesClampRoundAndNotifyOnlyOnChange)
{
    slider->setValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(probe->values.empty()); // it was 0 already
    slider->wholeNumbers = true;
    // Rounding comes before the notification: the listener receives 7, not 6.6. The silent change
    // to 2 leaves that 7 as the sole entry.
    slider->setValue(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    slider->setValueWithoutNotify(2);
    EXPECT_EQ(probe->values, std::vector<float>{7});
    slider->setNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 5);

    slider->interactable = false; // the pointer no longer moves it
    // A press at the left end would set the value to 0 if the slider still reacted.
    step({{0, px({-200, -200}), true, false}});
    step({{0, px({-200, -200}), false, true}});
    EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST_F(UiTest, ToggleFlipsOnTapAndShowsItsCheck)
{
    auto* probe = engine.world().createObject("Controller").addComponent<Probe>();
    core::Object& t = box("Sound", {0, 0}, {80, 80});
    core::Object& check = box("Check", {0, 0}, {60, 60}, &t);
    auto* toggle = t.addComponent<Toggle>();
    toggle->graphic = check.getComponent<Graphic>();
    // No argument is bound, so the Probe receives the toggle's new state and records it as "on" or
    // "off".
    toggle->onValueChanged = actionsOn(probe->object(), "Flag");
    step();
    EXPECT_TRUE(toggle->isOn());
    tap(px({0, 0}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check.getComponent<Graphic>()->enabled());
    tap(px({10, 10}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(probe->calls, (Events{"off", "on"}));
    toggle->setIsOn(true); // unchanged: no notification
    EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(UiTest, ToggleWiredToSetActiveShowsAndHidesAPanel)
{
    // The panel covers y 150 to 250 and the toggle -40 to 40. The toggle is not a child of the
    // panel, so it stays active and can take the second tap while the panel is hidden.
    core::Object& panel = box("Panel", {0, 200}, {200, 100});
    core::Object& t = box("Show", {0, 0}, {80, 80});
    auto* toggle = t.addComponent<Toggle>();
    toggle->onValueChanged = actionsOn(panel, "SetActive"); // no argument: it receives isOn
    step();
    tap(px({0, 0}));
    EXPECT_FALSE(panel.activeSelf());
    tap(px({0, 0}));
    EXPECT_TRUE(panel.activeSelf()) << "turning the toggle on shows the panel again";
}

TEST_F(UiTest, ButtonTintFollowsPressAndInteractable)
{
    core::Object& o = box("Play", {0, 0}, {100, 100});
    auto* b = o.addComponent<Button>();
    auto* g = o.getComponent<Graphic>();
    step();
    EXPECT_EQ(g->tint(), b->normalColor);
    step({{0, px({0, 0}), true, false}});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(g->tint(), b->pressedColor);
    step({{0, px({0, 0}), false, true}});
    EXPECT_EQ(g->tint(), b->normalColor);
    b->setInteractable(false);
    step();
    EXPECT_EQ(g->tint(), b->disabledColor);
    // The tint is kept apart from the graphic's own colour and multiplied in when drawing: red 1 x
    // 0.78 and alpha 1 x 0.5. Changing color therefore does not undo the disabled look.
    g->color = {1, 0, 0, 1};
    EXPECT_EQ(g->drawColor(), (core::Color{0.78f, 0, 0, 0.5f}));
}

} // namespace
} // namespace ui::testing
