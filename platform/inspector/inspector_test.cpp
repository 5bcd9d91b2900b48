/*
 * Checks the inspector's model against a running test engine, comparing tree rows, field rows,
 * picks and outlines with the objects they describe. The fixture builds a canvas button with a
 * caption below it, and a separate object whose component has a field for each kind of value the
 * rows must show. Log lines are collected in the fixture, so an edit is checked by the changed
 * field and by the text it logs. The inspector's open state and selection live behind free
 * functions, outside the fixture, so the teardown resets them before the base class takes the
 * scene down.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/inspector/inspector.h"
#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/raycast.h"
#include "platform/ui/test_support.h"
#include "platform/ui/text.h"

namespace {

enum class Mode { Calm, Busy };

// One field per kind of value: whole number, decimal, enum, colour, list, object reference and
// asset. The tests compare against these defaults (Busy shows as "1", the list as "2 items"), so
// changing one means changing the expected strings too.
struct Counter : core::Component {
    int lives = 3;
    float speed = 1.5f;
    Mode mode = Mode::Busy;
    core::Color tint{1, 0.5f, 0, 1};
    std::vector<int> list{4, 5};
    core::Ref<core::Object> target;
    render::SpriteRef picture;
    // The names given here end each row's `where`, as in "InspectorCounter.lives"; the part before
    // the dot is the name registered in SetUp.
    static void describe(reflect::Type<Counter>& t)
    {
        t.field("lives", &Counter::lives)
            .field("speed", &Counter::speed)
            .field("mode", &Counter::mode)
            .field("tint", &Counter::tint)
            .field("list", &Counter::list)
            .field("target", &Counter::target)
            .field("picture", &Counter::picture);
    }
};

// Scene for the tests below: Canvas/Button/Label in the interface, and a root object "Other" with
// a Counter. The raw pointers belong to the world, so a test that destroys one of these objects
// must not use its pointer afterwards.
struct InspectorTest : ui::testing::UiTest {
    core::Object* button = nullptr;
    core::Object* label = nullptr;
    core::Object* other = nullptr;
    ui::Text* text = nullptr;
    std::vector<std::string> lines;
    void SetUp() override
    {
        // The base class comes first, since the box and the world used below rely on its setup.
        UiTest::SetUp();
        core::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
        reflect::registerType<Counter>("InspectorCounter");
        button = &box("Button", {0, 0}, {200, 100});
        label = &engine.world().createObject("Label", button);
        text = label->addComponent<ui::Text>();
        text->setText("Go");
        text->raycastTarget = false; // a caption: taps go to its button
        other = &engine.world().createObject("Other");
        other->addComponent<Counter>();
    }
    void TearDown() override
    {
        inspector::setOpen(false);
        inspector::select(nullptr);
        // The sink captures this fixture, so it is taken out before the fixture dies; a later log
        // line would otherwise write into a dead vector.
        core::setLogSink(nullptr);
        UiTest::TearDown();
    }
    // Finds a row by the end of its `where`, so "Label position.x" matches "Canvas/Button/Label
    // position.x" and the first match wins. Headings have an empty `where` and are passed over.
    // The result points into `rows`: a temporary vector is good only within the same expression. A
    // missing row throws, which fails the test.
    static const inspector::FieldRow& row(const std::vector<inspector::FieldRow>& rows, const std::string& where)
    {
        for (const auto& r : rows)
            if (r.where.size() >= where.size() &&
                r.where.compare(r.where.size() - where.size(), where.size(), where) == 0)
                return r;
        throw std::runtime_error("no field row " + where);
    }
    // Searches all lines since SetUp, so an earlier edit with the same text would also match.
    bool logged(const std::string& part) const
    {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    // One frame with the key down and one with it up, so a second call with the same key is a new
    // press.
    void key(input::Key k)
    {
        input::injectKey(k, true);
        step();
        input::injectKey(k, false);
        step();
    }
};

TEST_F(InspectorTest, TheTreeUnfoldsTheWayToTheSelection)
{
    // Writes a row as one ">" per level, then "-" when it is unfolded: ">-Button" is an unfolded
    // row at depth 1. Label has no children, so it gets no "-" even when selected.
    auto names = [&](core::Object* selected) {
        std::vector<std::string> out;
        for (const auto& r : inspector::treeRows(engine.world(), selected))
            out.push_back(std::string(static_cast<std::size_t>(r.depth), '>') + (r.unfolded ? "-" : "") +
                          r.object->name());
        return out;
    };
    EXPECT_EQ(names(nullptr), (std::vector<std::string>{"Canvas", "Other"}));
    EXPECT_EQ(names(label), (std::vector<std::string>{"-Canvas", ">-Button", ">>Label", "Other"}));
    // Same rows as for the label: selecting the button unfolds its ancestors and the button
    // itself.
    EXPECT_EQ(names(button), (std::vector<std::string>{"-Canvas", ">-Button", ">>Label", "Other"}));
}

TEST_F(InspectorTest, FieldsAreReadAndChangedThroughTheReflection)
{
    auto rows = inspector::fieldRows(*label);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].label, "Object");
    EXPECT_EQ(row(rows, "Label active").value, "true");
    EXPECT_EQ(row(rows, "Text.fontSize").value, "32");
    EXPECT_EQ(row(rows, "Text.fontSize").step, 1) << "tens move by one";
    EXPECT_EQ(row(rows, "Text.text").value, "\"Go\"");
    EXPECT_FALSE(row(rows, "Text.text").set) << "strings are shown, not changed";

    // The same `rows` serve several edits, because an edit reads the field again through the row;
    // only the `value` text goes stale.
    EXPECT_TRUE(inspector::nudge(row(rows, "Text.fontSize"), 1));
    EXPECT_FLOAT_EQ(text->fontSize, 33);
    EXPECT_TRUE(logged("inspector: Canvas/Button/Label Text.fontSize = 33")) << "as a scene file would write it";
    EXPECT_TRUE(inspector::flip(row(rows, "Text.bold")));
    EXPECT_TRUE(text->bold);
    EXPECT_FALSE(inspector::nudge(row(rows, "Text.text"), 1)) << "no number";
    EXPECT_FALSE(inspector::flip(row(rows, "Text.fontSize"))) << "no bool";
    EXPECT_TRUE(inspector::flip(row(rows, "Label active")));
    EXPECT_FALSE(label->activeSelf());

    // Each element of a vector or colour is a number of its own; a colour stays within 0..1.
    EXPECT_TRUE(inspector::nudge(row(rows, "Label position.x"), 3));
    EXPECT_FLOAT_EQ(label->transform().localPosition().x, 0.3f) << "small values move by a tenth";
    // Alpha steps by 0.05, so 30 steps down from 1 would give -0.5; the clamp makes it 0.
    EXPECT_TRUE(inspector::nudge(row(rows, "Text.color.a"), -30));
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_EQ(row(inspector::fieldRows(*label), "Text.color").value, "[1, 1, 1, 0]") << "read again";
}

TEST_F(InspectorTest, EveryKindOfFieldShowsWhatItHolds)
{
    auto* counter = other->getComponent<Counter>();
    counter->target = button;
    auto rows = inspector::fieldRows(*other);
    struct Case {
        const char* where;
        const char* value;
        bool number, flag;
    } cases[] = {
        {"InspectorCounter.lives", "3", true, false},
        {"InspectorCounter.speed", "1.5", true, false},
        {"InspectorCounter.mode", "1", true, false},
        {"InspectorCounter.tint", "[1, 0.5, 0, 1]", false, false},
        {"InspectorCounter.tint.g", "0.5", true, false},
        {"InspectorCounter.list", "2 items", false, false},
        {"InspectorCounter.target", "-> Canvas/Button", false, false},
        {"InspectorCounter.picture", "none", false, false},
        {"InspectorCounter enabled", "true", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto& r = row(rows, c.where);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.flag, c.flag);
    }
    EXPECT_TRUE(inspector::nudge(row(rows, "InspectorCounter.lives"), -1));
    EXPECT_EQ(counter->lives, 2);
    // An enum is read as a whole number, so one step down takes Busy (1) to Calm (0).
    EXPECT_TRUE(inspector::nudge(row(rows, "InspectorCounter.mode"), -1));
    EXPECT_EQ(counter->mode, Mode::Calm);
    // The step was fixed at 0.1 when the row was made from 1.5, and each nudge starts from the
    // field's present value.
    for (int i = 0; i < 10; ++i)
        inspector::nudge(row(rows, "InspectorCounter.speed"), 1);
    EXPECT_FLOAT_EQ(counter->speed, 2.5f) << "ten tenths land on the whole";

    // A value the field refuses changes nothing and says why.
    counter->lives = INT_MAX;
    // The sum is made in a wider integer, so it reaches 2147483648 without wrapping, and the field
    // turns it down because it does not fit an int.
    EXPECT_FALSE(inspector::nudge(row(inspector::fieldRows(*other), "InspectorCounter.lives"), 1));
    EXPECT_EQ(counter->lives, INT_MAX);
    EXPECT_TRUE(logged("InspectorCounter.lives refused 2147483648"));

    // Rows of a destroyed object refuse instead of reaching freed memory.
    const auto stale = inspector::fieldRows(*other);
    engine.world().destroy(*other);
    step();
    // The row's weak reference is empty by now, so reading gives null and the nudge stops before
    // it writes.
    EXPECT_FALSE(inspector::nudge(row(stale, "InspectorCounter.lives"), 1));
}

TEST_F(InspectorTest, OnlyF1WhereAllowedOpensItAndThenTapsPickInsteadOfPressing)
{
    auto* probe = engine.world().createObject("Probe").addComponent<ui::testing::Probe>();
    button->addComponent<ui::Button>()->onClick = ui::testing::actionsOn(probe->object(), "Hit");
    ui::setScreenCover([] { return inspector::isOpen(); }); // as the game wires it
    inspector::install(engine, false);
    key(input::Key::F1);
    EXPECT_FALSE(inspector::isOpen()) << "a release build without --inspector";
    tap(px({0, 0}));
    EXPECT_EQ(probe->calls.size(), 1u) << "closed, the game takes the tap";

    inspector::setAllowed(true);
    key(input::Key::F1);
    ASSERT_TRUE(inspector::isOpen());
    EXPECT_EQ(inspector::pick(px({0, 0})), button);
    // Well outside the 200 x 100 button, which reaches 100 and 50 from the middle.
    EXPECT_EQ(inspector::pick(px({400, 200})), nullptr);
    tap(px({0, 30}));
    EXPECT_EQ(inspector::selected(), button) << "a tap on the scene selects what is under it";
    // Still the one call from the tap made while the inspector was closed.
    EXPECT_EQ(probe->calls.size(), 1u) << "and the button does not take it";
    EXPECT_TRUE(logged("inspector: selected Canvas/Button"));

    key(input::Key::F1);
    EXPECT_FALSE(inspector::isOpen());
    engine.world().destroy(*button);
    step();
    EXPECT_EQ(inspector::selected(), nullptr) << "a destroyed selection reads empty";
    // The cover is set outside the fixture, so it is taken off here or it would stay in force for
    // later tests.
    ui::setScreenCover(nullptr);
}

TEST_F(InspectorTest, ThePauseHoldsGameTimeAndGivesBackTheGamesOwn)
{
    inspector::install(engine, true);
    inspector::setPausing(true);
    EXPECT_FALSE(inspector::pausing()) << "only while it is open";
    inspector::setOpen(true);
    inspector::setPausing(true);
    step();
    EXPECT_EQ(core::time().timeScale, 0);
    core::time().timeScale = 0.5f; // the game sets its own meanwhile (a pause panel closing)
    step();
    EXPECT_EQ(core::time().timeScale, 0) << "held at the end of the frame";
    inspector::setOpen(false);
    EXPECT_FALSE(inspector::pausing());
    EXPECT_EQ(core::time().timeScale, 0.5f) << "closing gives the game the scale it last asked for";
    // Time is shared by the tests, so the scale goes back to normal.
    core::time().timeScale = 1;
}

TEST_F(InspectorTest, PointerPicksThroughTheLayersAndTheSelectionIsOutlined)
{
    core::Object& cam = engine.world().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<render::Camera>();
    // Two sprites under the button, the later order on top: a tap walks down through all three.
    const std::vector<std::uint8_t> pixels(4 * 100 * 100, 255);
    auto sprite = [&](const char* name, int order) -> core::Object& {
        core::Object& o = engine.world().createObject(name);
        auto* r = o.addComponent<render::SpriteRenderer>();
        r->sprite = render::Sprite::fromPixels(name, 100, 100, pixels);
        r->orderInLayer = order;
        return o;
    };
    core::Object& low = sprite("Low", 1);
    core::Object& high = sprite("High", 2);
    const core::Vec2 at = px({0, 0});
    // The button leads as the interface hit, then order 2 comes before order 1, although Low was
    // created first.
    EXPECT_EQ(inspector::pickAll(at), (std::vector<core::Object*>{button, &high, &low}));
    EXPECT_EQ(inspector::pickNext(at, nullptr), button);
    EXPECT_EQ(inspector::pickNext(at, button), &high);
    EXPECT_EQ(inspector::pickNext(at, &low), button) << "below the last: the top again";

    core::Vec2 c[4];
    ASSERT_TRUE(inspector::screenOutline(*button, c));
    // The box is centred on (640, 360), so its left edge is 640 - 100 = 540 and its lower edge,
    // with y down, 360 + 50 = 410.
    EXPECT_NEAR(std::min({c[0].x, c[1].x, c[2].x, c[3].x}), 540, 1) << "the 200 x 100 box in the middle";
    EXPECT_NEAR(std::max({c[0].y, c[1].y, c[2].y, c[3].y}), 410, 1);
    ASSERT_TRUE(inspector::screenOutline(high, c)) << "a sprite by its bounds";
    high.setActive(false);
    // The sprite still exists, but an inactive object shows nothing, so there is no outline.
    EXPECT_FALSE(inspector::screenOutline(high, c));
}

} // namespace
