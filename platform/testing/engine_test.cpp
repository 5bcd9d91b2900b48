/*
 * Builds a headless engine for one test from a mask of modules and takes it down again. The
 * constructor first prepares the folder, the store and the log sink, then registers types, then
 * installs hooks, so each install runs with the chosen types known. The log sink, time scale,
 * input state and collider query live outside the fixture, so the destructor has to put them back
 * for the next test in the process.
 */
#include "platform/testing/engine_test.h"

#include <unistd.h>

#include <cstdio>

#include "platform/ads/ads.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raycast.h"
#include "platform/ui/ui.h"

namespace enginetest {

// Asking for kUi also sets kInput: a mask of 8 is stored as 12. Later code tests modules_, not the
// argument, so the destructor resets input in that case too.
EngineTest::EngineTest(unsigned modules) : modules_(modules & kUi ? modules | kInput : modules)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps apart two processes running the same test at once. With no test
    // running, info is null and "x" and "y" stand in.
    std::string name = std::string("ty_test_") + (info ? info->test_suite_name() : "x") + "_" +
                       (info ? info->name() : "y") + "_" + std::to_string(::getpid());
    // A slash would turn the name into nested folders, and the destructor would then remove only
    // the innermost.
    for (char& c : name)
        if (c == '/')
            c = '_'; // parameterised test names
    dir = std::filesystem::temp_directory_path() / name;
    // Process ids get reused, so a run that ended early may have left a folder of this name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    prefs::open(dir / "prefs.sqlite");
    // The sink captures this, so it must be taken out before the fixture is gone; the destructor
    // does that with previousSink_.
    previousSink_ = core::setLogSink([this](std::string_view line) {
        logLines.emplace_back(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    core::time().timeScale = 1;

    // The game's order (app::installModules); the registrations first.
    const unsigned m = modules_;
    if (m & kScene)
        scene::registerTypes();
    if (m & kRender)
        render::registerTypes();
    if (m & kPhysics)
        physics::registerTypes();
    if (m & kUi)
        ui::registerTypes();
    if (m & kAudio)
        audio::registerTypes();
    if (m & kAnim)
        anim::registerTypes();
    if (m & kDevice)
        device::registerTypes();
    if (m & kRoutines)
        routine::registerTypes();
    if (m & kTweens)
        tween::registerTypes();
    if (m & kScene)
        scene::install(engine);
    if (m & kPhysics)
        physics::install(engine);
    if (m & kInput) {
        input::reset();
        input::install(engine);
    }
    if (m & kUi) {
        ui::install(engine);
        // UI can ask physics what lies under a point only when both modules are chosen.
        if (m & kPhysics)
            ui::setColliderQuery(physics::objectsAtPoint);
    }
    if (m & kRoutines)
        routine::install(engine);
    if (m & kTweens)
        tween::install(engine);
    if (m & kAudio)
        audio::install(engine, audio::Output::Silent);
    if (m & kAnim)
        anim::install(engine);
    if (m & kDevice)
        device::install(engine, device::Mode::Headless);
    if (m & kAds)
        ads::install(engine);
    if (m & kRender)
        render::install(engine);
}

EngineTest::~EngineTest()
{
    // Objects go first, while the sink is still in place, so what they log on destruction still
    // reaches logLines.
    engine.world().clear();
    if (modules_ & kUi) {
        ui::EventSystem::reset();
        ui::setColliderQuery(nullptr);
    }
    if (modules_ & kInput)
        input::reset();
    core::time().timeScale = 1;
    core::setLogSink(previousSink_);
    // The overload with an error code doesn't throw; an exception leaving a destructor would end
    // the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void EngineTest::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        engine.frame(1.0f / 60);
}

// Rounds to the nearest frame, with one as the minimum: 1.05 s gives 63 frames, 0 s gives 1.
void EngineTest::run(float seconds) { step(std::max(1, static_cast<int>(seconds * 60 + 0.5f))); }

bool EngineTest::logged(std::string_view text) const
{
    // Matches part of a line, so "tick 1" is also found in "tick 10". Lines count from
    // construction on.
    for (const auto& line : logLines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace enginetest
