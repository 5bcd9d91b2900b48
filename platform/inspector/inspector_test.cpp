#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/inspector/inspector.h"
#include "platform/reflect/registry.h"
#include "platform/ui/test_support.h"
#include "platform/ui/text.h"

namespace {

struct Counter : core::Component {
    int lives = 3;
    float speed = 1.5f;
    std::vector<int> list;
    static void describe(reflect::Type<Counter>& t)
    {
        t.field("lives", &Counter::lives).field("speed", &Counter::speed).field("list", &Counter::list);
    }
};

struct InspectorTest : ui::testing::UiTest {
    core::Object* button = nullptr;
    core::Object* label = nullptr;
    ui::Text* text = nullptr;
    void SetUp() override
    {
        UiTest::SetUp();
        reflect::registerType<Counter>("InspectorCounter");
        button = &box("Button", {0, 0}, {200, 100});
        label = &engine.world().createObject("Label", button);
        text = label->addComponent<ui::Text>();
        text->setText("Go");
        text->raycastTarget = false; // a caption: taps go to its button
        engine.world().createObject("Other").addComponent<Counter>();
    }
    void TearDown() override
    {
        inspector::setOpen(false);
        inspector::select(nullptr);
        UiTest::TearDown();
    }
    const inspector::FieldRow& row(const std::vector<inspector::FieldRow>& rows, const std::string& label)
    {
        for (const auto& r : rows)
            if (r.component && r.label == label)
                return r;
        throw std::runtime_error("no field row " + label);
    }
};

TEST_F(InspectorTest, TheTreeUnfoldsTheWayToTheSelection)
{
    auto names = [&](core::Object* selected) {
        std::vector<std::string> out;
        for (const auto& r : inspector::treeRows(engine.world(), selected))
            out.push_back(std::string(static_cast<std::size_t>(r.depth), '>') + r.object->name());
        return out;
    };
    EXPECT_EQ(names(nullptr), (std::vector<std::string>{"Canvas", "Other"}));
    EXPECT_EQ(names(label), (std::vector<std::string>{"Canvas", ">Button", ">>Label", "Other"}));
    EXPECT_EQ(names(button), (std::vector<std::string>{"Canvas", ">Button", ">>Label", "Other"}));
}

TEST_F(InspectorTest, FieldsAreReadAndChangedThroughTheReflection)
{
    auto rows = inspector::fieldRows(*label);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().label, "Text") << "a heading per component, by its registered name";
    EXPECT_EQ(row(rows, "fontSize").value, "32");
    EXPECT_TRUE(row(rows, "fontSize").number);
    EXPECT_EQ(row(rows, "text").value, "\"Go\"");
    EXPECT_TRUE(row(rows, "bold").flag);

    const auto& size = row(rows, "fontSize");
    EXPECT_TRUE(inspector::nudge(*size.component, *size.field, 0.1));
    EXPECT_FLOAT_EQ(text->fontSize, 32.1f);
    EXPECT_TRUE(inspector::flip(*row(rows, "bold").component, *row(rows, "bold").field));
    EXPECT_TRUE(text->bold);
    EXPECT_FALSE(inspector::nudge(*row(rows, "text").component, *row(rows, "text").field, 1)) << "no number";
    EXPECT_FALSE(inspector::flip(*size.component, *size.field)) << "no bool";

    core::Object* other = engine.world().find("Other");
    auto counter = inspector::fieldRows(*other);
    const auto& lives = row(counter, "lives");
    EXPECT_TRUE(inspector::nudge(*lives.component, *lives.field, -1));
    EXPECT_EQ(other->getComponent<Counter>()->lives, 2);
    EXPECT_EQ(row(inspector::fieldRows(*other), "lives").value, "2") << "read again, it shows the new value";
    EXPECT_EQ(row(counter, "speed").value, "1.5");
    EXPECT_FALSE(row(counter, "list").number) << "a list is shown by its kind, not changed";
}

TEST_F(InspectorTest, F1OpensItOnlyWhereAllowedAndTapsPick)
{
    inspector::install(engine, false);
    input::injectKey(input::Key::F1, true);
    step();
    input::injectKey(input::Key::F1, false);
    step();
    EXPECT_FALSE(inspector::isOpen()) << "a release build without --inspector";

    inspector::setAllowed(true);
    input::injectKey(input::Key::F1, true);
    step();
    input::injectKey(input::Key::F1, false);
    step();
    ASSERT_TRUE(inspector::isOpen());
    EXPECT_EQ(inspector::pick(px({0, 0})), button);
    EXPECT_EQ(inspector::pick(px({400, 200})), nullptr);
    tap(px({0, 30}));
    EXPECT_EQ(inspector::selected(), button) << "a tap on the scene selects what is under it";
    engine.world().destroy(*button);
    step();
    EXPECT_EQ(inspector::selected(), nullptr) << "a destroyed selection reads empty";
}

} // namespace
