// Kills the game with SIGKILL at random moments while it counts coins, many times over, and checks after
// each kill that the preferences store opens and holds every coin that was counted before the kill; also
// while another process holds the store's write lock, so that coins wait in the journal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/prefs/prefs.h"
#include "tests/crash/store_checks.h"

namespace {

// Starts the probe counting coins into prefsPath, kills it after killAfterMs, returns the last "counted N"
// line read before the kill (-1 when none). With fromFirstCoin the clock starts at the first counted coin.
int countAndKill(const std::string& prefsPath, int killAfterMs, bool fromFirstCoin)
{
    return static_cast<int>(
        crashtest::lastReport({"CoinRun", prefsPath, {}, killAfterMs, fromFirstCoin}, "counted ").value_or(-1));
}

// 50 kills by default; TY_CRASH_KILLS=500 (or any number) for a longer run.
int killsUnderLock()
{
    const char* text = std::getenv("TY_CRASH_KILLS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 50;
}

} // namespace

// Another process holds the store's write lock the whole time (a viewer with a change open), or takes it
// again and again (a backup): every coin waits in the journal or lands in the file, and across every kill
// and restart none is lost or counted twice; once the lock is free, all of them reach the file.
TEST(CrashSafety, KillsWhileAnotherProcessHoldsTheLockLoseNothing)
{
    for (const bool throughout : {true, false}) {
        SCOPED_TRACE(throughout ? "lock held throughout" : "lock taken again and again");
        const auto dir = crashtest::freshDir("ty_crash_lock_");
        std::string prefsPath = (dir / "prefs.sqlite").string();
        {
            prefs::Store created(prefsPath);
            ASSERT_TRUE(created.setInt("TotalCoins", 0));
        }
        const pid_t holder = crashtest::startLockHolder(prefsPath, throughout);
        ASSERT_GT(holder, 0);
        std::mt19937 rng(20261224);
        std::uniform_int_distribution<int> delay(20, 160);
        int counted = 0;
        int waited = 0;   // kills after which coins were still waiting in the journal
        int afterAny = 0; // kills after which the store held a coin
        const int kills = killsUnderLock();
        for (int kill = 0; kill < kills; ++kill) {
            const int lastCounted = countAndKill(prefsPath, delay(rng), kill % 4 != 0);
            prefs::Store store(prefsPath);
            ASSERT_TRUE(store.persistent()) << "kill " << kill;
            waited += store.pendingWrites() > 0 ? 1 : 0;
            int stored = store.getInt("TotalCoins");
            afterAny += stored > 0 ? 1 : 0; // with the lock held throughout, such a coin can only be waiting
            if (lastCounted >= 0) {
                EXPECT_GE(stored, lastCounted) << "kill " << kill << " lost coins";
                EXPECT_LE(stored, lastCounted + 1) << "kill " << kill;
            }
            EXPECT_GE(stored, counted) << "kill " << kill << ": fewer coins than before it";
            counted = stored;
        }
        crashtest::stopLockHolder(holder);
        {
            prefs::Store store(prefsPath);
            crashtest::flushJournal(store);
            EXPECT_EQ(store.pendingWrites(), 0u);
            EXPECT_EQ(store.getInt("TotalCoins"), counted);
        }
        EXPECT_FALSE(std::filesystem::exists(prefsPath + ".pending"));
        std::printf("%d kills %s, %d coins kept, %d kills left coins waiting in the journal\n", kills,
                    throughout ? "under a lock held throughout" : "under a lock taken again and again", counted,
                    waited);
        EXPECT_GT(counted, 10 * kills) << "the probe hardly ran; the test proved nothing";
        if (throughout)
            EXPECT_EQ(waited, afterAny) << "the lock was not held throughout";
        else
            EXPECT_GT(waited, 0) << "the lock never made a coin wait; the test proved nothing";
        crashtest::expectNoStoreMovedAside(dir);
        std::filesystem::remove_all(dir);
    }
}

TEST(CrashSafety, EveryCountedCoinSurvivesAHundredKills)
{
    const auto dir = crashtest::freshDir("ty_crash_");
    std::string prefsPath = (dir / "prefs.sqlite").string();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delay(30, 400);
    int counted = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const int lastCounted = countAndKill(prefsPath, delay(rng), kill % 4 != 0);
        prefs::Store store(prefsPath);
        ASSERT_TRUE(store.persistent()) << "kill " << kill << ": the store did not open from its file";
        int stored = store.getInt("TotalCoins");
        if (lastCounted >= 0) {
            // Every logged coin was committed first; at most one more was committed but not yet logged.
            EXPECT_GE(stored, lastCounted) << "kill " << kill << " lost coins";
            EXPECT_LE(stored, lastCounted + 1) << "kill " << kill;
        }
        EXPECT_GE(stored, counted) << "kill " << kill << ": fewer coins than before it";
        counted = stored;
    }
    EXPECT_GT(counted, 100) << "the probe hardly ran; the test proved nothing";
    crashtest::expectNoStoreMovedAside(dir);
    std::filesystem::remove_all(dir);
}
