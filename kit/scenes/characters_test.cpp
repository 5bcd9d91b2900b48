// Talking characters: typed words, the typing tick, speakers, blinking and dream bubbles.
#include <gtest/gtest.h>

#include "kit/scenes/dream_control.h"
#include "kit/scenes/eye_blink_control.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/lip_control.h"
#include "kit/scenes/popupchange.h"
#include "kit/scenes/test_support.h"
#include "kit/scenes/typewritter.h"
#include "platform/routine/invoke.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace kit::scenes {
namespace {

using testing::KitTest;

// One row: the line, how many words to ask for, the text expected back, and whether that request
// ends typing.
struct WordsCase {
    const char* text;
    int words;
    const char* shown;
    bool ends;
};

TEST_F(KitTest, GetWordsShowsWholeWordsAndEndsAtTheLast)
{
    // A count of 0 shows nothing and typing goes on, except for an empty line, which is finished
    // at once. In "a  b" the double space encloses an empty word, so two words give "a " and the
    // line has not ended yet.
    const WordsCase cases[] = {
        {"fix the tyre", 0, "", false},
        {"fix the tyre", 1, "fix", false},
        {"fix the tyre", 2, "fix the", false},
        {"fix the tyre", 3, "fix the tyre", true},
        {"hello", 0, "", false},
        {"hello", 1, "hello", true},
        {"a  b", 2, "a ", false},
        {"", 0, "", true},
    };
    for (const WordsCase& c : cases) {
        auto* t = make("Typer").addComponent<Typewritter>();
        t->StartOnPlay = false;
        t->Dialogues = {c.text};
        // Set by hand because GetWords is called directly, without StartTyping; the check below
        // then shows whether GetWords cleared it.
        t->istyping = true;
        EXPECT_EQ(t->GetWords(c.text, c.words), c.shown) << c.text << " / " << c.words;
        EXPECT_EQ(t->istyping, !c.ends) << c.text << " / " << c.words;
    }
}

TEST_F(KitTest, ThreeWordsAtTwoWordsASecond)
{
    core::Object& bubble = make("Bubble");
    auto* text = bubble.addComponent<ui::Text>();
    core::Object& next = make("Next");
    next.setActive(false);
    auto* t = make("Typer").addComponent<Typewritter>();
    t->InfoTxt = text;
    t->NextBtn = &next;
    t->Dialogues = {"pump it up"};
    frames(1);
    // Two words a second means one each 0.5 s, due at 0.5, 1.0 and 1.5 s. Each sample after the
    // first lies 0.1 s past a due time, leaving room for frame rounding.
    const std::pair<float, const char*> timeline[] = {
        {0.4f, ""}, {0.6f, "pump"}, {1.1f, "pump it"}, {1.6f, "pump it up"}};
    float at = 0;
    for (const auto& [when, shown] : timeline) {
        // The table holds absolute times, so only the difference is advanced: 0.4, 0.2, 0.5 and
        // 0.5 s.
        seconds(when - at);
        at = when;
        EXPECT_EQ(text->text(), shown) << "at " << when << " s";
    }
    EXPECT_FALSE(t->istyping);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(routine::isInvoking(*t, keys::kTypeSound)); // the tick stops with the line
}

TEST_F(KitTest, StartTypingDuringALineMovesOnToTheNext)
{
    core::Object& bubble = make("Bubble");
    auto* text = bubble.addComponent<ui::Text>();
    auto* t = make("Typer").addComponent<Typewritter>();
    t->InfoTxt = text;
    t->Dialogues = {"one two three four", "five six", "seven"};
    frames(1);
    seconds(0.6f);
    t->StartTyping(); // the scene moved on while line 0 was still typing
    EXPECT_EQ(t->InfoStep, 1);
    seconds(1.1f);
    EXPECT_EQ(text->text(), "five six");
    EXPECT_EQ(t->InfoStep, 2);
}

TEST_F(KitTest, TypingTicksAtAFixedIntervalEvenWhilePaused)
{
    auto* t = make("Typer").addComponent<Typewritter>();
    t->Dialogues = {"one two three four five six seven eight", "nine ten eleven"};
    frames(1);
    EXPECT_TRUE(routine::isInvoking(*t, keys::kTypeSound));
    // A time scale of 0 makes scaled frame time 0, so a tick interval taken from it would be 0 as
    // well.
    core::time().timeScale = 0;
    t->StartTyping(); // the next line, started while paused: a fixed interval, not a frame time of 0
    EXPECT_TRUE(routine::isInvoking(*t, keys::kTypeSound));
    EXPECT_EQ(logged("interval of 0"), 0);
}

TEST_F(KitTest, ConversationSwitchesSpeakersThenKeepsTheLast)
{
    core::Object& bubble = make("Bubble");
    bubble.addComponent<ui::Image>();
    auto* a = make("LipsA").addComponent<LipControl>();
    auto* b = make("LipsB").addComponent<LipControl>();
    auto* t = make("Typer").addComponent<Typewritter>();
    t->StartOnPlay = false;
    auto* p = make("Pop").addComponent<Popupchange>();
    p->popup = &bubble;
    p->lips = {a, b};
    p->type = t;
    p->characterOrder = {0, 1, 0};
    // The order 0, 1, 0 gives a, b, a; the fourth and fifth calls run past its end and must keep
    // the last speaker.
    const core::Component* expected[] = {a, b, a, a, a};
    for (const core::Component* e : expected) {
        p->checkCharacter();
        EXPECT_EQ(t->lipCtrl.get(), e);
    }
    p->characterOrder = {5}; // a speaker without lips changes nothing
    // Back to the first entry, so the next call really reads speaker 5, which lies outside the two
    // lips.
    p->charcount = 0;
    p->checkCharacter();
    EXPECT_EQ(t->lipCtrl.get(), a);
}

TEST_F(KitTest, ReopeningEyesStopsTheRunningBlinkFirst)
{
    core::Object& eyes = make("Eyes");
    eyes.addComponent<ui::Image>();
    auto* e = eyes.addComponent<EyeBlinkControl>();
    e->sprs0 = {sprite(4, 4), sprite(4, 4), sprite(4, 4)};
    frames(1);
    EXPECT_FALSE(e->overlayShown());
    // Waiting past the 3 s upper limit makes sure CloseEye interrupts a blink chain that is
    // already running, whatever delay was drawn.
    seconds(3.1f); // the first blink has begun (2 to 3 s)
    e->CloseEye();
    seconds(1);
    EXPECT_TRUE(e->overlayShown()); // held shut
    e->OpenEye();
    e->OpenEye(); // twice: still one chain
    seconds(0.2f);
    EXPECT_FALSE(e->overlayShown());
    // One chain blinks once per 2.55..3.55 s: count the blinks in 7 s.
    int blinks = 0;
    bool was = false;
    // Sampled frame by frame, counting only changes from hidden to shown, so a blink lasting
    // several frames counts once.
    for (int f = 0; f < 7 * 60; ++f) {
        frames(1);
        if (e->overlayShown() && !was)
            ++blinks;
        was = e->overlayShown();
    }
    // With gaps of at most 3.55 s at least one blink falls within 7 s. With gaps of at least 2.55
    // s, starts at 0, 2.55 and 5.1 s fit but a fourth at 7.65 s does not, so more than three would
    // point to a second chain.
    EXPECT_GE(blinks, 1);
    EXPECT_LE(blinks, 3);
}

TEST_F(KitTest, ANewDreamCancelsThePendingHide)
{
    core::Object& bubble = make("Dream");
    // A scale other than 1 shows that the bubble returns to its own size and not to a fixed one.
    bubble.transform().setLocalScale({0.8f, 0.8f, 0.8f});
    auto* d = make("Dreamer").addComponent<DreamControl>();
    d->dream = &bubble;
    d->words = {"wheel", "horn", "lamp", "jack", "nut"};
    frames(1);
    EXPECT_FALSE(bubble.activeSelf());
    d->ShowDream();
    seconds(1.2f);
    d->ShowDream(); // the first dream's hide was due at 1.4 s
    // This is 2.3 s after the first call: past the first hide at 1.4 s, but before the second
    // dream's own at 2.6 s, so full size proves the old hide was cancelled.
    seconds(1.1f);
    EXPECT_NEAR(bubble.transform().localScale().x, 0.8f, 1e-3);
    // At 3.8 s the second hide has come due and finished, so cancelling the first did not lose the
    // second.
    seconds(1.5f);
    EXPECT_NEAR(bubble.transform().localScale().x, 0, 1e-3);
}

TEST_F(KitTest, DreamWordsRepeatTheirRandomOrder)
{
    core::Object& bubble = make("Dream");
    core::Object& label = make("Word");
    auto* text = label.addComponent<ui::Text>();
    auto* d = make("Dreamer").addComponent<DreamControl>();
    d->dream = &bubble;
    d->dreamTxt = text;
    d->words = {"a", "b", "c", "d", "e"};
    frames(1);
    std::vector<std::string> shown;
    // Six shows for five words: the sixth must start the same order again.
    for (int i = 0; i < 6; ++i) {
        d->ShowDream();
        shown.push_back(text->text());
    }
    EXPECT_EQ(shown[5], shown[0]);
    std::vector<std::string> firstRound(shown.begin(), shown.begin() + 5);
    // The order is random, so sorting checks only that the first round used each word exactly
    // once.
    std::sort(firstRound.begin(), firstRound.end());
    EXPECT_EQ(firstRound, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

} // namespace
} // namespace kit::scenes
