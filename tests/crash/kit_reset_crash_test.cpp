// Kills the game with SIGKILL at random moments while it fills the Workshop's keys and resets them with the
// Workshop's own reset, in turn, and checks after each restart that the kit's keys are wholly before a
// reset (every key of one round) or wholly after it (none), and that the truck game's keys sharing the
// store are untouched; also while another process keeps taking the store's write lock, so that the resets
// wait in the journal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/prefs/prefs.h"
#include "tests/crash/store_checks.h"
#include "tests/probe/kit_reset_script.h"

namespace kr = probe::kitreset;

namespace {

// Starts the probe at event `from`, kills it after killAfterMs, returns the last event it reported
// committed (from - 1 when none).
long playAndKill(const std::string& prefsPath, long from, int killAfterMs, bool fromFirstEvent)
{
    return crashtest::lastReport(
               {"KitReset", prefsPath, {{"TY_KIT_RESET_FROM", std::to_string(from)}}, killAfterMs, fromFirstEvent},
               "event ")
        .value_or(from - 1);
}

kr::Model readKit(const prefs::Store& store)
{
    kr::Model m;
    for (const std::string& key : kr::wk::resetKeys())
        if (store.hasKey(key))
            m[key] = kr::isFlagString(key) ? store.getString(key) : std::to_string(store.getInt(key, -1));
    return m;
}

std::string describe(const kr::Model& m)
{
    if (m.empty())
        return "no kit keys";
    return std::to_string(m.size()) + " kit keys, \"level\"=" + (m.count("level") ? m.at("level") : "(none)") +
           " \"Grade\"=" + (m.count("Grade") ? m.at("Grade") : "(none)");
}

struct Figures {
    int kills = 0;
    int filled = 0; // kills after which the store was full and a reset came next: before or in a reset
    long events = 0;
};

void expectTruckGameKept(const prefs::Store& store, const std::string& where)
{
    EXPECT_EQ(store.getInt("TotalCoins"), 555) << where;
    EXPECT_EQ(store.getString("TruckName"), "Big Red") << where;
}

Figures killResets(const std::filesystem::path& dir, int playthroughs, int killsEach, unsigned seed, bool underLock)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(30, 400);
    Figures f;
    for (int p = 0; p < playthroughs; ++p) {
        const std::string prefsPath = (dir / ("prefs" + std::to_string(p) + ".sqlite")).string();
        {
            prefs::Store created(prefsPath);
            EXPECT_TRUE(created.setInt("TotalCoins", 555));
            EXPECT_TRUE(created.setString("TruckName", "Big Red"));
        }
        const pid_t holder = underLock ? crashtest::startLockHolder(prefsPath) : 0;
        long done = 0; // events the store holds
        for (int k = 0; k < killsEach; ++k, ++f.kills) {
            const long reported = playAndKill(prefsPath, done, delay(rng), k % 4 != 0) + 1;
            const std::string where = "playthrough " + std::to_string(p) + " kill " + std::to_string(k);
            prefs::Store store(prefsPath);
            EXPECT_TRUE(store.persistent()) << where;
            expectTruckGameKept(store, where);
            const kr::Model stored = readKit(store);
            if (stored == kr::modelAfter(reported)) {
                done = reported;
            } else if (stored == kr::modelAfter(reported + 1)) {
                done = reported + 1;
            } else {
                ADD_FAILURE() << where << ": after " << reported << " reported events the store holds "
                              << describe(stored) << "; expected " << describe(kr::modelAfter(reported)) << " or "
                              << describe(kr::modelAfter(reported + 1));
                break;
            }
            f.filled += done % 2;
        }
        if (underLock) {
            crashtest::stopLockHolder(holder);
            prefs::Store store(prefsPath);
            crashtest::flushJournal(store);
            EXPECT_EQ(store.pendingWrites(), 0u);
            EXPECT_EQ(readKit(store), kr::modelAfter(done)) << "playthrough " << p;
            expectTruckGameKept(store, "playthrough " + std::to_string(p) + " after the lock");
        }
        f.events += done;
    }
    crashtest::expectNoStoreMovedAside(dir);
    return f;
}

} // namespace

TEST(CrashSafety, WorkshopResetIsWholeOrNotAtAllUnderKills)
{
    const auto dir = crashtest::freshDir("ty_crash_reset_");
    const Figures f = killResets(dir, 4, 6, 20261225u, false);
    std::printf("%d kills, %ld fills and resets kept, %d kills found a round filled with its reset next\n", f.kills,
                f.events, f.filled);
    EXPECT_GT(f.events, 4L * 6 * 2) << "the probe hardly ran; the test proved nothing";
    EXPECT_GT(f.filled, 0) << "no kill came before a reset; the test proved nothing";
    std::filesystem::remove_all(dir);
}

TEST(CrashSafety, WorkshopResetWaitingInTheJournalIsWholeUnderKills)
{
    const auto dir = crashtest::freshDir("ty_crash_reset_lock_");
    const Figures f = killResets(dir, 2, 6, 20261226u, true);
    std::printf("%d kills under a held lock, %ld fills and resets kept, %d kills found a round filled\n", f.kills,
                f.events, f.filled);
    EXPECT_GT(f.events, 2L * 2) << "the probe hardly ran; the test proved nothing";
    std::filesystem::remove_all(dir);
}
