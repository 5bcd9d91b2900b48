#pragma once
// What every crash loop does around its kills: a fresh folder of its own process, the number in the probe's
// last report, the journal emptied once the lock is free, and no store moved aside as damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/prefs/prefs.h"
#include "tests/crash/probe_process.h"

namespace crashtest {

inline std::filesystem::path freshDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs the probe until its kill; the number of the last "<prefix>N" line it reported, if any.
inline std::optional<long> lastReport(const ProbeRun& run, std::string_view prefix)
{
    std::optional<long> last;
    runAndKill(run, [&](const std::string& line) {
        if (line.rfind(prefix, 0) != 0)
            return false;
        last = std::stol(line.substr(prefix.size()));
        return true;
    });
    return last;
}

// The lock is free: what waited in the journal is committed by the next tries (the first may still meet the
// recovery of a killed holder's transaction). Gives up after 10 s.
inline void flushJournal(prefs::Store& store)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (store.pendingWrites() > 0 && std::chrono::steady_clock::now() < end) {
        store.flushPending();
        usleep(50 * 1000);
    }
}

inline void expectNoStoreMovedAside(const std::filesystem::path& dir)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("damaged"), std::string::npos) << "store moved aside: " << entry.path();
}

} // namespace crashtest
