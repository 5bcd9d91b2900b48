// The parental gate: the question in words, one try per opening, no answer faster than reading, the
// lockout after wrong tries, and a run of random key presses that opens nothing.
#include "platform/core/random.h"
#include "services/ads/feed_test_support.h"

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
