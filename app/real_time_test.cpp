// The player's loop in the background: a hidden, minimised or unfocused window runs no frame (no game or
// real time passes) and pauses the sound; back in front, the game goes on. A held pointer is let go.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/modules.h"
#include "app/options.h"
#include "app/real_time.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/display.h"

namespace {

struct Loop : ::testing::Test {
    core::Engine engine;
    void SetUp() override
    {
        app::registerAllTypes();
        app::Options options;
        options.headless = true; // window events come from the test, as SDL would send them
        app::installAll(engine, options);
    }
    void TearDown() override { app::shutdownAll(); }
    static void send(Uint8 windowEvent)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_F(Loop, InTheBackgroundNothingRunsAndBackInFrontItGoesOn)
{
    const std::pair<Uint8, Uint8> awayAndBack[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                                                   {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                                   {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const auto& [away, back] : awayAndBack) {
        SCOPED_TRACE(static_cast<int>(away));
        send(away);
        const long frames = core::time().frameCount;
        const double real = core::time().realtimeSinceStartup;
        app::runRealTime(engine, 0.3);
        EXPECT_LE(core::time().frameCount - frames, 1) << "only the frame that read the event runs";
        EXPECT_LT(core::time().realtimeSinceStartup - real, 0.1);
        EXPECT_FALSE(render::display()->inForeground());
        EXPECT_TRUE(audio::outputPaused());

        send(back);
        const long before = core::time().frameCount;
        app::runRealTime(engine, 0.3);
        EXPECT_TRUE(render::display()->inForeground());
        EXPECT_FALSE(audio::outputPaused());
        EXPECT_GE(core::time().frameCount - before, 5) << "frames run again";
        EXPECT_LT(core::time().unscaledDeltaTime, 0.1f) << "the time away is not one long frame";
    }
}

TEST_F(Loop, LosingFocusLetsGoOfAHeldPointer)
{
    input::injectPointerDown(0, {100, 100});
    engine.frame(1.0f / 60);
    ASSERT_NE(input::pointer(0), nullptr);
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.frame(1.0f / 60); // reads the event and queues the release
    engine.frame(1.0f / 60);
    const input::Pointer* p = input::pointer(0);
    EXPECT_TRUE(p == nullptr || p->phase == input::PointerPhase::Ended);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine.frame(1.0f / 60);
}

} // namespace
