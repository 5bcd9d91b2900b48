// The level-lock panel on its flag string: the default, opening the first closed level 0.3 real seconds
// later while the game is paused, missing characters, and lists shorter than the string.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/driving/target_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/registry.h"
#include "platform/routine/routine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui.h"

namespace game::driving {
namespace {

struct TargetManagerTest : ::testing::Test {
    core::Engine engine;
    // A store of this process's own: ctest runs the cases of this suite side by side.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("target_manager_test_" + std::to_string(::getpid()) + ".sqlite");
    TargetManager* panel = nullptr;
    std::vector<core::Object*> locks, buttons;

    void SetUp() override
    {
        std::filesystem::remove(file);
        prefs::open(file);
        routine::install(engine);
        ui::registerTypes();
        reflect::registerType<TargetManager>("TargetManager");
    }
    void TearDown() override
    {
        core::time().timeScale = 1;
        engine.world().clear();
        std::filesystem::remove(file);
    }

    void make(bool captions, std::size_t listLength)
    {
        auto& world = engine.world();
        world.beginBatch();
        core::Object& o = world.createObject("Targets");
        panel = o.addComponent<TargetManager>();
        panel->levelMode = "TruckLevels";
        for (std::size_t i = 0; i < listLength; ++i) {
            locks.push_back(&world.createObject("Lock" + std::to_string(i), &o));
            buttons.push_back(&world.createObject("Button" + std::to_string(i), &o));
            panel->locks.push_back(locks.back());
            panel->btns.push_back(buttons.back());
        }
        if (captions) {
            panel->texts.push_back(&world.createObject("Caption", &o));
            panel->texts.push_back(&world.createObject("Done", &o));
        }
        world.endBatch();
        engine.frame(1.0f / 60);
    }

    bool open(std::size_t i) const { return ui::touchEnabled(*buttons[i]) && !locks[i]->activeSelf(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0f / 60);
    }
};

TEST_F(TargetManagerTest, MissingKeyBecomesTheDefaultWithOnlyTheFirstLevelOpen)
{
    make(false, 6);
    EXPECT_EQ(prefs::store().getString("TruckLevels"), TargetManager::kDefaultLevels);
    EXPECT_TRUE(open(0));
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_FALSE(open(i)) << i;
    panel->LevelEndCheck(); // no captions: the caption steps are skipped
}

TEST_F(TargetManagerTest, LevelEndOpensTheFirstClosedLevelAfterPointThreeRealSeconds)
{
    struct Case {
        const char* stored;
        const char* after;
        std::size_t opened;
    };
    const Case cases[] = {
        {"110000", "111000", 2},
        {"101000", "111000", 1}, // the first closed level, not the count of open ones
        {"111111", "111111", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine.world().clear();
        locks.clear();
        buttons.clear();
        prefs::store().setString("TruckLevels", c.stored);
        make(true, 6);
        EXPECT_TRUE(panel->texts[0]->activeSelf());
        core::time().timeScale = 0; // the completion screen pauses the game
        panel->LevelEndCheck();
        EXPECT_EQ(prefs::store().getString("TruckLevels"), c.after);
        EXPECT_TRUE(panel->texts[1]->activeSelf());
        EXPECT_FALSE(panel->texts[0]->activeSelf());
        EXPECT_TRUE(ui::touchEnabled(panel->object()));
        if (c.opened < 6) {
            frames(12);
            EXPECT_FALSE(open(c.opened)) << "not yet";
            frames(8);
            EXPECT_TRUE(open(c.opened));
        }
        core::time().timeScale = 1;
    }
}

TEST_F(TargetManagerTest, ShortStringsAndShortListsAreNeverReadPast)
{
    // A stored string shorter than the lists read at the start: the missing levels are closed.
    prefs::store().setString("TruckLevels", "1");
    make(false, 3);
    EXPECT_TRUE(open(0));
    // lockBools follows the string read at the start: one level.
    EXPECT_EQ(panel->lockBools.size(), 1u);
    panel->LevelEndCheck();
    EXPECT_EQ(prefs::store().getString("TruckLevels"), "1");

    // Lists shorter than the string.
    engine.world().clear();
    locks.clear();
    buttons.clear();
    prefs::store().setString("TruckLevels", "100000");
    make(false, 2);
    panel->LevelEndCheck();
    frames(20);
    EXPECT_EQ(prefs::store().getString("TruckLevels"), "110000");
    EXPECT_TRUE(open(1));
    // A string that lost characters later: they read as closed.
    prefs::store().setString("TruckLevels", "1");
    panel->Dolock();
    EXPECT_FALSE(open(1));
}

TEST_F(TargetManagerTest, HidePopHidesAndUntouchesThePanel)
{
    make(false, 6);
    panel->HidePop();
    auto* group = panel->object().getComponent<ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(ui::touchEnabled(panel->object()));
}

} // namespace
} // namespace game::driving
