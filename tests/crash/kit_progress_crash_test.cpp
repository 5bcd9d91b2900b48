// Kills the game with SIGKILL at random moments while the Workshop's progress is written (grade, the
// "level" and "levelFin" flag strings, a grade finished together with the next unlocked, dress-up choices
// and rewards), and checks after each kill that the store holds exactly the progress after the writes it
// reported, or after one more: never a mix of two moments, never less than what was finished. Each
// playthrough starts from a fresh store, so the kills fall on the flag writes of the first grades too; also
// while another process keeps taking the store's write lock, so that progress waits in the journal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "platform/prefs/prefs.h"
#include "tests/crash/store_checks.h"
#include "tests/probe/kit_progress_script.h"

namespace kp = probe::kitprogress;

namespace {

// Starts the probe writing progress from write `from` into prefsPath, kills it after killAfterMs, and
// returns the last write it reported committed (from - 1 when none). With fromFirstWrite the clock starts at
// its first reported write.
long writeAndKill(const std::string& prefsPath, long from, int killAfterMs, bool fromFirstWrite)
{
    return crashtest::lastReport({"KitProgress",
                                  prefsPath,
                                  {{"TY_KIT_PROGRESS_FROM", std::to_string(from)}},
                                  killAfterMs,
                                  fromFirstWrite},
                                 "wrote ")
        .value_or(from - 1);
}

// What the store holds of the keys the script writes, in the model's form.
kp::Model readProgress(const prefs::Store& store)
{
    kp::Model m;
    for (const auto& [key, flag] : kp::scriptKeys())
        if (store.hasKey(key))
            m[key] = flag ? store.getString(key) : std::to_string(store.getInt(key, -1));
    return m;
}

std::string describe(const kp::Model& m)
{
    std::string text;
    for (const auto& [key, value] : m)
        text += key + "=" + value + " ";
    return text;
}

struct Figures {
    int kills = 0;
    int aheadOfLog = 0; // kills after which one more write was committed than reported
    long writes = 0;    // writes that survived, over all playthroughs
};

// Plays `playthroughs` fresh stores, `killsEach` kills each; after every kill the store must be the
// progress after the reported writes or one more. Returns the figures.
Figures killPlaythroughs(const std::filesystem::path& dir, int playthroughs, int killsEach, unsigned seed,
                         bool underLock)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(30, 400);
    Figures f;
    for (int p = 0; p < playthroughs; ++p) {
        const std::string prefsPath = (dir / ("prefs" + std::to_string(p) + ".sqlite")).string();
        {
            prefs::Store created(prefsPath);
            EXPECT_TRUE(created.persistent());
        }
        const pid_t holder = underLock ? crashtest::startLockHolder(prefsPath) : 0;
        long done = 0; // writes the store holds
        for (int k = 0; k < killsEach; ++k, ++f.kills) {
            const long reported = writeAndKill(prefsPath, done, delay(rng), k % 4 != 0) + 1;
            prefs::Store store(prefsPath);
            EXPECT_TRUE(store.persistent()) << "playthrough " << p << " kill " << k;
            const kp::Model stored = readProgress(store);
            if (stored == kp::modelAfter(reported)) {
                done = reported;
            } else if (stored == kp::modelAfter(reported + 1)) {
                done = reported + 1;
                ++f.aheadOfLog;
            } else {
                ADD_FAILURE() << "playthrough " << p << " kill " << k << ": after " << reported
                              << " reported writes the store holds " << describe(stored) << "; expected "
                              << describe(kp::modelAfter(reported));
                break;
            }
        }
        if (underLock) {
            crashtest::stopLockHolder(holder);
            prefs::Store store(prefsPath);
            crashtest::flushJournal(store);
            EXPECT_EQ(store.pendingWrites(), 0u);
            EXPECT_EQ(readProgress(store), kp::modelAfter(done)) << "playthrough " << p;
        }
        f.writes += done;
    }
    crashtest::expectNoStoreMovedAside(dir);
    return f;
}

} // namespace

TEST(CrashSafety, WorkshopProgressSurvivesKillsWhole)
{
    const auto dir = crashtest::freshDir("ty_crash_kit_");
    const Figures f = killPlaythroughs(dir, 6, 5, 20261224u, false);
    std::printf("%d kills over 6 playthroughs, %ld progress writes kept, %d kills with one write more than "
                "reported\n",
                f.kills, f.writes, f.aheadOfLog);
    // A whole round is every grade finished and unlocked; less means the kills never reached the flags.
    EXPECT_GT(f.writes, 6L * kp::kWritesPerRound) << "the probe hardly ran; the test proved nothing";
    std::filesystem::remove_all(dir);
}

TEST(CrashSafety, WorkshopProgressWaitingInTheJournalSurvivesKills)
{
    const auto dir = crashtest::freshDir("ty_crash_kit_lock_");
    const Figures f = killPlaythroughs(dir, 2, 6, 20261225u, true);
    std::printf("%d kills under a held lock, %ld progress writes kept\n", f.kills, f.writes);
    EXPECT_GT(f.writes, 2L * kp::kWritesPerGrade) << "the probe hardly ran; the test proved nothing";
    std::filesystem::remove_all(dir);
}
