/*
 * Checks the script parser from outside, through parseScript and commandSummary. One test parses a
 * good script and looks at the commands, one feeds in bad lines and looks for part of the error
 * text, and one reads key and button names back out of the help and compares them with the name
 * tables from app/modules.h. No engine is started, so what the commands do is not covered.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/modules.h"
#include "app/playtest/script.h"

using playtest::parseScript;
using playtest::ScriptError;

TEST(PlaytestScript, ParsesVerbsArgumentsQuotesAndComments)
{
    auto commands = parseScript("# a comment\n"
                                "scene MainMenu\n"
                                "\n"
                                "wait 1.5   # trailing comment\n"
                                "expect text Canvas/Coins \"1 500 \\\"coins\\\"\"\n"
                                "pref set TotalCoins 500\n"
                                "expect near Truck7 12.0 -1.5 0.5\n"
                                "drag Canvas/Parts/3 Truck7/Slots/3\n",
                                "t.play");
    // Eight lines go in; the comment line and the blank one give no command.
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands[0].verb, "scene");
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].args, std::vector<std::string>{"1.5"});
    EXPECT_EQ(commands[2].verb, "expect text");
    EXPECT_EQ(commands[2].args[1], "1 500 \"coins\"");
    EXPECT_EQ(commands[3].verb, "pref set");
    EXPECT_EQ(commands[4].args.size(), 4u);
    EXPECT_EQ(commands[5].args.size(), 2u);
}

TEST(PlaytestScript, ErrorsNameTheLineAndWhatIsWrong)
{
    struct Case {
        const char* text;
        // A part of the message is enough, as the unknown command error goes on to list the whole
        // help.
        const char* expected;
    } cases[] = {
        {"scene A\ntapp Play\n", "t.play:2: unknown command 'tapp'"},
        {"wait soon\n", "t.play:1: 'wait': argument 1 must be a number, not 'soon'"},
        {"expect active X maybe\n", "argument 2 must be true or false"},
        {"expect near X 1 2\n", "t.play:1: 'expect near' takes 4 argument(s)"},
        {"pref set Coins 1.5\n", "'pref set' takes an integer"},
        {"expect text X \"open\n", "t.play:1: unclosed quote"},
        {"expect colour X red\n", "unknown command 'expect colour'"},
    };
    for (const Case& c : cases) {
        try {
            parseScript(c.text, "t.play");
            // Reached only when parseScript returns instead of throwing.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// The names the help lists for "key" and "pad" are the names the game takes: one for every key and button it
// reads (return and f1 were missing from the help).
TEST(PlaytestScript, TheHelpNamesEveryKeyAndButtonTheGameTakes)
{
    auto listed = [](const std::string& verb) { // the names in brackets on the verb's help line
        std::set<std::string> names;
        std::istringstream lines(playtest::commandSummary());
        for (std::string line; std::getline(lines, line);) {
            // The space after the verb keeps "key" from matching the key-down and key-up lines;
            // rfind from position 0 tests the start of the line only.
            if (line.rfind("  " + verb + " ", 0) != 0 || line.find('(') == std::string::npos)
                continue;
            std::istringstream list(line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1));
            // std::ws skips the blank after each comma, so "left, right" gives "left" and "right".
            for (std::string name; std::getline(list >> std::ws, name, ',');)
                names.insert(name);
        }
        return names;
    };
    std::set<std::string> keys, buttons;
    for (const auto& [name, key] : app::keyNames())
        keys.insert(name);
    for (const auto& [name, button] : app::padButtonNames())
        buttons.insert(name);
    // A set drops repeated names, so a name given to two keys would make the count fall short.
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(input::Key::Count));
    EXPECT_EQ(buttons.size(), static_cast<std::size_t>(input::PadButton::Count));
    EXPECT_EQ(listed("key"), keys);
    EXPECT_EQ(listed("pad"), buttons);
}
