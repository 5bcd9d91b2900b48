#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/input/input.h"

using input::Key;
using input::PointerPhase;

namespace {
struct InputTest : ::testing::Test {
    void SetUp() override { input::reset(); }
    void TearDown() override { input::reset(); }
};

std::string phases()
{
    std::string out;
    for (const input::Pointer& p : input::pointers()) {
        static const char* names[] = {"began", "moved", "stationary", "ended"};
        out += (out.empty() ? "" : " ") + std::to_string(p.id) + ":" + names[static_cast<int>(p.phase)];
    }
    return out.empty() ? "-" : out;
}
} // namespace

// Each case: what is injected before each frame, and the pointer list seen in that frame.
TEST_F(InputTest, InjectedPointersGoThroughTheirPhasesFrameByFrame)
{
    struct Case {
        const char* name;
        std::vector<std::function<void()>> beforeFrame;
        std::vector<std::string> seen;
    };
    const std::vector<Case> cases = {
        {"press, hold, move, release",
         {[] {
              input::injectPointerDown(0, {10, 10});
          },
          [] {},
          [] {
              input::injectPointerMove(0, {20, 10});
          },
          [] {
              input::injectPointerUp(0, {20, 10});
          },
          [] {}},
         {"0:began", "0:stationary", "0:moved", "0:ended", "-"}},
        {"press and release between two frames still shows both",
         {[] {
              input::injectPointerDown(0, {5, 5});
              input::injectPointerUp(0, {5, 5});
          },
          [] {}, [] {}},
         {"0:began", "0:ended", "-"}},
        {"two fingers: hold one, tap with the other",
         {[] {
              input::injectPointerDown(1, {100, 600});
          },
          [] {
              input::injectPointerDown(2, {1100, 600});
          },
          [] {
              input::injectPointerUp(2, {1100, 600});
          },
          [] {
              input::injectPointerUp(1, {100, 600});
          }},
         {"1:began", "1:stationary 2:began", "1:stationary 2:ended", "1:ended"}},
        {"a move of a pointer that is not down is no pointer",
         {[] {
             input::injectPointerMove(3, {1, 1});
         }},
         {"-"}},
        {"moves during the press frame keep it began",
         {[] {
             input::injectPointerDown(0, {0, 0});
             input::injectPointerMove(0, {4, 3});
         }},
         {"0:began"}},
    };
    for (const Case& c : cases) {
        input::reset();
        for (std::size_t frame = 0; frame < c.beforeFrame.size(); ++frame) {
            c.beforeFrame[frame]();
            input::pump();
            EXPECT_EQ(phases(), c.seen[frame]) << c.name << ", frame " << frame;
        }
    }
}

TEST_F(InputTest, PointerKeepsStartPositionAndReportsDeltaPerFrame)
{
    input::injectPointerDown(0, {10, 20});
    input::pump();
    input::injectPointerMove(0, {15, 20});
    input::injectPointerMove(0, {18, 24});
    input::pump();
    const input::Pointer* p = input::pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Moved);
    EXPECT_EQ(p->position, (core::Vec2{18, 24}));
    EXPECT_EQ(p->delta, (core::Vec2{8, 4}));
    EXPECT_EQ(p->startPosition, (core::Vec2{10, 20}));
    input::pump();
    EXPECT_EQ(input::pointer(0)->delta, (core::Vec2{0, 0}));
    core::Vec2 mouse;
    ASSERT_TRUE(input::mousePosition(mouse));
    EXPECT_EQ(mouse, (core::Vec2{18, 24}));
}

// Taken pointers read as none until the next frame, which still follows them (the release is seen); the
// wheel counts this frame's notches only.
TEST_F(InputTest, TakenPointersAndTheWheelLastOneFrame)
{
    input::injectPointerDown(0, {10, 20});
    input::injectWheel(2);
    input::injectWheel(-1);
    input::pump();
    EXPECT_EQ(phases(), "0:began");
    EXPECT_EQ(input::wheel(), 1);
    input::takePointers();
    EXPECT_EQ(phases(), "-");
    EXPECT_EQ(input::pointer(0), nullptr);
    input::injectPointerUp(0, {10, 20});
    input::pump();
    EXPECT_EQ(phases(), "0:ended");
    EXPECT_EQ(input::wheel(), 0);
}

TEST_F(InputTest, KeysGoDownHeldAndUpOnSeparateFrames)
{
    // A press and release injected together (the playtest "key space") is a down frame, then an up frame.
    input::injectKey(Key::Space, true);
    input::injectKey(Key::Space, false);
    input::pump();
    EXPECT_TRUE(input::keyDown(Key::Space));
    EXPECT_TRUE(input::keyHeld(Key::Space));
    EXPECT_FALSE(input::keyUp(Key::Space));
    EXPECT_FALSE(input::keyDown(Key::Left));
    input::pump();
    EXPECT_FALSE(input::keyDown(Key::Space));
    EXPECT_FALSE(input::keyHeld(Key::Space));
    EXPECT_TRUE(input::keyUp(Key::Space));
    input::pump();
    EXPECT_FALSE(input::keyUp(Key::Space));

    // Held across frames: down once, held every frame, repeated downs ignored.
    input::injectKey(Key::Right, true);
    input::pump();
    input::injectKey(Key::Right, true);
    input::pump();
    EXPECT_FALSE(input::keyDown(Key::Right));
    EXPECT_TRUE(input::keyHeld(Key::Right));
}

TEST_F(InputTest, PumpRunsAsTheEngineInputPhase)
{
    core::Engine engine;
    input::install(engine);
    input::injectPointerDown(4, {1, 2});
    engine.frame(1.0f / 60);
    ASSERT_NE(input::pointer(4), nullptr);
    EXPECT_EQ(input::pointer(4)->phase, PointerPhase::Began);
}

namespace {
std::string keysHeld()
{
    static const std::pair<Key, const char*> names[] = {
        {Key::Left, "left"},     {Key::Right, "right"}, {Key::Up, "up"},        {Key::Down, "down"},
        {Key::Return, "return"}, {Key::Space, "space"}, {Key::Escape, "escape"}};
    std::string out;
    for (const auto& [k, n] : names)
        if (input::keyHeld(k))
            out += (out.empty() ? "" : " ") + std::string(n);
    return out.empty() ? "-" : out;
}

// The pad's buttons and stick, through the SDL event queue when SDL's events are up, else directly.
void padFrames(bool throughSdl)
{
    if (throughSdl) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    input::injectPadButton(input::PadButton::A, true);
    input::pump();
    EXPECT_TRUE(input::keyDown(Key::Return));
    EXPECT_TRUE(input::keyDown(Key::Space)); // A chooses in menus and jumps in a level
    input::injectPadButton(input::PadButton::A, false);
    input::injectPadButton(input::PadButton::Start, true);
    input::pump();
    EXPECT_EQ(keysHeld(), "escape");
    input::injectPadButton(input::PadButton::Start, false);
    // The keyboard and the d-pad both hold left: it lets go only when both have.
    input::injectKey(Key::Left, true);
    input::injectPadButton(input::PadButton::DpadLeft, true);
    input::pump();
    EXPECT_EQ(keysHeld(), "left");
    input::injectKey(Key::Left, false);
    input::pump();
    EXPECT_EQ(keysHeld(), "left");
    EXPECT_FALSE(input::keyUp(Key::Left));
    input::injectPadButton(input::PadButton::DpadLeft, false);
    input::pump();
    EXPECT_TRUE(input::keyUp(Key::Left));
    // The stick: past half way is an arrow; it holds until below a third, and flips across.
    const std::vector<std::pair<std::pair<float, float>, std::string>> stick = {
        {{0.4f, 0}, "-"}, {{0.6f, 0}, "right"},         {{0.4f, 0}, "right"},
        {{0.2f, 0}, "-"}, {{-0.9f, 0.8f}, "left down"}, {{0.9f, -0.8f}, "right up"},
        {{0, 0}, "-"}};
    for (const auto& [xy, held] : stick) {
        input::injectPadStick(xy.first, xy.second);
        input::pump();
        input::pump(); // a release and a press of one key take a frame each
        EXPECT_EQ(keysHeld(), held) << xy.first << "," << xy.second << (throughSdl ? " via SDL" : "");
    }
    if (throughSdl)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
} // namespace

TEST_F(InputTest, PadButtonsAndStickPressTheGamesKeys)
{
    padFrames(false);
    input::reset();
    padFrames(true);
}
