// Kills the game with SIGKILL at random moments while it counts coins, many times over, and checks after
// each kill that the preferences store opens and holds every coin that was counted before the kill; also
// while another process keeps taking the store's write lock, so that coins wait in the journal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/prefs.h"

namespace {

struct ProbeRun {
    int lastCounted = -1; // the last "counted N" line read before the kill
};

// Starts the probe counting coins into prefsPath, kills it after killAfterMs, returns what it said. With
// fromFirstCoin the clock starts at the first counted coin, so that a slow start (a sanitizer build on a busy
// machine) still leaves time to count; the other kills land in the start-up itself.
ProbeRun countAndKill(const std::string& prefsPath, int killAfterMs, bool fromFirstCoin)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("TRUCKYARD_ASSETS", TY_SOURCE_DIR "/tests/probe/assets", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(PROBE_PATH, PROBE_PATH, "--headless", "--scene", "CoinRun", "--prefs", prefsPath.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    ProbeRun run;
    std::string pending;
    auto consume = [&](int timeoutMs) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buf[4096];
        ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0)
            return false;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (line.rfind("counted ", 0) == 0)
                run.lastCounted = std::stoi(line.substr(8));
        }
        return true;
    };
    if (fromFirstCoin) {
        const auto startBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (run.lastCounted < 0 && std::chrono::steady_clock::now() < startBy)
            consume(10);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
    while (std::chrono::steady_clock::now() < deadline)
        consume(1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    while (consume(0)) {
    } // lines written before the kill and still in the pipe
    close(pipeFds[0]);
    return run;
}

// Another process (a database viewer, a backup) that takes the write lock for 300 ms at a time, with short
// gaps, until it is killed.
pid_t startLockHolder(const std::string& prefsPath)
{
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(prefsPath.c_str(), &db);
        sqlite3_busy_timeout(db, 1000);
        for (;;) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            usleep(300 * 1000);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            usleep(60 * 1000);
        }
    }
    return pid;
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
    auto dir = std::filesystem::temp_directory_path() / ("ty_crash_lock_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string prefsPath = (dir / "prefs.sqlite").string();
    {
        prefs::Store created(prefsPath);
        ASSERT_TRUE(created.setInt("TotalCoins", 0));
    }
    const pid_t holder = startLockHolder(prefsPath);
    ASSERT_GT(holder, 0);
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> delay(100, 700);
    int counted = 0;
    int waited = 0; // kills after which coins were still waiting in the journal
    const int kills = killsUnderLock();
    for (int kill = 0; kill < kills; ++kill) {
        ProbeRun run = countAndKill(prefsPath, delay(rng), kill % 4 != 0);
        prefs::Store store(prefsPath);
        ASSERT_TRUE(store.persistent()) << "kill " << kill;
        waited += store.pendingWrites() > 0 ? 1 : 0;
        int stored = store.getInt("TotalCoins");
        if (run.lastCounted >= 0) {
            EXPECT_GE(stored, run.lastCounted) << "kill " << kill << " lost coins";
            EXPECT_LE(stored, run.lastCounted + 1) << "kill " << kill;
        }
        EXPECT_GE(stored, counted) << "kill " << kill << ": fewer coins than before it";
        counted = stored;
    }
    ::kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    {
        // The lock is free: what waited is committed by the next tries (the first may still meet the
        // recovery of the killed holder's transaction).
        prefs::Store store(prefsPath);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (store.pendingWrites() > 0 && std::chrono::steady_clock::now() < end) {
            store.flushPending();
            usleep(50 * 1000);
        }
        EXPECT_EQ(store.pendingWrites(), 0u);
        EXPECT_EQ(store.getInt("TotalCoins"), counted);
    }
    EXPECT_FALSE(std::filesystem::exists(prefsPath + ".pending"));
    std::printf("%d kills under a held lock, %d coins kept, %d kills left coins waiting in the journal\n", kills,
                counted, waited);
    EXPECT_GT(counted, 10 * kills) << "the probe hardly ran; the test proved nothing";
    EXPECT_GT(waited, 0) << "the lock never made a coin wait; the test proved nothing";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << "store moved aside: " << entry.path();
    std::filesystem::remove_all(dir);
}

TEST(CrashSafety, EveryCountedCoinSurvivesAHundredKills)
{
    auto dir = std::filesystem::temp_directory_path() / ("ty_crash_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string prefsPath = (dir / "prefs.sqlite").string();
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delay(30, 400);
    int counted = 0;
    for (int kill = 0; kill < 100; ++kill) {
        ProbeRun run = countAndKill(prefsPath, delay(rng), kill % 4 != 0);
        prefs::Store store(prefsPath);
        ASSERT_TRUE(store.persistent()) << "kill " << kill << ": the store did not open from its file";
        int stored = store.getInt("TotalCoins");
        if (run.lastCounted >= 0) {
            // Every logged coin was committed first; at most one more was committed but not yet logged.
            EXPECT_GE(stored, run.lastCounted) << "kill " << kill << " lost coins";
            EXPECT_LE(stored, run.lastCounted + 1) << "kill " << kill;
        }
        EXPECT_GE(stored, counted) << "kill " << kill << ": fewer coins than before it";
        counted = stored;
    }
    EXPECT_GT(counted, 100) << "the probe hardly ran; the test proved nothing";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << "store moved aside: " << entry.path();
    std::filesystem::remove_all(dir);
}
