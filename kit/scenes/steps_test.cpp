// Small step controls: path ends, taps, swipes, the persistent flower burst and the pulsing button.
#include <gtest/gtest.h>

#include "kit/scenes/gesture_controls.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/path_anim_control.h"
#include "kit/scenes/step_controls.h"
#include "kit/scenes/test_support.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace kit::scenes {
namespace {

using testing::KitTest;
using testing::Recorder;

// Ending at once means inside StartAnimation itself: no frame runs between the call and the
// checks, so a finish put off to a later frame would fail here. Done must come exactly once and
// the moving object must be hidden.
TEST_F(KitTest, EmptyPathOrNoSpeedEndsAtOnce)
{
    for (float speed : {2.0f, 0.0f, -1.0f}) {
        core::Object& r = make("Receiver");
        auto* rec = r.addComponent<Recorder>();
        core::Object& scissors = make("Scissors");
        auto* p = scissors.addComponent<PathAnimControl>();
        p->animSpeed = speed;
        p->Oncomplete = calls(r, "Done");
        // Each pass has one reason to end: speed 2 is valid but has no points, while 0 and -1 have
        // a point but cannot travel.
        if (speed > 1)
            p->poses.clear(); // no points
        else
            p->poses = {&make("Dot")};
        frames(1);
        p->StartAnimation();
        EXPECT_EQ(rec->calls.size(), 1u) << "speed " << speed;
        EXPECT_FALSE(scissors.activeSelf());
    }
}

// The path runs from x = 0 through points at 1, 2, 3 and 4. With a 0.5 s step and the last turn
// due at 2.1 s, the points go at about 0.6, 1.1, 1.6 and 2.1 s, so the checks at 0.65 and 1.65 s
// fall just after a turn.
TEST_F(KitTest, PathHidesPointsAtEvenStepsAndEndsBeforeTheLast)
{
    core::Object& r = make("Receiver");
    auto* rec = r.addComponent<Recorder>();
    core::Object& scissors = make("Scissors", {0, 0, 0});
    auto* p = scissors.addComponent<PathAnimControl>();
    std::vector<core::Object*> dots;
    for (int i = 1; i <= 4; ++i) {
        dots.push_back(&make("Dot" + std::to_string(i), {static_cast<float>(i), 0, 0}));
        p->poses.emplace_back(dots.back());
    }
    p->animSpeed = 2; // 4 units: 2 s, 0.5 s a point
    p->Oncomplete = calls(r, "Done");
    frames(1);
    p->StartAnimation();
    seconds(0.65f);
    EXPECT_FALSE(dots[0]->activeSelf());
    EXPECT_TRUE(dots[1]->activeSelf());
    seconds(1.0f); // 1.65 s
    EXPECT_FALSE(dots[2]->activeSelf());
    // The total is now 2.15 s, later than both the end and the last point's turn, so a point still
    // visible shows that its turn was dropped and not merely pending.
    seconds(0.5f); // past the end at 2 s
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_TRUE(dots[3]->activeSelf()); // its turn (2.1 s) was cancelled by the end
}

// Three pictures need three taps. The two extra taps of the first round must not call Done again,
// and StartClick must make the control usable for a second full round.
TEST_F(KitTest, ClickEndsOnTheLastPictureThenIgnoresTaps)
{
    core::Object& r = make("Receiver");
    auto* rec = r.addComponent<Recorder>();
    core::Object& pump = make("Pump");
    pump.addComponent<ui::Image>();
    auto* c = pump.addComponent<MyClickControl>();
    c->sprs = {sprite(2, 2), sprite(3, 3), sprite(4, 4)};
    c->OnComplete = calls(r, "Done");
    frames(1);
    c->StartClick();
    for (int i = 0; i < 5; ++i)
        c->MyClick();
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_FALSE(ui::touchEnabled(pump));
    c->StartClick();
    // The count has to return to 0, or the next three taps would not run through the pictures from
    // the beginning.
    EXPECT_EQ(c->count, 0);
    for (int i = 0; i < 3; ++i)
        c->MyClick();
    EXPECT_EQ(rec->calls.size(), 2u);
}

struct SwipeCase {
    const char* name;
    float dx, dy; // screen pixels, y down
    // The letters of the directions that fired, joined in the order R, L, U, D; an empty text
    // means that none may fire.
    const char* fired;
};

TEST_F(KitTest, SwipeDirections)
{
    // Up has a negative dy because y grows downwards. The vector 200, -73 is about 20 degrees off
    // the horizontal and still counts as right, while an exact 45 degrees belongs to no direction.
    const SwipeCase cases[] = {
        {"right", 200, 0, "R"},        {"left", -200, 0, "L"},        {"up", 0, -200, "U"}, {"down", 0, 200, "D"},
        {"diagonal45", 200, -200, ""}, {"right20deg", 200, -73, "R"}, {"tap", 0, 0, ""},    {"tinyWobble", 5, 3, ""},
    };
    for (const SwipeCase& c : cases) {
        core::Object& r = make("Receiver");
        auto* rec = r.addComponent<Recorder>();
        auto* s = make("Swipe").addComponent<SwipeControl>();
        s->SwipeRight = calls(r, "Done");
        s->SwipeLeft = calls(r, "Done");
        s->SwipeUp = calls(r, "Done");
        s->SwipeDown = calls(r, "Done");
        // Tell the directions apart by which action list is wired: one at a time.
        std::string fired;
        for (const char* dir : {"R", "L", "U", "D"}) {
            // All four lists call the same Done, so the receiver cannot tell them apart. With one
            // flag on per pass, a growing call count names the direction.
            s->Right = *dir == 'R';
            s->Left = *dir == 'L';
            s->Up = *dir == 'U';
            s->Down = *dir == 'D';
            const std::size_t before = rec->calls.size();
            s->swipe({500, 300}, {500 + c.dx, 300 + c.dy});
            if (rec->calls.size() > before)
                fired += dir;
        }
        EXPECT_EQ(fired, c.fired) << c.name;
    }
}

TEST_F(KitTest, FlowerParticleCountsItsOwnInstances)
{
    make("Unrelated").setTag(keys::kRespawnTag); // another object with the tag does not count
    make("Unrelated2").setTag(keys::kRespawnTag);
    core::Object& first = make("Flowers");
    first.addComponent<FlowerParticle>();
    frames(1);
    EXPECT_FALSE(first.destroying());
    EXPECT_TRUE(first.keptAcrossScenes());
    core::Object& second = make("Flowers");
    second.addComponent<FlowerParticle>();
    // Checked without running a frame: the duplicate must be marked for destruction as soon as its
    // component is added, and the kept handle must still point to the first one.
    EXPECT_TRUE(second.destroying());
    EXPECT_EQ(FlowerParticle::kept.get(), first.getComponent<FlowerParticle>());
}

TEST_F(KitTest, PulsingStopsWhileTheGroupTakesNoPresses)
{
    core::Object& next = make("Next");
    auto* group = next.addComponent<ui::CanvasGroup>();
    auto* b = next.addComponent<CustomButton>();
    frames(1);
    seconds(0.3f);
    const float pulsing = next.transform().localScale().x;
    EXPECT_NE(pulsing, 1.1f);
    group->interactable = false;
    // The button gets one frame to notice the change before the scale is sampled; the next half
    // second must then leave that value as it is.
    frames(1);
    const float held = next.transform().localScale().x;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(next.transform().localScale().x, held);
    EXPECT_FALSE(b->isEnabled);
}

TEST_F(KitTest, GradeControlUsesGradeZeroOnAFreshStoreAndSkipsShortLists)
{
    core::Object& a = make("A");
    core::Object& b = make("B");
    auto* g = make("Look").addComponent<GradeControl>();
    g->objs = {&a, &b};
    frames(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    // Only indices 0 and 1 exist, so grade 3 lies past the end of the list.
    store().setInt(keys::kGrade, 3);
    g->InitSetup(); // no entry 3: all hidden, nothing read past the end
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

} // namespace
} // namespace kit::scenes
