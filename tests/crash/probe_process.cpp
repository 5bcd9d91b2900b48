/*
 * Forks two kinds of child process for crash tests and ends both with SIGKILL, so neither gets to
 * run any clean-up. The probe's stderr comes back through a pipe, which the parent reads in short
 * turns between looks at the clock. The lock holder uses its pipe once, for a one-byte answer that
 * startLockHolder waits for. The pid it returns then belongs to the caller, who must hand it to
 * stopLockHolder to end and reap the child.
 */
#include "tests/crash/probe_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace crashtest {

void runAndKill(const ProbeRun& run, const std::function<bool(const std::string& line)>& onLine)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("TRUCKYARD_ASSETS", TY_SOURCE_DIR "/tests/probe/assets", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // These come last and overwrite, so a test can replace the three values set above.
        for (const auto& [name, value] : run.env)
            setenv(name.c_str(), value.c_str(), 1);
        execl(PROBE_PATH, PROBE_PATH, "--headless", "--scene", run.scene.c_str(), "--prefs", run.prefsPath.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    bool reported = false;
    std::string pending;
    // One poll and at most one read; false on timeout, error or end of file. An unfinished line
    // waits in `pending`: "ab\ncd" delivers "ab" and keeps "cd".
    auto consume = [&](int timeoutMs) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buf[4096];
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0)
            return false;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            // onLine stands first: the other way round, || would skip it after the first report.
            reported = onLine(line) || reported;
        }
        return true;
    };
    if (run.fromFirstReport) {
        const auto startBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!reported && std::chrono::steady_clock::now() < startBy)
            consume(10);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(run.killAfterMs);
    // Reading during the wait also keeps a full pipe from blocking the probe.
    while (std::chrono::steady_clock::now() < deadline)
        consume(1);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    while (consume(0)) {
    } // lines written before the kill and still in the pipe
    close(pipeFds[0]);
}

pid_t startLockHolder(const std::string& prefsPath, bool throughout)
{
    int ready[2];
    if (pipe(ready) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(prefsPath.c_str(), &db);
        sqlite3_busy_timeout(db, 1000);
        if (throughout) {
            const char c = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
            (void)!write(ready[1], &c, 1);
            for (;;)
                pause();
        }
        (void)!write(ready[1], "y", 1);
        // The answer has already gone out, so the caller may be running before the first BEGIN.
        for (;;) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            usleep(300 * 1000);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            usleep(60 * 1000);
        }
    }
    char c = 'n';
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
    if (c != 'y') {
        stopLockHolder(pid);
        throw std::runtime_error("the lock holder could not take the lock");
    }
    return pid;
}

void stopLockHolder(pid_t holder)
{
    // kill() with zero or a negative pid would signal a whole group of processes.
    if (holder <= 0)
        return;
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
}

} // namespace crashtest
