// The shared fixture: each test gets its own empty store and folder, the modules it asked for, the log.
#include "platform/testing/engine_test.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/routine/routine.h"

namespace {

struct WithRoutines : enginetest::EngineTest {
    WithRoutines() : EngineTest(enginetest::kRoutines) {}
};

// Run in either order: neither sees what the other stored or wrote.
TEST_F(WithRoutines, StartsOnAFreshStoreAndFolderOne)
{
    EXPECT_FALSE(store().hasKey("left.behind"));
    EXPECT_FALSE(std::filesystem::exists(dir / "note.txt"));
    store().setInt("left.behind", 1);
    std::ofstream(dir / "note.txt") << "x";
}

TEST_F(WithRoutines, StartsOnAFreshStoreAndFolderTwo)
{
    EXPECT_FALSE(store().hasKey("left.behind"));
    EXPECT_FALSE(std::filesystem::exists(dir / "note.txt"));
    store().setInt("left.behind", 2);
    std::ofstream(dir / "note.txt") << "x";
}

struct Counter : core::Component {
    int ticks = 0;
    routine::Routine count()
    {
        for (;;) {
            co_await routine::seconds(0.5f);
            ++ticks;
            core::log("tick ", ticks);
        }
    }
};

TEST_F(WithRoutines, RunsTheModulesItWasGivenAndCapturesTheLog)
{
    auto* c = engine.world().createObject("Clock").addComponent<Counter>();
    c->count(); // a routine starts when called
    run(1.05f);
    EXPECT_EQ(c->ticks, 2);
    EXPECT_TRUE(logged("tick 2"));
    EXPECT_FALSE(logged("tick 3"));
}

} // namespace
