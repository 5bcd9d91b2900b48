// Kills the game with SIGKILL at random moments while it counts coins, many times over, and checks after
// each kill that the preferences store opens and holds every coin that was counted before the kill; also
// while another process keeps taking the store's write lock, so that coins wait in the journal.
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

// CI runs a short loop; TY_CRASH_KILLS=50 (or more) for the full run.
int killsUnderLock()
{
    const char* text = std::getenv("TY_CRASH_KILLS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 12;
}

} // namespace

TEST(CrashSafety, KillsWhileAnotherProcessHoldsTheLockLoseNothing)
{
    const auto dir = crashtest::freshDir("ty_crash_lock_");
    std::string prefsPath = (dir / "prefs.sqlite").string();
    {
        prefs::Store created(prefsPath);
        ASSERT_TRUE(created.setInt("TotalCoins", 0));
    }
    const pid_t holder = crashtest::startLockHolder(prefsPath);
    ASSERT_GT(holder, 0);
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> delay(100, 700);
    int counted = 0;
    int waited = 0; // kills after which coins were still waiting in the journal
    const int kills = killsUnderLock();
    for (int kill = 0; kill < kills; ++kill) {
        const int lastCounted = countAndKill(prefsPath, delay(rng), kill % 4 != 0);
        prefs::Store store(prefsPath);
        ASSERT_TRUE(store.persistent()) << "kill " << kill;
        waited += store.pendingWrites() > 0 ? 1 : 0;
        int stored = store.getInt("TotalCoins");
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
    std::printf("%d kills under a held lock, %d coins kept, %d kills left coins waiting in the journal\n", kills,
                counted, waited);
    EXPECT_GT(counted, 10 * kills) << "the probe hardly ran; the test proved nothing";
    EXPECT_GT(waited, 0) << "the lock never made a coin wait; the test proved nothing";
    crashtest::expectNoStoreMovedAside(dir);
    std::filesystem::remove_all(dir);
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
