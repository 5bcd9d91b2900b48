// The parental gate: the question in words, one try per opening, no answer faster than reading, the
// lockout after wrong tries, and a run of random key presses that opens nothing.
#include "platform/core/random.h"
#include "platform/i18n/i18n.h"
#include "platform/ui/text.h"
#include "services/ads/feed_test_support.h"
#include "services/ads/gate_question.h"

namespace services::testing {
namespace {

struct GateTest : FeedTest {
    ParentalGate& ask(const std::string& url = "market://details?id=com.example.app")
    {
        openLinkThroughGate(url);
        ParentalGate* gate = ParentalGate::instance.get();
        EXPECT_NE(gate, nullptr);
        return *gate;
    }
};

TEST_F(GateTest, NumbersInWords)
{
    const std::pair<int, const char*> cases[] = {{0, "zero"},
                                                 {7, "seven"},
                                                 {13, "thirteen"},
                                                 {20, "twenty"},
                                                 {23, "twenty-three"},
                                                 {49, "forty-nine"},
                                                 {100, "one hundred"},
                                                 {305, "three hundred five"},
                                                 {898, "eight hundred ninety-eight"}};
    for (auto [n, words] : cases)
        EXPECT_EQ(ParentalGate::inWords(n), words);
}

// A grown-up reads the sum in the game's language: the words of each language's own rules (Spanish
// "cien" alone and "ciento" before more, the tens joined by "y" past twenty-nine; German in one word,
// units before tens, "ein" inside a compound and "eins" at its end).
TEST(GateQuestion, NumbersInWordsInEachLanguage)
{
    struct Case {
        int number;
        const char* language;
        const char* words;
    };
    const Case cases[] = {{223, "en", "two hundred twenty-three"},
                          {100, "es", "cien"},
                          {101, "es", "ciento uno"},
                          {122, "es", "ciento veintidós"},
                          {345, "es", "trescientos cuarenta y cinco"},
                          {510, "es", "quinientos diez"},
                          {790, "es", "setecientos noventa"},
                          {898, "es", "ochocientos noventa y ocho"},
                          {101, "de", "einhunderteins"},
                          {121, "de", "einhunderteinundzwanzig"},
                          {216, "de", "zweihundertsechzehn"},
                          {330, "de", "dreihundertdreißig"},
                          {449, "de", "vierhundertneunundvierzig"},
                          {17, "de", "siebzehn"},
                          {5, "fr", "five"}};
    for (const Case& c : cases)
        EXPECT_EQ(numberInWords(c.number, c.language), c.words) << c.number << " in " << c.language;
    EXPECT_EQ(sumQuestion(101, 345, "es"), "¿Cuánto es ciento uno más trescientos cuarenta y cinco?");
    EXPECT_EQ(sumQuestion(121, 17, "de"), "Wie viel ist einhunderteinundzwanzig plus siebzehn?");
}

TEST_F(GateTest, TheCardAsksInTheGamesLanguageAndLogsInEnglish)
{
    std::string error;
    ASSERT_TRUE(i18n::setLanguage("de", error)) << error;
    ParentalGate& gate = ask();
    const auto* shown = gate.object().find("Card/Question")->getComponent<ui::Text>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text().rfind("Wie viel ist ", 0), 0u) << shown->text();
    EXPECT_EQ(gate.question().rfind("What is ", 0), 0u) << gate.question();
    ASSERT_TRUE(i18n::setLanguage("en", error)) << error;
}

TEST_F(GateTest, TheRightAnswerOpensTheLinkOnce)
{
    ParentalGate& gate = ask();
    EXPECT_TRUE(gate.isOpen());
    EXPECT_GE(gate.answer(), 202);
    EXPECT_LE(gate.answer(), 898);
    EXPECT_NE(gate.question().find(" plus "), std::string::npos);
    EXPECT_EQ(gate.question().find_first_of("0123456789"), std::string::npos) << "no digits in the question";
    passGate();
    EXPECT_FALSE(gate.isOpen());
    ASSERT_EQ(device::openedUrls().size(), 1u);
}

TEST_F(GateTest, WrongTooSoonOrClosedOpensNothing)
{
    ParentalGate& gate = ask();
    gate.Digit(std::to_string(gate.answer())[0] - '0'); // right digit, but before anyone could read
    EXPECT_FALSE(gate.isOpen());

    ask();
    step(100);
    gate.Digit((std::to_string(gate.answer())[0] - '0' + 1) % 10);
    EXPECT_FALSE(gate.isOpen());

    ParentalGate::resetLockout();
    ask();
    step(100);
    gate.Close();
    gate.Digit(std::to_string(gate.answer())[0] - '0');
    EXPECT_FALSE(gate.isOpen());
    EXPECT_TRUE(device::openedUrls().empty());
}

TEST_F(GateTest, ThreeWrongTriesLockTheGate)
{
    for (int i = 0; i < ParentalGate::kTriesBeforeLockout; ++i) {
        ParentalGate& gate = ask();
        step(100);
        gate.Digit((std::to_string(gate.answer())[0] - '0' + 1) % 10);
    }
    EXPECT_TRUE(ParentalGate::lockedOut());
    ask();
    EXPECT_FALSE(ParentalGate::instance->isOpen());
    EXPECT_TRUE(logged("locked"));
}

TEST_F(GateTest, TenThousandRandomKeyPressesOpenNothing)
{
    core::Random random(2026);
    for (int press = 0; press < 10000; ++press) {
        ParentalGate* gate = ParentalGate::instance.get();
        if (!gate || !gate->isOpen())
            ask();
        // A child's pace: between a sixtieth of a second and two seconds between presses.
        step(random.range(1, 120));
        if (ParentalGate* g = ParentalGate::instance.get())
            g->Digit(random.range(0, 10));
    }
    EXPECT_TRUE(device::openedUrls().empty());
}

} // namespace
} // namespace services::testing
