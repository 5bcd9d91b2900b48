// The ambient animators and the exit panel, frame by frame.
#include "platform/anim/particle_system.h"
#include "platform/anim/waving_mesh.h"
#include "platform/core/time.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "services/common/ambient.h"
#include "services/common/arrow_animate.h"
#include "services/common/exit_panel.h"
#include "services/common/test_support.h"
#include "services/common/tween_helpers.h"
#include "services/common/wavy_sprite.h"

namespace services::common {
namespace {

using core::Object;
using core::Vec3;

using AnimatorsTest = testing::ServicesTest;

// Takes three helpers through one path: half of a one-second tween, a hide that must freeze it,
// quick toggles, then the rest of the way.
TEST_F(AnimatorsTest, TweenOnEnableHelpers)
{
    struct Case {
        const char* name;
        std::function<TweenOnEnable*(Object&)> add;
        std::function<float(Object&)> read;
        // Expected after 0.5 s: a move or turn from 0 to 4 stands at 2, a scale from 1 to 4 at
        // 2.5.
        float halfWay;
    };
    const std::vector<Case> cases = {
        // MoveHelperGen moves linearly whatever easeType says.
        {"MoveHelperGen", [](Object& o) { return o.addComponent<MoveHelperGen>(); },
         [](Object& o) { return o.transform().localPosition().x; }, 2},
        {"ScaleHelper2", [](Object& o) { return o.addComponent<ScaleHelper2>(); },
         [](Object& o) { return o.transform().localScale().x; }, 2.5f},
        {"RotateHelper", [](Object& o) { return o.addComponent<RotateHelper>(); },
         [](Object& o) { return o.transform().localEulerAngles().z; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = make(c.name);
        // Inactive while the fields are set, because enabling is what starts the tween.
        o.setActive(false);
        TweenOnEnable* h = c.add(o);
        h->FinalScale = {4, 4, 4};
        h->easeType = tween::Ease::linear;
        // With easeOutExpo the move would be at about 3.9 by half time, so reading 2 below proves
        // that the field is ignored.
        if (std::string(c.name) == "MoveHelperGen")
            h->easeType = tween::Ease::easeOutExpo; // not read
        if (std::string(c.name) == "ScaleHelper2")
            o.transform().setLocalScale({1, 1, 1});
        h->time = 1;
        o.setActive(true);
        // Compared after the toggles, to show that no second tween took this one's place.
        const tween::TweenId first = h->current();
        seconds(0.5f);
        EXPECT_NEAR(c.read(o), c.halfWay, 0.1f);
        // Hidden, it holds; shown again, the same tween goes on from where it stopped.
        o.setActive(false);
        const float held = c.read(o);
        seconds(0.3f);
        EXPECT_FLOAT_EQ(c.read(o), held);
        // Toggles with no frame between them must neither start another tween nor lose the place
        // reached.
        for (int i = 0; i < 3; ++i) {
            o.setActive(true);
            o.setActive(false);
        }
        o.setActive(true);
        EXPECT_EQ(h->current(), first);
        // 0.5 s before the hide and 0.6 s after it make 1.1 s of running, enough to finish a
        // one-second tween.
        seconds(0.6f);
        EXPECT_NEAR(c.read(o), 4, 0.05f);
    }
}

TEST_F(AnimatorsTest, PingPongHelperKeepsSwinging)
{
    Object& o = make("Cloud");
    o.setActive(false);
    auto* h = o.addComponent<MoveHelperGen>();
    h->FinalScale = {2, 0, 0};
    h->loopType = LoopType::pingPong;
    o.setActive(true);
    seconds(1.5f);
    // A move that ended at its target would stand at 2; half way between the ends shows it is
    // still swinging.
    EXPECT_NEAR(o.transform().localPosition().x, 1, 0.1f);
}

TEST_F(AnimatorsTest, PulsateBreathesInRealTimeAndLogsOnce)
{
    Object& o = make("Play");
    auto* p = o.addComponent<Pulsate>();
    // Game time stands still, so a changing scale can only come from the real clock.
    core::time().timeScale = 0;
    // Both start outside the possible range, so the first frame replaces them.
    float lo = 10, hi = -10;
    // The loop has to cover a whole breath, about 1.57 s at the default speed, to meet both ends
    // of the range.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        lo = std::min(lo, o.transform().localScale().x);
        hi = std::max(hi, o.transform().localScale().x);
    }
    EXPECT_NEAR(lo, 0.9f, 0.02f);
    EXPECT_NEAR(hi, 1.1f, 0.02f);
    // The flag set on the first pulsing frame is cleared only when pulsing stops, so all those
    // frames log once.
    EXPECT_EQ(logged("p"), 1);
    auto* group = o.addComponent<ui::CanvasGroup>();
    group->interactable = false; // a disabled button rests
    frames(2);
    // Whatever scale the pulse had reached, not the start scale: a disabled group stops the
    // writing without a reset.
    const float rest = o.transform().localScale().x;
    frames(10);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, rest);
    group->interactable = true;
    // Restores the start scale within the call. The frames after it show that update stays idle
    // although the group is interactable again.
    p->StopPulsate();
    frames(5);
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(AnimatorsTest, FloatingBobsAboutWhereItStarted)
{
    Object& cloud = make("Cloud", {3, 2, 0});
    auto* f = cloud.addComponent<Floating>();
    f->floatDistance = 0.5f;
    float lo = 10, hi = -10;
    // At the default speed of 2 a whole bob takes 2 pi / 2, about 3.14 s; a run shorter than that
    // could miss one of the ends.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        lo = std::min(lo, cloud.transform().position().y);
        hi = std::max(hi, cloud.transform().position().y);
        EXPECT_FLOAT_EQ(cloud.transform().position().x, 3);
    }
    EXPECT_NEAR(lo, 1.5f, 0.02f);
    EXPECT_NEAR(hi, 2.5f, 0.02f);
    // The axis changes in mid-bob, so the next update has to take the old offset off y before it
    // adds the new one to x.
    f->Vertical = false;
    f->Horizontal = true;
    frames(30);
    EXPECT_NE(cloud.transform().position().x, 3);
    EXPECT_NEAR(cloud.transform().position().y, 2, 1e-4f); // back at rest on the axis it left
}

// A guide's arrow is sent from step to step (its parent moved, or itself put elsewhere): it bobs about
// its new place, not the one it started at.
TEST_F(AnimatorsTest, FloatingFollowsWhereItIsPut)
{
    Object& holder = make("Holder", {0, 0, 0});
    Object& pointer = make("Pointer", {1, 1, 0}, &holder);
    Object& loose = make("Loose", {0, 0, 0});
    for (Object* o : {&pointer, &loose})
        o->addComponent<Floating>()->floatDistance = 0.5f;
    // Both arrows are in mid-bob when they are moved, so an offset wrongly kept or removed would
    // shift the limits checked below.
    frames(10);
    // The holder carries the pointer's rest place from (1, 1) to (5, -2) without touching its
    // local position. The loose arrow's local position does change, which makes (-2, 6) its new
    // rest place.
    holder.transform().setPosition({4, -3, 0});
    loose.transform().setPosition({-2, 6, 0});
    float lo[2] = {100, 100}, hi[2] = {-100, -100};
    for (int i = 0; i < 240; ++i) {
        frames(1);
        const float y[2] = {pointer.transform().position().y, loose.transform().position().y};
        for (int k = 0; k < 2; ++k)
            lo[k] = std::min(lo[k], y[k]), hi[k] = std::max(hi[k], y[k]);
        EXPECT_FLOAT_EQ(pointer.transform().position().x, 5);
        EXPECT_FLOAT_EQ(loose.transform().position().x, -2);
    }
    EXPECT_NEAR(lo[0], -2.5f, 0.02f);
    EXPECT_NEAR(hi[0], -1.5f, 0.02f);
    EXPECT_NEAR(lo[1], 5.5f, 0.02f);
    EXPECT_NEAR(hi[1], 6.5f, 0.02f);
}

TEST_F(AnimatorsTest, ArrowOnEveryFrameKeepsOneLoop)
{
    Object& arrow = make("Arrow", {0, 0, 0});
    arrow.addComponent<ui::Image>();
    Object& target = make("Target", {2, 0, 0});
    Object& holder = make("Holder");
    // Inactive until the fields are set, because onEnable applies the colour and sprite.
    holder.setActive(false);
    auto* a = holder.addComponent<ArrowAnimate>();
    a->Arrow = &arrow;
    a->moveToObj = &target;
    a->isAnimate = true;
    a->isOnUpdate = true;
    a->isColorChange = true;
    a->ArrowColor = {1, 0, 0, 1};
    a->arrowSprs = {sprite(10, 10), sprite(30, 20)};
    holder.setActive(true);
    // Index 1 is the sprite that gets applied; the list still needs two entries for that to
    // happen.
    EXPECT_EQ(arrow.getComponent<ui::Image>()->sprite, a->arrowSprs[1]);
    EXPECT_EQ(arrow.getComponent<ui::Image>()->color, a->ArrowColor);
    // With isOnUpdate set, enabling does not start the loop; this first frame does.
    frames(1);
    const tween::TweenId loop = a->loopTween();
    seconds(0.15f);
    EXPECT_EQ(a->loopTween(), loop);
    EXPECT_NEAR(arrow.transform().position().x, 1, 0.1f); // half a leg of 0.3 s: really moving
    // 0.45 s in all: 0.3 s out to x = 2, then 0.15 s back to x = 1.
    seconds(0.3f);
    EXPECT_NEAR(arrow.transform().position().x, 1, 0.1f); // half way back
    // Ends the loop from outside, so its stored id no longer counts as running.
    tween::stopAll(arrow);
    frames(1);
    EXPECT_NE(a->loopTween(), loop); // something stopped it: the frame restarted it
    EXPECT_TRUE(tween::isRunning(a->loopTween()));
}

TEST_F(AnimatorsTest, FlareTumblesAndParticlesGoToTheirLayer)
{
    Object& flare = make("Flare");
    flare.addComponent<RotateFlareHolder>();
    seconds(1);
    const core::Quat q = flare.transform().localRotation();
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-4);
    // A w of 1 means no turn and 0.99 is a turn of about 16 degrees; a second at 60, 30 and 12
    // degrees about the three axes goes well beyond that.
    EXPECT_LT(q.w, 0.99f);
    Object& sparks = make("Sparks");
    auto* ps = sparks.addComponent<anim::ParticleSystem>();
    // Starts on a different layer, so the final value can only come from the component.
    ps->sortingLayer = "Default";
    sparks.addComponent<SortingLayerOrder>();
    frames(1);
    EXPECT_EQ(ps->sortingLayer, "Particle");
}

TEST_F(AnimatorsTest, WavySpriteDrivesTheWavingMesh)
{
    Object& flag = make("Flag");
    flag.setActive(false);
    auto* w = flag.addComponent<WavySprite>();
    w->texture = sprite(200, 100);
    w->divisionsX = 3;
    w->divisionsY = 2;
    w->staticSide = StaticSide::Left;
    w->waveDirection = WaveDirection::Vertical;
    w->waveForce = 0.1f;
    flag.setActive(true);
    anim::WavingMesh* mesh = w->mesh();
    ASSERT_NE(mesh, nullptr);
    // The 200 by 100 texture keeps its two-to-one shape at a width of 1.
    EXPECT_FLOAT_EQ(w->meshWidth(), 1);
    EXPECT_FLOAT_EQ(w->meshHeight(), 0.5f);
    seconds(0.5f);
    EXPECT_EQ(mesh->localVertices().size(), 5u * 4u); // (divisions + 2) vertices each way
    EXPECT_EQ(mesh->staticSide, StaticSide::Left);
    // A change of a setting reaches the mesh on the next frame; unchanged ones are not pushed again.
    w->waveForce = 0.2f;
    w->divisionsX = 1;
    mesh->waveSpeed = 7; // set on the mesh directly: the sprite's own value did not change
    frames(2);
    EXPECT_FLOAT_EQ(mesh->waveForce, 0.2f);
    // divisionsX is now 1 and divisionsY still 2, so the grid is (1 + 2) by (2 + 2), 12 vertices.
    EXPECT_EQ(mesh->localVertices().size(), 3u * 4u);
    EXPECT_FLOAT_EQ(mesh->waveSpeed, 7);
    EXPECT_EQ(WavySprite::staticSideCode(StaticSide::None), 0);
    EXPECT_EQ(WavySprite::staticSideCode(StaticSide::Bottom), 3);
}

TEST_F(AnimatorsTest, ExitPanelOpensOnBackAndNoParksIt)
{
    Object& holder = make("ExitPanel");
    Object& dialog = make("Dialog", {}, &holder);
    dialog.transform().setLocalPosition(ExitPanel::kParked);
    dialog.setActive(false);
    auto* panel = holder.addComponent<ExitPanel>();
    EXPECT_TRUE(holder.keptAcrossScenes());
    // A second panel switches its own object off and leaves the first in use.
    Object& copy = make("ExitPanel");
    copy.addComponent<ExitPanel>();
    EXPECT_FALSE(copy.activeSelf());
    input::injectKey(input::Key::Escape, true);
    frames(1);
    // Released on a frame of its own, so that the later injection is a new press.
    input::injectKey(input::Key::Escape, false);
    frames(1);
    EXPECT_TRUE(panel->isOpen());
    panel->No();
    // No parks the dialog by moving it and leaves it active, so its active state does not tell
    // whether the panel is open.
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(dialog.transform().localPosition(), ExitPanel::kParked);
    EXPECT_FALSE(panel->isOpen());
    input::injectKey(input::Key::Escape, true);
    frames(1);
    // Back brings the parked dialog to the holder's origin again.
    EXPECT_EQ(dialog.transform().localPosition(), Vec3(0, 0, 0));
    // The holder is kept across scenes, so the test removes it itself.
    engine.world().destroyImmediate(holder);
}

} // namespace
} // namespace services::common
