/*
 * Tests how operations are chosen and called by name, and how the registry treats a name used
 * twice. The Overloads fixture puts one Panel on an object; its operations write the overload that
 * ran, with its arguments, into calls, and the tests compare that text. Refused calls are checked
 * through the captured log lines instead. The registry outlives each test, so names registered
 * here stay taken for the rest of the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/reflect/call.h"
#include "platform/reflect/registry.h"

namespace {

using reflect::Args;
using reflect::Value;

// A panel with overloaded operations, as the kit's panels have: one name for a string or an object, for
// none, one or several arguments, and a class-wide (static) operation.
struct Panel : core::Component {
    // One entry for each recorded call, in the order they ran.
    std::vector<std::string> calls;
    // Shared by all panels and not reset by the fixture, so a test that reads it sets it first.
    static inline int coins = 0;

    static void describe(reflect::Type<Panel>& t)
    {
        // Registration order matters: it settles ties between overloads and is the order in which
        // refusal messages list them.
        t.op("Show", &Panel::showNothing)
            .op("Show", &Panel::showNamed)
            .op("Show", &Panel::showObject)
            .op("Vibrate", &Panel::vibrate)
            .op("Vibrate", &Panel::vibrateFor)
            .op("Scale", &Panel::scale)
            .op("Scale", &Panel::scaleExact)
            .op("SetSpriteG", &Panel::setSpriteG)
            .op("Count", &Panel::count)
            .op("AddCoins", &Panel::addCoins);
    }
    void showNothing() { calls.push_back("Show()"); }
    void showNamed(const std::string& name) { calls.push_back("Show(string " + name + ")"); }
    void showObject(core::Object* o) { calls.push_back("Show(object " + (o ? o->name() : "null") + ")"); }
    void vibrate() { calls.push_back("Vibrate()"); }
    void vibrateFor(int ms) { calls.push_back("Vibrate(" + std::to_string(ms) + ")"); }
    // Tenths as a whole number keep the text free of float formatting: 2.5 is recorded as 25.
    void scale(float f) { calls.push_back("Scale(float " + std::to_string(static_cast<int>(f * 10)) + ")"); }
    void scaleExact(int i) { calls.push_back("Scale(int " + std::to_string(i) + ")"); }
    // Five parameters is the most an operation may have. The third goes unrecorded, and the
    // returned object is dropped when the function runs as an operation.
    core::Object* setSpriteG(core::Object* obj, const std::string& sprite, core::Object*, bool resize, int buttons)
    {
        calls.push_back("SetSpriteG(" + (obj ? obj->name() : "null") + ", " + sprite + ", " +
                        (resize ? "true" : "false") + ", " + std::to_string(buttons) + ")");
        return obj;
    }
    // Covers the op() overload for const member functions.
    int count() const { return static_cast<int>(calls.size()); }
    static void addCoins(int n) { coins += n; }
};

struct Overloads : ::testing::Test {
    core::Engine engine;
    core::Object* obj = nullptr;
    core::Object* other = nullptr;
    Panel* panel = nullptr;
    std::vector<std::string> logLines;

    void SetUp() override
    {
        // Runs before every test of the fixture; from the second time on, the name already holds
        // this same type and the existing entry is returned.
        reflect::registerType<Panel>("OverloadPanel");
        obj = &engine.world().createObject("Panel");
        other = &engine.world().createObject("Icon");
        // The cast holds because the entry's create function makes a Panel.
        panel = static_cast<Panel*>(reflect::addComponent(*obj, *reflect::findType("OverloadPanel")));
        core::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    // The sink captures this, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { core::setLogSink(nullptr); }
};

TEST_F(Overloads, TheArgumentsPickTheOperation)
{
    // Objects travel in Args as a Ref, and the operation receives the plain pointer.
    const core::Ref<core::Object> icon(other);
    // Each case names an operation, the arguments sent and the text the chosen overload must
    // record. The empty Value() stands for a null object: it fits any parameter kind, at a lower
    // score than an exact match.
    struct Case {
        const char* op;
        Args args;
        const char* ran;
    } cases[] = {
        {"Show", {}, "Show()"},
        {"Show", {std::string("Garage")}, "Show(string Garage)"},
        {"Show", {icon}, "Show(object Icon)"},
        {"Vibrate", {}, "Vibrate()"},
        {"Vibrate", {10000}, "Vibrate(10000)"},
        {"Scale", {2}, "Scale(int 2)"}, // an exact fit wins over widening
        {"Scale", {2.5f}, "Scale(float 25)"},
        {"SetSpriteG", {icon, std::string("hat"), icon, true, 3}, "SetSpriteG(Icon, hat, true, 3)"},
        {"SetSpriteG", {icon, std::string("hat"), Value(), false, 0}, "SetSpriteG(Icon, hat, false, 0)"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the size check below proves that exactly one overload ran.
        panel->calls.clear();
        EXPECT_EQ(reflect::sendMessageWithArgs(*obj, c.op, c.args), 1) << c.ran;
        ASSERT_EQ(panel->calls.size(), 1u) << c.ran;
        EXPECT_EQ(panel->calls[0], c.ran);
    }
}

TEST_F(Overloads, ArgumentsNoOverloadTakesAreRefusedWithWhatItTakes)
{
    // Three ways to fit nothing: a bool is neither a float nor an int, one argument is too few for
    // five parameters, and two are too many for every Show.
    EXPECT_FALSE(reflect::callWithArgs(*panel, "Scale", {true}));
    EXPECT_FALSE(reflect::callWithArgs(*panel, "SetSpriteG", {std::string("hat")}));
    EXPECT_FALSE(reflect::callWithArgs(*panel, "Show", {1, 2}));
    EXPECT_TRUE(panel->calls.empty());
    // An ASSERT, because the checks below index logLines and must not run if a line is absent.
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find("OverloadPanel.Scale takes a float or an int, not true"), std::string::npos)
        << logLines[0];
    // Several parameters are listed in brackets, while a single one, as for Scale above, stands
    // bare.
    EXPECT_NE(logLines[1].find("takes (an object, a string, an object, a bool, an int), not \"hat\""),
              std::string::npos)
        << logLines[1];
    EXPECT_NE(logLines[2].find("Show takes no argument, a string or an object, not (1, 2)"), std::string::npos)
        << logLines[2];
}

TEST_F(Overloads, ConstAndStaticFunctionsAreOperations)
{
    Panel::coins = 0;
    EXPECT_TRUE(reflect::call(*panel, "AddCoins", 5));
    EXPECT_TRUE(reflect::call(*panel, "AddCoins", 2));
    // 5 + 2 from two calls; the component passed only serves to find the type's operation.
    EXPECT_EQ(Panel::coins, 7);
    EXPECT_TRUE(reflect::call(*panel, "Count"));
}

// What single-argument callers have always relied on stays: a value given to an operation without
// parameters is ignored, and one missing reads as zero.
TEST_F(Overloads, OneArgumentCallsKeepTheirLenience)
{
    struct Plain : core::Component {
        // last starts at -1 so that the zero read for the missing argument can be told from set()
        // never having run.
        int hits = 0, last = -1;
        static void describe(reflect::Type<Plain>& t) { t.op("Hit", &Plain::hit).op("Set", &Plain::set); }
        void hit() { ++hits; }
        void set(int v) { last = v; }
    };
    reflect::registerType<Plain>("OverloadPlain");
    auto* p = static_cast<Plain*>(reflect::addComponent(*other, *reflect::findType("OverloadPlain")));
    // Hit has no parameters, so the single 0.5 still fits with score 1 and is dropped.
    EXPECT_TRUE(reflect::call(*p, "Hit", 0.5f));
    EXPECT_TRUE(reflect::call(*p, "Set"));
    EXPECT_EQ(p->hits, 1);
    EXPECT_EQ(p->last, 0);
}

TEST_F(Overloads, WiredActionsPassSeveralArguments)
{
    reflect::Actions actions;
    reflect::Action a;
    a.target = obj;
    a.op = "SetSpriteG";
    // Matches setSpriteG's five parameters in order, with the empty Value() read as a null object.
    a.args = {core::Ref<core::Object>(other), std::string("wig"), Value(), true, 2};
    actions.list.push_back(a);
    // The short form of an action, with a single argument.
    actions.list.push_back({obj, "Show", std::string("Shop")});
    actions.invoke();
    // Comparing the whole list also checks that the actions ran in list order, once each.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"SetSpriteG(Icon, wig, true, 2)", "Show(string Shop)"}));
}

} // namespace

namespace {
namespace first {
// Same short name as the one in second, yet a different C++ type, so only the namespaces tell them
// apart in the message.
struct Button : core::Component {};
} // namespace first
namespace second {
struct Button : core::Component {};
} // namespace second

TEST(Registration, AnotherTypeUnderATakenNameStopsWithBothNamed)
{
    reflect::registerType<first::Button>("DuplicateButton");
    EXPECT_NO_THROW(reflect::registerType<first::Button>("DuplicateButton")); // the same type again: fine
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
    try {
        reflect::registerType<second::Button>("DuplicateButton");
        ADD_FAILURE() << "a second type under one name was accepted";
    } catch (const reflect::RegistrationError& e) {
        // The type names come from cppTypeName, so this text follows the demangler's spelling of
        // unnamed namespaces.
        EXPECT_STREQ(e.what(), "component type 'DuplicateButton' is registered twice, for "
                               "(anonymous namespace)::first::Button and for (anonymous namespace)::second::Button: "
                               "scene files name types by it, so each type needs a name of its own");
    }
    // The refused registration must leave the first entry in place.
    EXPECT_EQ(reflect::findType("DuplicateButton")->cppType, &typeid(first::Button));
}
} // namespace
