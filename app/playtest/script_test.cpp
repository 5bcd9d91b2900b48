#include <gtest/gtest.h>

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
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
