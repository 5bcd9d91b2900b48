/*
 * Gives each test a running engine of its own: SetUp empties a directory for the preferences,
 * registers the component types, installs the services on the engine and only then starts
 * collecting log lines. A test builds objects with make(), moves time on with frames() or
 * seconds(), and reads the outcome from Recorder, logLines or store(). TearDown puts the log sink
 * and the time scale back and removes the directory.
 */
#pragma once
// Shared by the services tests: an engine with routines, tweens, the event system, animators, silent
// sound and headless vibration; a fresh preferences file; a receiver of callbacks by name; log capture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/anim.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "services/common/common.h"

namespace services::common::testing {

// Records the operations tweens and buttons call on it.
struct Recorder : core::Component {
    std::vector<std::string> calls;
    std::vector<float> values;
    void Done() { calls.push_back("Done"); }
    void DoneWith(int n) { calls.push_back("DoneWith " + std::to_string(n)); }
    void Updated(float v) { values.push_back(v); }
    static void describe(reflect::Type<Recorder>& t)
    {
        // Callbacks are found by these strings, so the name a test gives a tween or button has to
        // match one of them; DoneWith(3) is recorded as "DoneWith 3".
        t.op("Done", &Recorder::Done).op("DoneWith", &Recorder::DoneWith).op("Updated", &Recorder::Updated);
    }
};

struct ServicesTest : ::testing::Test {
    core::Engine engine;
    std::filesystem::path dir;
    std::vector<std::string> logLines;
    core::LogSink previousSink;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("services_common_") + info->test_suite_name() + "_" + info->name());
        // A run that ended before TearDown leaves its directory behind; removing it first keeps
        // old preferences out of this run.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs::open(dir / "prefs.sqlite");
        reflect::registerType<Recorder>("Recorder");
        render::registerTypes();
        ui::registerTypes();
        audio::registerTypes();
        anim::registerTypes();
        services::common::registerTypes();
        input::reset();
        input::install(engine);
        routine::install(engine);
        tween::install(engine);
        ui::install(engine);
        audio::install(engine, audio::Output::Silent);
        anim::install(engine);
        device::install(engine, device::Mode::Headless);
        services::common::install(engine);
        core::time().timeScale = 1;
        // The sink holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture is gone. Lines logged earlier in SetUp are not in logLines.
        previousSink = core::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }

    void TearDown() override
    {
        core::setLogSink(previousSink);
        core::time().timeScale = 1;
        std::filesystem::remove_all(dir);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }
    // Rounds to the nearest whole frame: 0.01 s is 0.6 of a frame, plus 0.5 gives 1.1, so one
    // frame runs; 0.005 s gives 0.8 and runs none.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    core::Object& make(const std::string& name, core::Vec3 at = {}, core::Object* parent = nullptr)
    {
        core::Object& o = engine.world().createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }

    int logged(const std::string& text) const
    {
        int n = 0;
        // Counts lines, not occurrences: a line holding the text twice adds 1.
        for (const auto& l : logLines)
            n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // A plain sprite of w x h pixels (100 pixels per world unit).
    static render::SpriteRef sprite(int w, int h)
    {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 255);
        return render::Sprite::fromPixels("test", w, h, pixels);
    }

    prefs::Store& store() { return prefs::store(); }
};

} // namespace services::common::testing
