/*
 * Drives an Engine by hand, one frame() at a time, and checks what its objects, components and
 * scenes did. Recorder components append their hook calls to the shared calls list, which the
 * fixture clears before each test, so a test can compare the exact order. Deferred work such as
 * destroying objects or loading a scene shows only after a frame has run. The last tests cover
 * random numbers, rotations and libraries opened on demand, and need no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/late_library.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

using namespace core;

namespace {
std::vector<std::string> calls;

struct Recorder : Component {
    std::string label = "r";
    void awake() override { calls.push_back(label + ".awake"); }
    void onEnable() override { calls.push_back(label + ".enable"); }
    void start() override { calls.push_back(label + ".start"); }
    void update() override { calls.push_back(label + ".update"); }
    void lateUpdate() override { calls.push_back(label + ".late"); }
    void fixedUpdate() override { calls.push_back(label + ".fixed"); }
    void onDisable() override { calls.push_back(label + ".disable"); }
    void onDestroy() override { calls.push_back(label + ".destroy"); }
};

struct Thrower : Component {
    void update() override { throw std::runtime_error("boom"); }
};

struct EngineTest : ::testing::Test {
    Engine engine;
    void SetUp() override { calls.clear(); }
};

Recorder* addRecorder(Object& o, std::string label)
{
    // The label is set after addComponent returns, so a hook run inside that call still logs the
    // default "r".
    auto* r = o.addComponent<Recorder>();
    r->label = std::move(label);
    return r;
}
} // namespace

TEST_F(EngineTest, LifecycleRunsInOrderAndTicksOnlyOverriddenHooks)
{
    World& w = engine.world();
    // The batch holds back awake and onEnable until the label is set, so they log as "a".
    w.beginBatch();
    Object& a = w.createObject("A");
    addRecorder(a, "a");
    w.endBatch();
    // awake/enable at batch end; start before the first frame; fixed steps only once game time allows.
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    // 1/60 s is less than the 0.02 s physics step, so the first frame has no fixed step; two
    // frames make 0.033 s, enough for one, which runs before update.
    std::vector<std::string> expected{"a.awake", "a.enable", "a.start",  "a.update",
                                      "a.late",  "a.fixed",  "a.update", "a.late"};
    EXPECT_EQ(calls, expected);
    // Thrower overrides update alone, so no other bit may be set.
    EXPECT_EQ(Component::hooksOf<Thrower>(), Component::kUpdate);
}

TEST_F(EngineTest, InactiveObjectsWakeWhenActivatedAndDisableOnDeactivation)
{
    World& w = engine.world();
    Object& parent = w.createObject("P");
    parent.setActive(false);
    Object& child = w.createObject("C", &parent);
    addRecorder(child, "c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.awake", "c.enable"}));
    calls.clear();
    unsigned before = child.deactivations();
    parent.setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.disable"}));
    EXPECT_EQ(child.deactivations(), before + 1);
}

TEST_F(EngineTest, WeakRefsReadEmptyAfterDeferredDestroy)
{
    World& w = engine.world();
    Object& o = w.createObject("Doomed");
    Recorder* r = addRecorder(o, "d");
    Ref<Object> objectRef(&o);
    Ref<Recorder> componentRef(r);
    destroy(o);
    EXPECT_TRUE(objectRef); // still there until the end of the frame
    engine.frame(1.0f / 60);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    // An emptied reference throws on use instead of handing out a dangling pointer.
    EXPECT_THROW(componentRef->label, NullRefError);
    EXPECT_EQ(calls.back(), "d.destroy");
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime)
{
    World& w = engine.world();
    Ref<Object> o(&w.createObject("Later"));
    destroy(*o, 0.5f);
    for (int i = 0; i < 29; ++i)
        engine.frame(1.0f / 60);
    // 29 frames make 0.483 s, short of 0.5. Frame 30 lands on the limit itself, where rounding
    // decides, so one more is run before the next check.
    EXPECT_TRUE(o);
    engine.frame(1.0f / 60);
    engine.frame(1.0f / 60);
    EXPECT_FALSE(o);
}

TEST_F(EngineTest, FindByNamePathAndTagSeesActiveObjectsOnly)
{
    World& w = engine.world();
    Object& canvas = w.createObject("Canvas");
    Object& play = w.createObject("Play", &canvas);
    play.setTag("Button");
    Object& hidden = w.createObject("Hidden", &canvas);
    hidden.setTag("Button");
    hidden.setActive(false);
    EXPECT_EQ(find("Play"), &play);
    EXPECT_EQ(find("Canvas/Play"), &play);
    EXPECT_EQ(find("Hidden"), nullptr);
    EXPECT_EQ(canvas.find("Hidden"), &hidden); // relative lookup sees inactive children
    // Hidden has the tag too but is inactive, so only Play is counted.
    EXPECT_EQ(findAllWithTag("Button").size(), 1u);
    EXPECT_EQ(play.path(), "Canvas/Play");
}

TEST_F(EngineTest, TransformComposesThroughParentsAndReparentingKeepsWorldPlace)
{
    World& w = engine.world();
    Object& parent = w.createObject("P");
    parent.transform().setLocalPosition({2, 1, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    Object& child = w.createObject("C", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns by 90 degrees to (0, 2)
    // and moves by (2, 1) to (2, 3).
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-3);

    // Without a parent, local values are world values, so the scale the child got from its parent
    // moves into its own.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().y, 3, 1e-5);
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);

    child.transform().setPosition({5, 5, 0});
    child.setParent(&parent);
    EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 5, 1e-4);
    // Undoing the parent in reverse: (5, 5) less (2, 1) is (3, 4), turned back to (4, -3), halved
    // to (2, -1.5).
    EXPECT_NEAR(parent.transform().inverseTransformPoint({5, 5, 0}).x, child.transform().localPosition().x, 1e-4);
}

TEST_F(EngineTest, SiblingOrderCanBeChanged)
{
    World& w = engine.world();
    Object& p = w.createObject("P");
    Object& a = w.createObject("A", &p);
    Object& b = w.createObject("B", &p);
    Object& c = w.createObject("C", &p);
    c.setAsFirstSibling();
    EXPECT_EQ(p.child(0), &c);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setAsLastSibling();
    EXPECT_EQ(p.child(2), &a);
    EXPECT_EQ(b.siblingIndex(), 0 + 1);
}

TEST_F(EngineTest, TimeScaleZeroStopsPhysicsStepsButNotRealTime)
{
    World& w = engine.world();
    addRecorder(w.createObject("R"), "r");
    time().timeScale = 0;
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.fixed"), 0);
    EXPECT_NEAR(time().realtimeSinceStartup, 1.0, 1e-4);
    EXPECT_NEAR(time().time, 0.0, 1e-9);
    // The stopped second leaves no steps to catch up on: the next one gives 50, not 100.
    time().timeScale = 1;
    for (int i = 0; i < 60; ++i)
        engine.frame(1.0f / 60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.fixed"), 50); // 1 s of 0.02 s steps
}

TEST_F(EngineTest, ExceptionInUpdateIsLoggedWithPlaceAndTheFrameGoesOn)
{
    World& w = engine.world();
    Object& bad = w.createObject("Bad", &w.createObject("Root"));
    bad.addComponent<Thrower>();
    addRecorder(w.createObject("Good"), "g");
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    engine.frame(1.0f / 60);
    // Put back before the checks, since a failed ASSERT returns at once and the sink would keep a
    // reference to the dead lines vector.
    setLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Root/Bad"), std::string::npos);
    EXPECT_NE(lines[0].find("update: boom"), std::string::npos);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "g.update"), calls.end());
}

TEST_F(EngineTest, SceneLoadKeepsSurvivorsAndRefusesUnknownScenes)
{
    // The first function answers whether a scene exists, the second fills the world with it.
    engine.setSceneLoader({[](const std::string& n) { return n == "Next"; },
                           [](World& w, const std::string&) { w.createObject("FromNext"); }});
    World& w = engine.world();
    Ref<Object> plain(&w.createObject("Plain"));
    Object& kept = w.createObject("Kept");
    kept.keepAcrossScenes();
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // The refused request leaves the current scene as it is, so plain, which a real load destroys,
    // survives the frame.
    loadScene("Missing");
    engine.frame(1.0f / 60);
    setLogSink(old);
    EXPECT_TRUE(plain);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing"), std::string::npos);

    engine.setBuildList({"Splash", "Next"});
    loadScene("Next");
    engine.frame(1.0f / 60);
    EXPECT_FALSE(plain);
    EXPECT_NE(find("Kept"), nullptr);
    EXPECT_NE(find("FromNext"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Next");
    EXPECT_EQ(engine.activeSceneBuildIndex(), 1);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange)
{
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int v = a.range(3, 7);
        EXPECT_EQ(v, b.range(3, 7));
        EXPECT_GE(v, 3);
        // Whole numbers leave out the upper bound, while the float check below lets it be reached.
        EXPECT_LT(v, 7);
        float f = a.range(-2.0f, 2.0f);
        // b draws too, though its result is dropped; otherwise it would fall behind a and the next
        // comparison would fail.
        b.range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        EXPECT_LE(a.insideUnitSphere().length(), 1.0f);
        b.insideUnitSphere();
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(QuatTest, EulerRoundTrips)
{
    // Different angles can mean the same rotation, as (0, 180, 0) and (180, 0, 180) do, so the
    // test compares where a vector ends up rather than the angles.
    for (Vec3 e : {Vec3{0, 0, 30}, Vec3{10, 20, 30}, Vec3{0, 0, 270}, Vec3{0, 180, 0}}) {
        Vec3 back = Quat::euler(e).eulerDegrees();
        Quat q1 = Quat::euler(e), q2 = Quat::euler(back);
        Vec3 v{1, 2, 3};
        Vec3 a = q1.rotate(v), b = q2.rotate(v);
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
        EXPECT_NEAR(a.z, b.z, 1e-4);
    }
}

TEST(LateLibraryTest, OpensOnFirstUseOrAfterAPreloadAndAMissingOneSaysSoOnce)
{
    std::vector<std::string> lines;
    LogSink old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    LateLibrary math("libm.so.6");
    math.preload();
    // symbol() gives an address without the function's type, so the cast must state its true
    // signature.
    auto cosine = reinterpret_cast<double (*)(double)>(math.symbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(math.symbol("no_such_function_here"), nullptr);

    LateLibrary missing("libtruckyard-not-installed.so.9");
    // preload(), available() and symbol() all meet the missing library, yet only one line is
    // logged for it.
    missing.preload();
    EXPECT_FALSE(missing.available());
    EXPECT_EQ(missing.symbol("anything"), nullptr);
    setLogSink(old);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("libm.so.6 has no no_such_function_here"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("libtruckyard-not-installed.so.9 cannot be opened"), std::string::npos) << lines[1];
}
