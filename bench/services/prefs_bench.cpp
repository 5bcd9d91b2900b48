// Preferences writes: each set is its own committed transaction, as the game does it (a coin, a lock).
// The store lives in the working directory unless TY_BENCH_DIR names another, so that the figure is
// for the disk the game uses, not a RAM-backed /tmp.
#include "platform/prefs/prefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path benchFile()
{
    const char* dir = std::getenv("TY_BENCH_DIR");
    const std::filesystem::path base = dir ? dir : std::filesystem::current_path();
    return base / ("bench_prefs_" + std::to_string(getpid()) + ".sqlite");
}

void removeStore(const std::filesystem::path& file)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
}

// 10,000 writes over 200 keys (ints, floats and strings mixed); counters give the per-write spread.
void BM_TenThousandWrites(benchmark::State& state)
{
    const auto file = benchFile();
    removeStore(file);
    std::vector<double> micros;
    micros.reserve(10000);
    {
        prefs::Store store(file);
        for (auto _ : state) {
            micros.clear();
            for (int i = 0; i < 10000; ++i) {
                const std::string key = "key" + std::to_string(i % 200);
                const auto start = std::chrono::steady_clock::now();
                switch (i % 3) {
                case 0: store.setInt(key, i); break;
                case 1: store.setFloat(key, static_cast<float>(i) * 0.5f); break;
                default: store.setString(key, "value number " + std::to_string(i)); break;
                }
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
        }
    }
    removeStore(file);
    std::sort(micros.begin(), micros.end());
    state.counters["median_write_us"] = micros[micros.size() / 2];
    state.counters["p99_write_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_write_us"] = micros.back();
}
BENCHMARK(BM_TenThousandWrites)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_ReadInt(benchmark::State& state)
{
    const auto file = benchFile();
    removeStore(file);
    {
        prefs::Store store(file);
        for (int i = 0; i < 200; ++i)
            store.setInt("key" + std::to_string(i), i);
        int i = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(store.getInt("key" + std::to_string(i++ % 200)));
    }
    removeStore(file);
}
BENCHMARK(BM_ReadInt)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
