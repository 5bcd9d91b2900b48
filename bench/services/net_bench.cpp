// Twenty downloads at once (pictures, a trickling server) while a 60 fps frame loop polls: how long
// does one poll, and one frame's poll plus callbacks, take? No frame may wait on the network. Also the
// first request of the process (libcurl still opening beside it, as at the game's start), twenty TLS
// handshakes (TY_BENCH_TLS_URL names an https server, e.g. a local `openssl s_server -www`; skipped
// without it) and destroying the client mid-download.
#include "platform/net/curl_late.h"
#include "platform/net/http.h"
#include "platform/net/test_http_server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Runs first, in a fresh process: the frame that asks for the first download pays for what get() does.
void BM_FirstRequestWhileLibcurlOpens(benchmark::State& state)
{
    for (auto _ : state) {
        net::preloadCurl();
        const auto start = Clock::now();
        net::Request request = net::http().get("http://127.0.0.1:1/");
        state.counters["first_get_us"] = micros(Clock::now() - start);
    }
}
BENCHMARK(BM_FirstRequestWhileLibcurlOpens)->Iterations(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Polls like a 60 fps frame loop until every request is done; returns the sorted poll times.
std::vector<double> pollFrames(net::Http& http, const std::vector<net::Request>& requests, int& frames)
{
    std::vector<double> pollMicros;
    auto frameStart = Clock::now();
    while (!std::all_of(requests.begin(), requests.end(), [](const net::Request& r) { return r.done(); })) {
        const auto start = Clock::now();
        http.poll();
        pollMicros.push_back(micros(Clock::now() - start));
        ++frames;
        frameStart += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(frameStart); // the rest of the frame: update and draw
    }
    std::sort(pollMicros.begin(), pollMicros.end());
    return pollMicros;
}

// The frames' poll times as the benchmark's counters: median and worst.
void reportPolls(benchmark::State& state, std::vector<double>& pollMicros, int frames)
{
    std::sort(pollMicros.begin(), pollMicros.end());
    state.counters["frames"] = frames;
    state.counters["median_poll_us"] = pollMicros[pollMicros.size() / 2];
    state.counters["worst_poll_us"] = pollMicros.back();
}

void BM_TwentyTlsHandshakesWhileFramesPoll(benchmark::State& state)
{
    const char* url = std::getenv("TY_BENCH_TLS_URL");
    if (!url) {
        state.SkipWithError("TY_BENCH_TLS_URL names no https server");
        return;
    }
    net::Http http;
    int frames = 0;
    std::vector<double> pollMicros;
    for (auto _ : state) {
        std::vector<net::Request> requests;
        for (int i = 0; i < 20; ++i)
            requests.push_back(http.get(url));
        const std::vector<double> these = pollFrames(http, requests, frames);
        pollMicros.insert(pollMicros.end(), these.begin(), these.end());
    }
    reportPolls(state, pollMicros, frames);
}
BENCHMARK(BM_TwentyTlsHandshakesWhileFramesPoll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DestroyingTheClientMidDownload(benchmark::State& state)
{
    net::testing::TestHttpServer server;
    for (auto _ : state) {
        auto http = std::make_unique<net::Http>();
        const int before = server.requestsReceived();
        std::vector<net::Request> requests;
        for (int i = 0; i < 20; ++i)
            requests.push_back(http->get(server.url(i % 2 ? "/endless" : "/stall")));
        while (server.requestsReceived() < before + 20)
            http->poll();
        const auto start = Clock::now();
        http.reset();
        state.counters["destroy_us"] = micros(Clock::now() - start);
    }
}
BENCHMARK(BM_DestroyingTheClientMidDownload)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwentyDownloadsWhileFramesPoll(benchmark::State& state)
{
    net::testing::TestHttpServer server;
    net::Http http;
    std::vector<double> pollMicros;
    int frames = 0;
    std::size_t received = 0;
    for (auto _ : state) {
        std::vector<net::Request> requests;
        for (int i = 0; i < 20; ++i) {
            // Mostly 256 KiB pictures; every fifth trickles for a second.
            const std::string path = i % 5 == 4 ? "/slow" : "/sized/262144";
            requests.push_back(http.get(server.url(path), [&](const net::Result& r) { received += r.body.size(); }));
        }
        const std::vector<double> these = pollFrames(http, requests, frames);
        pollMicros.insert(pollMicros.end(), these.begin(), these.end());
    }
    reportPolls(state, pollMicros, frames);
    state.counters["bytes_received"] = static_cast<double>(received);
}
BENCHMARK(BM_TwentyDownloadsWhileFramesPoll)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
