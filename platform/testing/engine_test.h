#pragma once
// The one test fixture that assembles the engine: the chosen modules' component types registered and
// their frame hooks installed in the game's frame order (headless: silent sound, recorded device), a
// fresh folder and preferences store of the test's own, the log captured (and still printed), frames
// stepped at 60 a second. It is assembled when the fixture is constructed (so a derived fixture's
// constructor can build objects) and put back when it is destroyed.
//
//   struct MyTest : enginetest::EngineTest {
//       MyTest() : EngineTest(enginetest::kRoutines | enginetest::kTweens | enginetest::kUi) {}
//   };
//   TEST_F(MyTest, ...) { ...; run(1.5f); EXPECT_TRUE(logged("done")); }
//
// Module fixtures (ui::testing::UiTest, game::testing::FlowTest, ...) derive from it and add their own
// scene pieces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace enginetest {

enum Module : unsigned {
    kScene = 1u << 0,    // scene files by name from the asset root, the build list
    kPhysics = 1u << 1,  // Box2D steps; pointers reach 2D colliders when kUi is installed too
    kInput = 1u << 2,    // pointers, touches, keys (injected)
    kUi = 1u << 3,       // the event system and the UI types; brings kInput
    kRoutines = 1u << 4, // routines and delayed calls
    kTweens = 1u << 5,
    kAudio = 1u << 6,   // silent output, plays recorded
    kAnim = 1u << 7,    // animators, clips, particles
    kDevice = 1u << 8,  // URLs recorded, vibration logged
    kAds = 1u << 9,     // the advert module (house SDKs)
    kRender = 1u << 10, // sprites and drawing types (no window: nothing is rasterised)
};

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(unsigned modules);
    ~EngineTest() override;

    // Frames of 1/60 s real time.
    void step(int frames = 1);
    // Whole frames covering the seconds (at least one).
    void run(float seconds);
    bool logged(std::string_view text) const;
    prefs::Store& store() { return prefs::store(); }

    core::Engine engine;
    std::filesystem::path dir; // this test's own folder, empty at the start, removed at the end
    std::vector<std::string> logLines;

private:
    unsigned modules_;
    core::LogSink previousSink_;
};

} // namespace enginetest
