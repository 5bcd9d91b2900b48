// Twenty downloads at once (pictures, a trickling server) while a 60 fps frame loop polls: how long
// does one poll, and one frame's poll plus callbacks, take? No frame may wait on the network.
#include "platform/net/http.h"
#include "platform/net/test_http_server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void BM_TwentyDownloadsWhileFramesPoll(benchmark::State& state)
{
    net::testing::TestHttpServer server;
    net::Http http;
    std::vector<double> pollMicros;
    int frames = 0;
    std::size_t received = 0;
    for (auto _ : state) {
        std::vector<net::Request> requests;
        int finished = 0;
        for (int i = 0; i < 20; ++i) {
            // Mostly 256 KiB pictures; every fifth trickles for a second.
            const std::string path = i % 5 == 4 ? "/slow" : "/sized/262144";
            requests.push_back(http.get(server.url(path), [&](const net::Result& r) {
                ++finished;
                received += r.body.size();
            }));
        }
        auto frameStart = Clock::now();
        while (finished < 20) {
            const auto start = Clock::now();
            http.poll();
            pollMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            ++frames;
            frameStart += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(frameStart); // the rest of the frame: update and draw
        }
    }
    std::sort(pollMicros.begin(), pollMicros.end());
    state.counters["frames"] = frames;
    state.counters["median_poll_us"] = pollMicros[pollMicros.size() / 2];
    state.counters["worst_poll_us"] = pollMicros.back();
    state.counters["bytes_received"] = static_cast<double>(received);
}
BENCHMARK(BM_TwentyDownloadsWhileFramesPoll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
