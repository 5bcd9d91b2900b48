// The playtest runner's kit verbs on a small world built in code, through the game's real modules and
// media hooks (headless): each check passes on the right value and fails, naming it, on a wrong one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/modules.h"
#include "app/playtest/runner.h"
#include "app/playtest/script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/url.h"
#include "platform/device/vibration.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"

namespace {

// Records where each drag event of each pointer happened (screen pixels).
struct DragRecorder : core::Component {
    // The pointer id is kept with the position so that a test can tell which finger caused a drag.
    struct Hit {
        int pointer;
        core::Vec2 at;
    };
    std::vector<Hit> drags;
    // Running totals: the tests clear `drags` between scripts but not these, so later expectations
    // include earlier gestures.
    int begins = 0, ends = 0;
    void onBeginDrag(const core::PointerEvent&) override { ++begins; }
    void onDrag(const core::PointerEvent& e) override { drags.push_back({e.pointerId, e.screenPosition}); }
    void onEndDrag(const core::PointerEvent&) override { ++ends; }
};

// A fresh engine for each test, holding a camera and an empty canvas. Tests add boxes under the
// canvas, play script text through run, then look at the exit code, at logged or at a
// DragRecorder.
struct RunnerTest : ::testing::Test {
    core::Engine engine;
    playtest::MediaHooks media;
    core::Object* canvas = nullptr;
    std::vector<std::string> logLines;

    void SetUp() override
    {
        app::registerAllTypes();
        app::Options options;
        options.headless = true;
        media = app::installAll(engine, options);
        // Input is reached through free functions rather than through the engine, so a pointer
        // left down by another test has to be cleared here.
        input::reset();
        core::Object& cam = engine.world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<render::Camera>();
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<ui::Canvas>();
        // Lets the camera and canvas go through one frame of the runner's length before a test
        // adds anything.
        engine.frame(1.0f / 60);
    }
    void TearDown() override
    {
        // The objects go first, while the modules are still up; shutdownAll comes last.
        engine.world().clear();
        ui::EventSystem::reset();
        input::reset();
        // The checks test starts a long vibration, which must not run on into the next test.
        device::cancelVibration();
        app::shutdownAll();
    }

    // Makes a child of the canvas, so scripts name it "Canvas/" plus the name. Position and size
    // are in canvas units, and the world keeps ownership of the object.
    core::Object& box(const std::string& name, core::Vec2 at, core::Vec2 size = {200, 200})
    {
        core::Object& o = engine.world().createObject(name, canvas);
        auto* r = o.addComponent<ui::Rect>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        o.addComponent<ui::Image>();
        return o;
    }

    // Runs the script; returns the exit code and keeps the log.
    int run(const std::string& script)
    {
        // Keeps logged from finding a message of an earlier script.
        logLines.clear();
        core::LogSink old = core::setLogSink([this](std::string_view l) { logLines.emplace_back(l); });
        // A new Runner for each script: a pointer pressed in one run is unknown to `move` in the
        // next.
        int code = playtest::Runner(engine, media, "t.play").run(playtest::parseScript(script, "t.play"));
        // The temporary sink captures this fixture, so it must not stay installed after the test
        // is gone.
        core::setLogSink(old);
        return code;
    }
    bool logged(const std::string& text) const
    {
        // The text must lie within a single log entry. The two-line "expected / actual" fragments
        // match because a failure is logged as one entry.
        for (const auto& l : logLines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    }
};

// Sets up one object per kind of state, then plays single-line scripts against them. The values
// differ from those the failing lines ask for, so a check that ignored its hook would show up.
TEST_F(RunnerTest, KitChecksPassOnTheValueAndNameTheWrongOne)
{
    core::Object& star = box("Star", {0, 0});
    auto* image = star.getComponent<ui::Image>();
    // One pixel is enough: the image check compares the sprite's name, not its picture.
    const std::uint8_t pixel[4] = {255, 200, 0, 255};
    image->sprite = render::Sprite::fromPixels("star_gold", 1, 1, pixel);
    image->fillAmount = 0.25f;
    image->color.a = 0.5f;
    star.transform().setLocalScale({1.5f, 2, 1});
    // Has both the image that box adds and a group, which shows which alpha the check reads.
    core::Object& panel = box("Panel", {300, 0});
    panel.addComponent<ui::CanvasGroup>()->alpha = 0.3f;
    // Its image never gets a sprite, which the "no sprite" case relies on.
    core::Object& play = box("Play", {-300, 0});
    play.addComponent<ui::Button>()->setInteractable(false);
    ui::CanvasGroup* locked = box("Locked", {0, 250}).addComponent<ui::CanvasGroup>();
    locked->blocksRaycasts = false;
    device::openUrl("https://example.com/truckyard/privacy");
    // Has to outlast the twenty cases that run before the two on vibration.
    device::vibrate(10000);

    struct Case {
        const char* line;
        const char* failure; // empty: passes
    } cases[] = {
        {"expect image Canvas/Star star_gold", ""},
        {"expect image Canvas/Star star_blue", "expected: image sprite star_blue\n  actual:   star_gold"},
        {"expect image Canvas/Play star_gold", "actual:   no sprite"},
        {"expect alpha Canvas/Star 0.5", ""},
        {"expect alpha Canvas/Panel 0.3", ""}, // the visibility group's alpha, not the image's
        {"expect alpha Canvas/Panel 1", "expected: alpha 1\n  actual:   0.3"},
        {"expect alpha Canvas/Panel 0.25 0.1", ""},
        {"expect scale Canvas/Star 1.5 2", ""},
        {"expect scale Canvas/Star 1 1", "actual:   (1.5, 2)"},
        {"expect fill Canvas/Star 0.25", ""},
        {"expect fill Canvas/Star 1", "expected: fill amount 1"},
        {"expect fill \"Main Camera\" 1", "to have a UI image"},
        {"expect interactable Canvas/Play false", ""},
        {"expect interactable Canvas/Play true", "expected: Canvas/Play interactable"},
        {"expect interactable Canvas/Star true", "to have something interactable"},
        {"expect touchable Canvas/Star true", ""},
        {"expect touchable Canvas/Locked false", ""},
        {"expect touchable Canvas/Locked true", "actual:   it is not"},
        {"expect opened https://example.com/truckyard/privacy", ""},
        {"expect opened https://example.com/other", "opened: https://example.com/truckyard/privacy"},
        {"expect vibrating true", ""},
        {"expect vibrating false", "expected: the motor off"},
    };
    for (const Case& c : cases) {
        // An empty fragment means exit code 0; otherwise the run must return 1 and log the
        // fragment.
        const bool passes = c.failure[0] == '\0';
        // EXPECT rather than ASSERT, so one wrong case doesn't hide the rest.
        EXPECT_EQ(run(c.line), passes ? 0 : 1) << c.line;
        if (!passes) {
            EXPECT_TRUE(logged(c.failure)) << c.line << "\n  wanted in the log: " << c.failure;
        }
    }
}

// Checks the path of the drag events, not just that some arrived: distance from the centre and
// full width for the circle, changes of direction for the sweep.
TEST_F(RunnerTest, RubCirclesThePointAndRubBetweenSweepsBackAndForth)
{
    // 400 units wide, so a circle of radius 100 stays well inside it.
    core::Object& dirt = box("Dirt", {0, 0}, {400, 400});
    auto* rec = dirt.addComponent<DragRecorder>();
    ASSERT_EQ(run("rub Canvas/Dirt 100 2 12"), 0);
    EXPECT_EQ(rec->begins, 1);
    EXPECT_EQ(rec->ends, 1);
    ASSERT_GE(rec->drags.size(), 20u);                         // 24 moves; the first ones stay under the drag threshold
    const float scale = 720.0f / ui::Canvas::kReferenceHeight; // pixels per canvas unit on this screen
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& d : rec->drags) {
        // The middle of a 1280 by 720 screen, where a box at {0, 0} sits.
        const float r = core::distance(d.at, core::Vec2{640, 360});
        EXPECT_NEAR(r, 100 * scale, 0.5f);
        minX = std::min(minX, d.at.x);
        maxX = std::max(maxX, d.at.x);
    }
    // Leftmost to rightmost is the diameter, twice the radius of 100. The second turn passes both
    // sides again, so losing the first few moves to the threshold does no harm.
    EXPECT_NEAR(maxX - minX, 200 * scale, 1.0f); // it went all the way round

    rec->drags.clear();
    // Level with Dirt's centre, so the sweep runs along x alone and x is enough to find the turns.
    box("Edge", {150, 0}, {10, 10});
    ASSERT_EQ(run("rub-between Canvas/Dirt Canvas/Edge 3 5"), 0);
    // One from the rub and one from this sweep: the pointer stays down through all three passes.
    EXPECT_EQ(rec->begins, 2);
    int turns = 0;
    for (std::size_t i = 2; i < rec->drags.size(); ++i) {
        const float before = rec->drags[i - 1].at.x - rec->drags[i - 2].at.x;
        const float now = rec->drags[i].at.x - rec->drags[i - 1].at.x;
        // Two successive moves in opposite directions give a negative product. Three passes are
        // six legs, out and back, with five turns between them.
        if (before * now < 0)
            ++turns;
    }
    EXPECT_EQ(turns, 5); // three sweeps there and back: five turns between them
}

TEST_F(RunnerTest, FingersDragOnTheirOwnAndTogether)
{
    core::Object& a = box("A", {-300, 0});
    core::Object& b = box("B", {300, 0});
    // Midway between A and B, so both fingers of the two-finger drag travel equally far.
    box("Top", {0, 250}, {10, 10});
    auto* ra = a.addComponent<DragRecorder>();
    auto* rb = b.addComponent<DragRecorder>();
    // The 6 is the number of moves, the 3 the finger.
    ASSERT_EQ(run("drag Canvas/A Canvas/Top 6 3"), 0);
    // Must stop the test here, as back() on an empty vector is undefined.
    ASSERT_FALSE(ra->drags.empty());
    EXPECT_EQ(ra->drags.back().pointer, 3);

    ra->drags.clear();
    ASSERT_EQ(run("drag-two Canvas/A Canvas/Top Canvas/B Canvas/Top 6"), 0);
    ASSERT_FALSE(ra->drags.empty());
    ASSERT_FALSE(rb->drags.empty());
    EXPECT_EQ(ra->drags.back().pointer, 1);
    EXPECT_EQ(rb->drags.back().pointer, 2);
    // Equal distances in equal steps also mean that both pass the drag threshold on the same move.
    EXPECT_EQ(ra->drags.size(), rb->drags.size()); // frame by frame together

    // press / move / release by finger, with checks in the middle of the drag.
    ra->drags.clear();
    // Here the finger comes before the step count: finger 2, 4 moves.
    ASSERT_EQ(run("press Canvas/A 2\nmove Canvas/Top 2 4\nrelease Canvas/Top 2"), 0);
    // One end each from the single drag, the two-finger drag and this release.
    EXPECT_EQ(ra->ends, 3);
    EXPECT_EQ(ra->drags.back().pointer, 2);
    // Finger 4 was never pressed, so the script fails before any move is sent.
    EXPECT_EQ(run("move Canvas/Top 4"), 1);
    EXPECT_TRUE(logged("expected: pointer 4 to be down (press it first)"));
}

} // namespace
