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
#include "tests/crash/probe_process.h"
#include "tests/probe/kit_progress_script.h"

namespace kp = probe::kitprogress;

namespace {

// Starts the probe writing progress from write `from` into prefsPath, kills it after killAfterMs, and
// returns the last write it reported committed (from - 1 when none). With fromFirstWrite the clock starts at
// its first reported write.
long writeAndKill(const std::string& prefsPath, long from, int killAfterMs, bool fromFirstWrite)
{
    long last = from - 1;
    crashtest::runAndKill(
        {"KitProgress", prefsPath, {{"TY_KIT_PROGRESS_FROM", std::to_string(from)}}, killAfterMs, fromFirstWrite},
        [&](const std::string& line) {
            if (line.rfind("wrote ", 0) != 0)
                return false;
            last = std::stol(line.substr(6));
            return true;
        });
    return last;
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
            // The lock is free: what waited in the journal reaches the file.
            prefs::Store store(prefsPath);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (store.pendingWrites() > 0 && std::chrono::steady_clock::now() < end) {
                store.flushPending();
                usleep(50 * 1000);
            }
            EXPECT_EQ(store.pendingWrites(), 0u);
            EXPECT_EQ(readProgress(store), kp::modelAfter(done)) << "playthrough " << p;
        }
        f.writes += done;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << "store moved aside: " << entry.path();
    return f;
}

std::filesystem::path freshDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(CrashSafety, WorkshopProgressSurvivesKillsWhole)
{
    const auto dir = freshDir("ty_crash_kit_");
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
    const auto dir = freshDir("ty_crash_kit_lock_");
    const Figures f = killPlaythroughs(dir, 2, 6, 20261225u, true);
    std::printf("%d kills under a held lock, %ld progress writes kept\n", f.kills, f.writes);
    EXPECT_GT(f.writes, 2L * kp::kWritesPerGrade) << "the probe hardly ran; the test proved nothing";
    std::filesystem::remove_all(dir);
}
