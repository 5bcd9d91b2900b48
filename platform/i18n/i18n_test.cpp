/*
 * Exercises the catalogue parser, the choice of language, switching between catalogues on disk,
 * and the voice cue table. The parser tests pass text in directly and compare only part of each
 * error message, while CatalogueTest writes real files to a temporary folder and goes through
 * setLanguage. That call changes process-wide state, so the fixture returns to English after each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/i18n/i18n.h"
#include "platform/i18n/po.h"
#include "platform/i18n/voice_lines.h"

namespace {

TEST(Po, ReadsEntriesAsMsgfmtDoes)
{
    // In a raw string the \n and \" stay as backslash sequences, so the parser has to unescape
    // them itself. "Two " followed by "lines" checks that continued strings are joined with
    // nothing between them.
    const char* po = R"(# A comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: tools/flowgen
msgid "Pick a grade!"
msgstr "¡Elige un curso!"

msgid "Two "
"lines"
msgstr "Zwei\n"
"Zeilen \"hier\""

#, fuzzy
msgid "Guessed"
msgstr "Geraten"

msgid "Untranslated"
msgstr ""

msgctxt "menu"
msgid "Play"
msgstr "Spielen"

msgid "apple"
msgid_plural "apples"
msgstr[0] "Apfel"
msgstr[1] "Äpfel"

msgid "Last"
msgstr "Letzte")";
    auto t = i18n::parsePo(po, "de.po");
    EXPECT_EQ(t.at("Pick a grade!"), "¡Elige un curso!");
    EXPECT_EQ(t.at("Two lines"), "Zwei\nZeilen \"hier\"");
    EXPECT_EQ(t.at("Last"), "Letzte") << "an entry at the end without a newline";
    // Each key is dropped for a different reason: the header's empty msgid, the fuzzy mark, the
    // empty msgstr, the msgctxt and the plural form.
    for (const char* skipped : {"", "Guessed", "Untranslated", "Play", "apple"})
        EXPECT_EQ(t.count(skipped), 0u) << skipped;
    // The total catches an entry stored under a key not listed above, such as "apples".
    EXPECT_EQ(t.size(), 3u);
}

TEST(Po, MalformedFilesNameTheLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"msgid \"a\"\nmsgstr \"b", "de.po:2: a string without its closing quote"},
        {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"c\"", "de.po:3: two msgids"},
        {"msgstr \"b\"", "de.po:1: msgstr without a msgid"},
        {"msgid \"a\"\nmsgstr \"\\q\"", "de.po:2: unknown escape \\q"},
        {"msgid \"a\" x\nmsgstr \"b\"", "de.po:1: text after the closing quote"},
        {"msgid \"a\"\nmsgstr b", "de.po:2: expected a quoted string"},
        {"hello", "de.po:1: expected msgid"},
        {"msgid \"a\"", "has no msgstr"},
    };
    for (const auto& [text, message] : cases) {
        try {
            i18n::parsePo(text, "de.po");
            // Reached only when parsePo did not throw.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const i18n::PoError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(Locale, FollowsGettextsOrderAndFallsBackToEnglish)
{
    const std::vector<std::string> have{"de", "en", "es"};
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    // "de_AT@euro" is cut at the underscore and wins over the two later variables. "C" becomes
    // "c", which is not in the list, and still keeps LANG from being asked. "ES_mx" shows that
    // case does not matter.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "es"},
        {"de_AT@euro", "es_ES.UTF-8", "en_GB", "de"},
        {"", "", "es", "es"}, // empty counts as not set
        {"C", nullptr, "de_DE.UTF-8", "en"},
        {"POSIX", nullptr, nullptr, "en"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {nullptr, nullptr, "ES_mx", "es"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(i18n::languageOfLocale(c.all, c.messages, c.lang, have), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
}

// Gives each test its own locale folder with a working Spanish catalogue, a German one that lacks
// a closing quote, and a file that is no catalogue.
struct CatalogueTest : ::testing::Test {
    // One folder per process: ctest runs this file's tests side by side.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("i18n_catalogue_test_" + std::to_string(::getpid()));
    void SetUp() override
    {
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "locale");
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a test reads them.
        std::ofstream(root / "locale/es.po") << "msgid \"Go!\"\nmsgstr \"¡Vamos!\"\n";
        std::ofstream(root / "locale/de.po") << "msgid \"Go!\"\nmsgstr \"Los!\n"; // broken
        std::ofstream(root / "locale/README.md") << "not a catalogue";
    }
    void TearDown() override
    {
        std::string ignored;
        // The loaded table outlives the fixture, so it is reset here; English needs no file and
        // works whatever the test did to the folder.
        i18n::setLanguage("en", root.string(), ignored);
        std::filesystem::remove_all(root);
    }
};

TEST_F(CatalogueTest, SwitchesLanguagesAndKeepsTheOldOneOnError)
{
    // README.md must not show up, and "en" must, although it has no file.
    EXPECT_EQ(i18n::available(root.string()), (std::vector<std::string>{"de", "en", "es"}));
    // Named strings rather than literals, because the address check below needs an argument that
    // outlives the call.
    const std::string go = "Go!", other = "Not in any catalogue";
    std::string error;
    const int before = i18n::generation();
    ASSERT_TRUE(i18n::setLanguage("es", root.string(), error)) << error;
    EXPECT_EQ(i18n::language(), "es");
    EXPECT_EQ(i18n::tr(go), "¡Vamos!");
    // Compares addresses, not contents: tr has to hand back the very argument it was given.
    EXPECT_EQ(&i18n::tr(other), &other) << "an unknown text comes back as itself";
    EXPECT_GT(i18n::generation(), before);

    // From here on Spanish is loaded, and each failing call must leave it so. The three codes fail
    // at different stages: "de" while parsing, "fr" on opening the file, and the path on the code
    // check, before a file is opened.
    EXPECT_FALSE(i18n::setLanguage("de", root.string(), error));
    EXPECT_NE(error.find("de.po:2"), std::string::npos) << error;
    EXPECT_FALSE(i18n::setLanguage("fr", root.string(), error));
    EXPECT_NE(error.find("no catalogue for language 'fr'"), std::string::npos) << error;
    EXPECT_NE(error.find("have de, en, es"), std::string::npos) << error;
    EXPECT_FALSE(i18n::setLanguage("../../etc/passwd", root.string(), error));
    EXPECT_NE(error.find("not a language code"), std::string::npos) << error;
    EXPECT_EQ(i18n::language(), "es") << "a failed switch keeps the language";
    EXPECT_EQ(i18n::tr(go), "¡Vamos!");

    ASSERT_TRUE(i18n::setLanguage("en", root.string(), error));
    EXPECT_EQ(i18n::tr(go), "Go!");
}

TEST(VoiceLines, ParsesTheTable)
{
    // The comment and the empty row yield no line, and the "soap" row shows that blanks around the
    // bars are optional.
    auto lines = voice::parseLines("# comment\n\n"
                                   "pick_truck | scene Selection | Pick your truck!\n"
                                   "well_done | shown Level* Canvas/Complete | Well done!\n"
                                   "soap|call|Rub on the soap!\n",
                                   "lines.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].when, voice::When::Scene);
    EXPECT_EQ(lines[0].scene, "Selection");
    EXPECT_EQ(lines[0].text, "Pick your truck!");
    EXPECT_EQ(lines[1].when, voice::When::Shown);
    EXPECT_EQ(lines[1].path, "Canvas/Complete");
    EXPECT_EQ(lines[2].when, voice::When::Call);
    EXPECT_EQ(lines[2].id, "soap");

    // "Level*" asks for the five letters before the star, so "Leve" is too short. Without a star
    // the whole name has to be equal, so "Level1" does not take in "Level12".
    EXPECT_TRUE(voice::sceneMatches("Level*", "Level12"));
    EXPECT_FALSE(voice::sceneMatches("Level*", "Leve"));
    EXPECT_FALSE(voice::sceneMatches("Level1", "Level12"));
    EXPECT_TRUE(voice::sceneMatches("Level1", "Level1"));
}

TEST(VoiceLines, RejectsBrokenEntriesByLine)
{
    // The first row has one bar and fails before its id is looked at, while "go | call |" has both
    // bars and fails only for its empty text. The last four have a known or unknown kind with the
    // wrong number of words after it.
    const std::pair<const char*, const char*> cases[] = {
        {"go | scene Level1", "lines.txt:1: expected 'id | when | text'"},
        {"Go | call | Go!", "is not an id"},
        {"../x | call | Go!", "is not an id"},
        {"go | call | Go!\ngo | call | Again", "lines.txt:2: the id 'go' is used twice"},
        {"go | call |", "has no text"},
        {"go | when Level1 | Go!", "is not 'scene NAME'"},
        {"go | scene | Go!", "is not 'scene NAME'"},
        {"go | shown Level1 | Go!", "is not 'scene NAME'"},
        {"go | call Level1 | Go!", "is not 'scene NAME'"},
    };
    for (const auto& [text, message] : cases) {
        try {
            voice::parseLines(text, "lines.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const voice::LinesError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

} // namespace
