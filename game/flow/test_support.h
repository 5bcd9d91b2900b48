#pragma once
// Shared by the flow tests: an engine with routines, tweens, the event system and silent sound; a fresh
// preferences file; and a scene loader that records what was asked for instead of loading files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/testing/engine_test.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace game::testing {

struct FlowTest : enginetest::EngineTest {
    std::vector<std::string> loaded; // scenes the loader built, in order
    std::set<std::string> existing{"MainMenu", "Selection", "TruckAssembling", "Level1"};

    FlowTest() : EngineTest(enginetest::kRoutines | enginetest::kTweens | enginetest::kUi | enginetest::kAudio) {}
    void SetUp() override
    {
        std::filesystem::create_directories(dir / "scenes");
        engine.setSceneLoader({[this](const std::string& name) { return existing.count(name) > 0; },
                               [this](core::World&, const std::string& name) { loaded.push_back(name); }});
    }

    void TearDown() override { scene::setAssetRoot(TY_SOURCE_DIR "/assets"); }

    // Scene files the direct level start checks for.
    void addSceneFile(const std::string& name)
    {
        std::ofstream(dir / "scenes" / (name + ".json")) << "{\"objects\": []}";
        // The test's asset folder has its own scenes and the shipped sounds and pictures.
        for (const char* shared : {"audio", "sprites"})
            if (!std::filesystem::exists(dir / shared))
                std::filesystem::create_directory_symlink(TY_SOURCE_DIR "/assets/" + std::string(shared), dir / shared);
        scene::setAssetRoot(dir.string());
        existing.insert(name);
    }

    void step(float seconds = 1.0f / 60)
    {
        for (int i = 0, n = std::max(1, static_cast<int>(seconds * 60 + 0.5f)); i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

} // namespace game::testing
