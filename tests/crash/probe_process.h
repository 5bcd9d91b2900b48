#pragma once
// Running the probe game in a crash test: start it on a scene and a store, read what it reports on its
// log, kill it with SIGKILL after a clock; and another process that keeps taking the store's write lock.
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace crashtest {

struct ProbeRun {
    std::string scene;
    std::string prefsPath;
    std::vector<std::pair<std::string, std::string>> env; // set in the probe's environment
    int killAfterMs = 100;
    // The clock starts at the first report, so that a slow start (a sanitizer build on a busy machine)
    // still leaves time to write; otherwise the kill may land in the start-up itself.
    bool fromFirstReport = true;
};

// Starts the probe, hands each line of its log to `onLine` (true when the line is one of its reports),
// kills it when the clock runs out and reads the lines still in the pipe before returning.
void runAndKill(const ProbeRun& run, const std::function<bool(const std::string& line)>& onLine);

// Another process (a database viewer, a backup) that takes the write lock for 300 ms at a time, with short
// gaps, until it is stopped; `throughout`: takes it once and keeps it until stopped (returns once it holds it).
pid_t startLockHolder(const std::string& prefsPath, bool throughout = false);
void stopLockHolder(pid_t holder);

} // namespace crashtest
