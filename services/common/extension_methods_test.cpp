// The operation library: one table per family of operations, on real objects, tweens and widgets.
#include "services/common/extension_methods.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "services/common/test_support.h"

namespace services::common {
namespace {

using core::Object;
using core::Vec3;
using testing::Recorder;
using EM = ExtensionMethods;

// Gives the tests one piece to act on, two markers to act between and a Recorder that logs
// callbacks. The three positions differ in x and y, so a tween that reads the wrong marker ends in
// a visibly wrong place; Start also stands at depth 3 to expose operations that change the depth.
struct ExtensionMethodsTest : testing::ServicesTest {
    Object* obj = nullptr;
    Object* start = nullptr;
    Object* end = nullptr;
    Object* managerObj = nullptr;
    Recorder* manager = nullptr;

    void SetUp() override
    {
        ServicesTest::SetUp();
        obj = &make("Piece", {5, 5, 0});
        start = &make("Start", {1, 2, 3});
        end = &make("End", {4, -2, 0});
        managerObj = &make("Manager");
        manager = managerObj->addComponent<Recorder>();
    }
};

// Compares axis by axis, so a failure names the axis that is off. The tolerance absorbs float
// rounding in the tweens.
void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Every position tween: where it starts, where it ends, whether it activates and which callback comes.
TEST_F(ExtensionMethodsTest, PositionTweensStartEndActivateAndCallBack)
{
    // One row per overload. The lambdas capture nothing and get the fixture as a parameter, so the
    // table can be built once and each row run against freshly reset objects.
    struct Case {
        const char* name;
        std::function<void(ExtensionMethodsTest&)> run;
        Vec3 first; // after the call, before any frame
        // Where the piece rests once the tween is over. For the offset row that is Start (1, 2)
        // plus (2, -1), giving (3, 1) at depth 0.
        Vec3 last;
        // Whether the call itself switches the piece on; it is inactive before each run.
        bool activates;
        const char* callback;
    };
    // Where the piece stands before each case. The "from" and "home" rows must find this position
    // for themselves, since they are given no marker for it.
    const Vec3 home{5, 5, 0};
    const std::vector<Case> cases = {
        {"moveTo markers",
         [](auto& t) { EM::moveTo(*t.obj, *t.start, *t.end, 0.5f); },
         {1, 2, 3},
         {4, -2, 0},
         true,
         nullptr},
        {"moveTo callback",
         [](auto& t) { EM::moveTo(*t.obj, *t.start, *t.end, 0.5f, *t.managerObj, "Done"); },
         {1, 2, 3},
         {4, -2, 0},
         true,
         "Done"},
        {"moveTo callback int",
         [](auto& t) { EM::moveTo(*t.obj, *t.start, *t.end, 0.5f, *t.managerObj, "DoneWith", 7); },
         {1, 2, 3},
         {4, -2, 0},
         true,
         "DoneWith 7"},
        {"moveTo point",
         [](auto& t) {
             EM::moveTo(*t.obj, *t.start, Vec3{0, 1, 2}, 0.5f);
         },
         {1, 2, 3},
         {0, 1, 2},
         false,
         nullptr},
        {"moveTo point callback",
         [](auto& t) {
             EM::moveTo(*t.obj, *t.start, Vec3{0, 1, 2}, 0.5f, *t.managerObj, "Done");
         },
         {1, 2, 3},
         {0, 1, 2},
         false,
         "Done"},
        // The offset form puts the target at depth 0 although the start marker stands at depth 3.
        {"moveTo offset",
         [](auto& t) { EM::moveTo(*t.obj, *t.start, 2.0f, -1.0f, 0.5f); },
         {1, 2, 3},
         {3, 1, 0},
         false,
         nullptr},
        {"moveToEffect",
         [](auto& t) { EM::moveToEffect(*t.obj, *t.start, *t.end, Ease::easeOutBack, 0.5f); },
         {1, 2, 3},
         {4, -2, 0},
         true,
         nullptr},
        {"moveToEffect callback int",
         [](auto& t) {
             EM::moveToEffect(*t.obj, *t.start, *t.end, Ease::easeOutCirc, 0.5f, *t.managerObj, "DoneWith", 3);
         },
         {1, 2, 3},
         {4, -2, 0},
         true,
         "DoneWith 3"},
        {"moveFromEffect",
         [](auto& t) { EM::moveFromEffect(*t.obj, *t.start, Ease::spring, 0.5f); },
         {1, 2, 3},
         home,
         true,
         nullptr},
        {"moveFromEffect callback",
         [](auto& t) { EM::moveFromEffect(*t.obj, *t.start, Ease::linear, 0.5f, *t.managerObj, "Done"); },
         {1, 2, 3},
         home,
         true,
         "Done"},
        // Home ignores its start marker: it jumps to the end marker and travels back.
        {"moveToEffectHome",
         [](auto& t) {
             EM::moveToEffectHome(*t.obj, *t.start, *t.end, Ease::linear, 0.5f, *t.managerObj, "DoneWith", 1);
         },
         {4, -2, 0},
         home,
         true,
         "DoneWith 1"},
        {"resetObjPos",
         [](auto& t) {
             EM::resetObjPos(*t.obj, Vec3{0, 0, 0}, true);
         },
         home,
         {0, 0, 0},
         false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one piece, so position, active flag and log are put back first. Starting
        // inactive is what makes the activates column meaningful: an object that was already on
        // would hide a missing activation.
        obj->transform().setPosition(home);
        obj->setActive(false);
        manager->calls.clear();
        c.run(*this);
        // Checked before a frame has passed, so the jump to the start has to happen inside the
        // call and not on the first tween step. The resetObjPos row expects home here, because
        // that operation makes no jump.
        expectNear(obj->transform().position(), c.first);
        EXPECT_EQ(obj->activeSelf(), c.activates);
        // Just longer than the longest tween in the table, 0.5 s. Rows that leave the piece
        // inactive must still arrive, so these tweens also run on an inactive object.
        seconds(0.6f);
        expectNear(obj->transform().position(), c.last);
        if (c.callback) {
            // Comparing the whole log, not searching it, also fails when the callback comes twice
            // or another one comes with it.
            EXPECT_EQ(manager->calls, std::vector<std::string>{c.callback});
        } else {
            EXPECT_TRUE(manager->calls.empty());
        }
    }
}

TEST_F(ExtensionMethodsTest, MarkersAreReadOnceWhenCalled)
{
    EM::moveTo(*obj, *start, *end, 0.5f);
    // Moved straight after the call, while the tween is still ahead. If the marker were read again
    // on a later step, the piece would end at (-9, -9, 0) instead of (4, -2, 0).
    end->transform().setPosition({-9, -9, 0});
    seconds(0.6f);
    expectNear(obj->transform().position(), {4, -2, 0});
}

// Showing a hand or a loop again replaces the loop: one tween, never a pile.
TEST_F(ExtensionMethodsTest, RepeatedLoopsKeepOneTween)
{
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the braced list could not be deduced.
    for (auto loop : {+[](Object&o, Object&s, Object&e) { return EM::arrowhandAnim(o, s, e, 1); },
                      +[](Object&o, Object&s, Object&e) { return EM::moveToLoop(o, s, e, 1); }}) {
        std::vector<tween::TweenId> ids;
        for (int i = 0; i < 5; ++i) {
            ids.push_back(loop(*obj, *start, *end));
            // Lets the new loop run for a moment, so the next call has to replace a tween that is
            // really in progress.
            frames(2);
        }
        // Stops one short of the end: every id but the newest must be dead. Writing i + 1 < size
        // avoids the unsigned wrap that size - 1 would give on an empty list.
        for (std::size_t i = 0; i + 1 < ids.size(); ++i)
            EXPECT_FALSE(tween::isRunning(ids[i])) << i;
        EXPECT_TRUE(tween::isRunning(ids.back()));
        // Besides being checked here, this clears the piece of tweens before the second kind of
        // loop takes its turn.
        EM::HideHand(*obj);
        EXPECT_FALSE(tween::isTweening(*obj));
        EXPECT_FALSE(obj->activeSelf());
    }
}

TEST_F(ExtensionMethodsTest, LoopsRestartOrSwing)
{
    EM::arrowhandAnim(*obj, *start, *end, 1);
    // x goes from 1 to 4 in one second. After 1.5 s the hand is half a cycle past its restart: 1 +
    // 0.5 * 3 = 2.5.
    seconds(1.5f); // half way through the second cycle: restarted from the start
    EXPECT_NEAR(obj->transform().position().x, 2.5f, 0.1f);
    EM::HideHand(*obj);
    EM::moveToLoop(*obj, *start, *end, 1);
    // The swinging loop reaches 4 after one second and has come half of the way back: 4 - 0.5 * 3
    // = 2.5. Another half second returns it to the start, x = 1.
    seconds(1.5f); // half way back
    EXPECT_NEAR(obj->transform().position().x, 2.5f, 0.1f);
    seconds(0.5f);
    EXPECT_NEAR(obj->transform().position().x, 1, 0.1f);
}

TEST_F(ExtensionMethodsTest, ScaleTweens)
{
    struct Case {
        const char* name;
        Vec3 before;
        std::function<void(ExtensionMethodsTest&)> run;
        // As with positions, first is read before a frame passes. popUp and DreamShow set their
        // starting scale inside the call, while scaleTo and DreamHide leave the scale as it was.
        // The DreamShow row starts at (2, 1, 1) and ends at (2, 2, 2), because the x scale is used
        // for all three axes.
        Vec3 first, last;
        bool activates;
        const char* callback;
    };
    const std::vector<Case> cases = {
        {"scaleTo",
         {1, 1, 1},
         [](auto& t) { EM::scaleTo(*t.obj, 2, 3, 4, 0.5f); },
         {1, 1, 1},
         {2, 3, 4},
         false,
         nullptr},
        {"scaleTo callback int",
         {1, 1, 1},
         [](auto& t) { EM::scaleTo(*t.obj, 2, 2, 2, 0.5f, *t.managerObj, "DoneWith", 4); },
         {1, 1, 1},
         {2, 2, 2},
         false,
         "DoneWith 4"},
        {"popUp",
         {1, 1, 1},
         [](auto& t) { EM::popUp(*t.obj, 0.2f, 1.5f, 0.5f, *t.managerObj, "Done"); },
         {0.2f, 0.2f, 0.2f},
         {1.5f, 1.5f, 1.5f},
         true,
         "Done"},
        {"DreamShow", {2, 1, 1}, [](auto& t) { EM::DreamShow(*t.obj); }, {0, 0, 0}, {2, 2, 2}, true, nullptr},
        // Already at zero: it "grows" to its own x, 0, and stays invisible.
        {"DreamShow from zero", {0, 0, 0}, [](auto& t) { EM::DreamShow(*t.obj); }, {0, 0, 0}, {0, 0, 0}, true, nullptr},
        // Hidden at zero scale but still active.
        {"DreamHide", {1, 1, 1}, [](auto& t) { EM::DreamHide(*t.obj); }, {1, 1, 1}, {0, 0, 0}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scale tween left from the previous row would write over the scale set on the next
        // line.
        tween::stopAll(*obj);
        obj->transform().setLocalScale(c.before);
        obj->setActive(false);
        manager->calls.clear();
        c.run(*this);
        expectNear(obj->transform().localScale(), c.first);
        EXPECT_EQ(obj->activeSelf(), c.activates);
        // DreamShow takes a full second, so the wait is longer than the 0.5 s given to the other
        // timed rows.
        seconds(1.1f);
        expectNear(obj->transform().localScale(), c.last);
        if (c.callback) {
            EXPECT_EQ(manager->calls, std::vector<std::string>{c.callback});
        }
    }
}

TEST_F(ExtensionMethodsTest, ScaleLoopSwingsBack)
{
    EM::scaleToLoop(*obj, 2, 2, 2, 1);
    // One second up to 2 and one second back, so a full swing ends at the original scale of 1.
    seconds(2);
    EXPECT_NEAR(obj->transform().localScale().x, 1, 0.05f);
}

TEST_F(ExtensionMethodsTest, RotateAndValueTweens)
{
    start->transform().setEulerAngles({0, 0, 30});
    EM::RotateToZ(*obj, *start, 90, 0.5f);
    // The start rotation is applied by the call itself, before the first frame.
    EXPECT_NEAR(obj->transform().eulerAngles().z, 30, 1e-3);
    seconds(0.6f);
    EXPECT_NEAR(obj->transform().eulerAngles().z, 90, 1e-2);

    EM::ValueUpdate(*obj, 0, 10, 0.5f, *managerObj, "Updated", "Done");
    seconds(0.6f);
    // An assertion that ends the test, since back() on an empty vector below would be undefined
    // behaviour.
    ASSERT_FALSE(manager->values.empty());
    // From 0 to 10 the reported values may not step backwards, and the last one must be the target
    // itself rather than the value of the last frame before the end.
    EXPECT_TRUE(std::is_sorted(manager->values.begin(), manager->values.end()));
    EXPECT_FLOAT_EQ(manager->values.back(), 10);
    EXPECT_EQ(manager->calls, std::vector<std::string>{"Done"});
    // Emptied so that the final check can show that the form without onComplete makes no
    // completion call. The values are kept, as back() reads just the newest one.
    manager->calls.clear();
    EM::ValueUpdate(*obj, 5, 0, 0.2f, *managerObj, "Updated");
    seconds(0.3f);
    EXPECT_FLOAT_EQ(manager->values.back(), 0);
    EXPECT_TRUE(manager->calls.empty());
}

TEST_F(ExtensionMethodsTest, VisibilityGroups)
{
    Object& parent = make("Panel");
    Object& a = make("A", {}, &parent);
    Object& b = make("B", {}, &parent);
    // Both panels share a parent, and A is set through the single form first, so the two forms can
    // be compared on the ignoreParentGroups flag.
    Objects both{&a, &b};
    // Single form: also ignores parent groups; array form leaves that flag alone.
    EM::VisibleObj(a, true);
    EXPECT_TRUE(a.getComponent<ui::CanvasGroup>()->ignoreParentGroups);
    EM::VisibleObj(both, true);
    EXPECT_FALSE(b.getComponent<ui::CanvasGroup>()->ignoreParentGroups);
    // Two elements at alpha 1 add up to 2. Code that wants to know whether a whole set is visible
    // has to compare with the element count, not with 1.
    EXPECT_FLOAT_EQ(EM::getAlpha(both), 2); // a sum, not a mean
    EM::VisibleObj(both, false);
    EXPECT_FLOAT_EQ(EM::getAlpha(both), 0);
    // Hiding goes beyond alpha: the group also stops taking input.
    EXPECT_FALSE(a.getComponent<ui::CanvasGroup>()->interactable);
    EM::setAlpha(both, 0.25f);
    // The array setter gives the full value to each element and does not divide it between them,
    // so B alone reads 0.25.
    EXPECT_FLOAT_EQ(EM::getAlpha(b), 0.25f);

    Object& fresh = make("Fresh");
    EM::EnableDrag(fresh, false);
    // EnableDrag adds a visibility group to an object that has none, unlike getAlpha, which
    // reports its absence as an error. The assertion guards the dereferences below.
    ASSERT_NE(fresh.getComponent<ui::CanvasGroup>(), nullptr);
    EXPECT_FALSE(fresh.getComponent<ui::CanvasGroup>()->blocksRaycasts);
    // Turning dragging off must not change how the object looks, so the new group stays fully
    // opaque.
    EXPECT_FLOAT_EQ(fresh.getComponent<ui::CanvasGroup>()->alpha, 1);

    // Missing elements are skipped.
    Objects withGap{&a, nullptr, &b};
    EM::Active(withGap);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

TEST_F(ExtensionMethodsTest, MissingComponentIsAClearError)
{
    Object& bare = make("Bare");
    // Caught by hand because the message matters too: it has to name the object and what it lacks,
    // so the culprit can be found in a scene.
    try {
        EM::getAlpha(bare);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Bare has no visibility group"), std::string::npos) << e.what();
    }
    EXPECT_THROW(EM::SetFill(bare, 1), std::runtime_error);
}

TEST_F(ExtensionMethodsTest, FadeRunsInRealTimeWhilePaused)
{
    auto* image = obj->addComponent<ui::Image>();
    obj->setActive(false);
    // Stops game time. A fade driven by the game clock would stay at its start value of 0 through
    // the 0.6 s below.
    core::time().timeScale = 0;
    EM::FadeTo(*obj, 0, 1, 0.5f);
    EXPECT_TRUE(obj->activeSelf());
    // The start value is already applied when the call returns, so the image does not flash at its
    // old alpha for a frame.
    EXPECT_FLOAT_EQ(image->rendererAlpha(), 0);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(image->rendererAlpha(), 1);
}

TEST_F(ExtensionMethodsTest, SpritesColoursAndFills)
{
    auto* image = obj->addComponent<ui::Image>();
    const render::SpriteRef wide = sprite(200, 100);
    // The size is the sprite's world size times ratio. This sprite measures 2 by 1 world units:
    // ratio 100 gives 200 by 100, and ratio 50 below gives 100 by 50.
    EM::SetSprite(*obj, wide, 100, false);
    EXPECT_EQ(EM::GetSprite(*obj), wide);
    EXPECT_EQ(image->rect().size(), core::Vec2(200, 100));
    EXPECT_FALSE(obj->activeSelf());
    EM::SetSprite(*obj, wide, 50);
    EXPECT_EQ(image->rect().size(), core::Vec2(100, 50));
    EXPECT_TRUE(obj->activeSelf());
    // Switched off to show that ChangSprite resizes the widget to 200 by 100 again yet leaves the
    // active flag alone, where SetSprite would write it.
    obj->setActive(false);
    EM::ChangSprite(*obj, wide);
    EXPECT_EQ(image->rect().size(), core::Vec2(200, 100));
    EXPECT_FALSE(obj->activeSelf());

    EM::SetColor(*obj, {1, 0, 0, 0.5f});
    EXPECT_EQ(EM::GetColor(*obj), (core::Color{1, 0, 0, 0.5f}));
    EM::SetFill(*obj, 0.3f);
    EXPECT_FLOAT_EQ(EM::GetFill(*obj), 0.3f);
    // Called without a value, it fills the image completely.
    EM::FillValue(*obj);
    EXPECT_FLOAT_EQ(EM::GetFill(*obj), 1);
    EM::SetRenderAlpha(*obj, 0.4f);
    EXPECT_FLOAT_EQ(image->rendererAlpha(), 0.4f);

    EM::HAdHideAndSetDefaultPos(*obj);
    EXPECT_EQ(image->rect().anchoredPosition, core::Vec2(-370, -180));
    EM::HAdHideAndSetPos(*obj, {10, 20});
    EXPECT_EQ(image->rect().anchoredPosition, core::Vec2(10, 20));
}

TEST_F(ExtensionMethodsTest, TransformHelpers)
{
    EM::SetPosition(*obj, 1, 2, 3);
    EXPECT_EQ(EM::GetPosition(*obj), Vec3(1, 2, 3));
    // Adds to the current position: (1 + 1, 2 - 1), with the depth kept at 3.
    EM::ObjectOffset(*obj, 1, -1);
    EXPECT_EQ(EM::GetPosition(*obj), Vec3(2, 1, 3));
    EM::SetPosition(*obj, *end);
    EXPECT_EQ(EM::GetPosition(*obj), end->transform().position());
    EM::SetScale(*obj, 2);
    EM::SetScale(*start, 1, 2, 3);
    // Component-wise sum of (2, 2, 2) and (1, 2, 3).
    EXPECT_EQ(EM::GetScale(Objects{obj, start}), Vec3(3, 4, 5));
    EM::SetRotation(*obj, 0, 0, 45);
    EM::SetRotation(*start, *obj);
    EXPECT_NEAR(start->transform().eulerAngles().z, 45, 1e-3);
    end->setActive(false);
    // The first object is moved and activated, but the visibility group checked below sits on the
    // second one, the target. A marker passed here is therefore changed by the call.
    EM::SetPositionAndVisible(*end, *start, true);
    EXPECT_TRUE(end->activeSelf());
    EXPECT_EQ(end->transform().position(), start->transform().position());
    EXPECT_TRUE(start->getComponent<ui::CanvasGroup>()->interactable);
}

TEST_F(ExtensionMethodsTest, MeasuresAndRanges)
{
    // The x and y differences are 3 and 4, so the distance is 5; the depth of 50 would show up at
    // once if it were counted.
    Object& a = make("A", {0, 0, 0});
    Object& b = make("B", {3, 4, 50});
    EXPECT_FLOAT_EQ(EM::getDistance(a, b), 5); // depth does not count
    struct Hit {
        Vec3 at;
        float maxX, maxY;
        bool hit;
    };
    // Each axis is compared on its own by absolute difference, and both must be below their limit.
    // So (-1.9, 1.9) hits although the straight distance is about 2.69, and (0, -3) misses on y
    // alone.
    for (const Hit& h : std::vector<Hit>{{{1, 1, 0}, 2, 2, true},
                                         {{2, 0, 0}, 2, 2, false}, // exactly maxX apart: strict
                                         {{-1.9f, 1.9f, 0}, 2, 2, true},
                                         {{0, -3, 0}, 2, 2, false}}) {
        b.transform().setPosition(h.at);
        EXPECT_EQ(EM::CheckHit(a, b, h.maxX, h.maxY), h.hit) << h.at.x << "," << h.at.y;
    }
    struct Range {
        float value, orgStart, orgEnd, newStart, newEnd, expected;
    };
    // Values map linearly and are not clamped: 5 in 0..10 is half way, giving 100 + 0.5 * 100 =
    // 150, while 15 lies beyond the range and gives 1.5.
    for (const Range& r : std::vector<Range>{{5, 0, 10, 0, 1, 0.5f},
                                             {5, 0, 10, 100, 200, 150},
                                             {15, 0, 10, 0, 1, 1.5f},
                                             {3, 3, 3, 0, 1, 0}, // equal limits: the new start
                                             {7, 2, 2, 40, 80, 40}}) {
        // A null object is fine here, because the function takes it without reading it.
        EXPECT_FLOAT_EQ(EM::SetRange(nullptr, r.value, r.orgStart, r.orgEnd, r.newStart, r.newEnd), r.expected);
    }
    EXPECT_FLOAT_EQ(EM::SetRange(nullptr, 2.5f, 0, 10), 0.25f);
    EXPECT_FLOAT_EQ(EM::SetRange(nullptr, 1, 4, 4), 0);
}

TEST_F(ExtensionMethodsTest, NamesAndChildren)
{
    struct Name {
        const char* name;
        bool number;
    };
    // A leading sign is accepted, trailing text is not. 2147483647 is the largest 32-bit signed
    // value; one more must be refused, not wrapped to a negative number.
    for (const Name& n : std::vector<Name>{{"12", true},
                                           {"-3", true},
                                           {"+4", true},
                                           {"2147483647", true},
                                           {"2147483648", false},
                                           {"12a", false},
                                           {"", false},
                                           {"Truck", false}}) {
        obj->setName(n.name);
        EXPECT_EQ(EM::NameCheck(*obj), n.number) << n.name;
    }
    Object& group = make("Group");
    for (const char* c : {"0", "1", "2"})
        make(c, {}, &group);
    EXPECT_EQ(EM::Length(group), 3);
    // Starts with two null references for a group of three children, so the last child has no slot
    // yet.
    Objects into(2);
    EM::getObjectsFromGroup(into, group); // too short: grows instead of writing past its end
    ASSERT_EQ(into.size(), 3u);
    EXPECT_EQ(into[2]->name(), "2");
    // The overload with the group first and the array second. It starts from an empty array and
    // must keep the children in their order.
    Objects other;
    EM::getObjectsFromGroup(group, other);
    ASSERT_EQ(other.size(), 3u);
    EXPECT_EQ(other[0]->name(), "0");
}

TEST_F(ExtensionMethodsTest, RandomPermutations)
{
    struct Case {
        std::vector<int> ary;
        // 0 stands for the whole array, a positive count for that many leading elements, and a
        // negative one changes nothing.
        int maxN;
        std::size_t permuted; // elements 0..permuted-1 hold 0..permuted-1
        std::vector<int> untouchedTail;
    };
    const std::vector<Case> cases = {
        {{9, 9, 9, 9, 9}, 0, 5, {}}, {{9, 9, 9, 7, 8}, 3, 3, {7, 8}}, {{}, 0, 0, {}},
        {{9, 9}, 4, 4, {}}, // more than the array holds: it grows instead of being overrun
        {{9, 9}, -1, 0, {9, 9}},
    };
    for (const Case& c : cases) {
        std::vector<int> ary = c.ary;
        EM::GenerateRandArray(ary, c.maxN);
        // Splits the result at the permuted count. The order is random, so the head is sorted and
        // compared with 0, 1, 2 and so on: every number must be there exactly once. The tail is
        // compared as it is.
        std::vector<int> head(ary.begin(), ary.begin() + static_cast<long>(c.permuted));
        std::sort(head.begin(), head.end());
        std::vector<int> expected(c.permuted);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(head, expected) << c.maxN;
        EXPECT_EQ(std::vector<int>(ary.begin() + static_cast<long>(c.permuted), ary.end()), c.untouchedTail);
    }
    // Every order of three turns up: the draw is a real permutation, not a fixed one.
    std::set<std::vector<int>> seen;
    // Three elements have 3! = 6 orders. With equally likely orders, the chance that 200 draws
    // miss one is about 6 * (5/6)^200, below one in 10^14, so the test does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> ary{4, 5, 6};
        seen.insert(EM::ShuffleArray(ary));
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(ExtensionMethodsTest, FlagArrays)
{
    struct Case {
        std::vector<bool> before;
        const char* str;
        std::vector<bool> after;
    };
    // One character per element: 0 clears the flag, while 1 and also x set it. When the string is
    // shorter than the array, the remaining elements here stay false.
    for (const Case& c : std::vector<Case>{{{false, false, false, false}, "1011", {true, false, true, true}},
                                           {{false, false, false}, "1", {true, false, false}},
                                           {{false}, "x0", {true, false}}}) { // longer string: the array grows
        std::vector<bool> flags = c.before;
        EXPECT_EQ(EM::CheckLevels(flags, c.str), c.after) << c.str;
    }
    std::vector<bool> flags(3, false);
    EXPECT_EQ(EM::BoolControl(flags, true), std::vector<bool>(3, true));
}

TEST_F(ExtensionMethodsTest, DraggedObjectFollowsThePointerOnTheCanvasPlane)
{
    // PlayRewardParticle and the pointer helpers get no reference to what they need and depend on
    // scene objects with fixed names, so this name must match. The camera stands off the origin,
    // so leaving out its position would show in the result.
    Object& eye = make("Main Camera", {2, 1, -10});
    auto* camera = eye.addComponent<render::Camera>();
    input::injectPointerDown(1, {640, 360});
    input::injectPointerMove(1, {740, 300});
    // Gives the input system frames in which to take in the injected events before the position is
    // read.
    frames(2);
    EM::getMousePosition(*obj);
    const Vec3 expected = camera->screenToWorld({740, 300});
    EXPECT_NEAR(obj->transform().position().x, expected.x, 1e-4);
    EXPECT_NEAR(obj->transform().position().y, expected.y, 1e-4);
    EXPECT_NEAR(obj->transform().position().z, 90, 1e-4); // 100 in front of the camera, as the canvas
    // Releases the pointer, so the press does not stay open after the checks.
    input::injectPointerUp(1, {740, 300});
}

TEST_F(ExtensionMethodsTest, AnimatorsAndRewardParticle)
{
    // The call below receives just the piece, so the effect has to be found in the scene under
    // this name, moved to the piece and started.
    Object& reward = make("Reward Particle");
    auto* ps = reward.addComponent<anim::ParticleSystem>();
    // Switched off so that playing can be put down to the call and not to the system starting by
    // itself.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.2f;
    obj->transform().setPosition({3, 1, 0});
    EM::PlayRewardParticle(*obj);
    EXPECT_EQ(reward.transform().position(), Vec3(3, 1, 0));
    EXPECT_TRUE(ps->isPlaying());

    anim::Animator* animator = obj->addComponent<anim::Animator>();
    animator->controller.states.push_back({"Idle", {}, 1});
    animator->controller.states.push_back({"Wave", {}, 1});
    // Disabled first, so Play has to enable the animator before it can enter the state.
    animator->setEnabled(false);
    // Passing false hides the object, yet the state must still have been entered.
    EM::Play(*obj, "Wave", false);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_FALSE(obj->activeSelf());
    // Naming the type picks the array overload; a one-element list is enough to exercise it.
    EM::EnableAnimation(Objects{obj}, false);
    EXPECT_FALSE(animator->enabled());
}

} // namespace
} // namespace services::common
