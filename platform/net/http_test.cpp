#include "platform/net/http.h"

#include "platform/net/test_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace {

using Clock = std::chrono::steady_clock;

class HttpTest : public ::testing::Test {
protected:
    // Polls like a frame loop until `done` holds; false if it never does within the deadline.
    template <class Done>
    bool pollUntil(Done done, std::chrono::seconds deadline = std::chrono::seconds(15))
    {
        const auto end = Clock::now() + deadline;
        while (!done()) {
            if (Clock::now() > end)
                return false;
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    net::Result fetch(const std::string& path, const net::Options& options = {})
    {
        net::Request request = http.get(server.url(path), options);
        EXPECT_TRUE(pollUntil([&] { return request.done(); })) << path;
        return request.result();
    }

    net::testing::TestHttpServer server;
    net::Http http;
};

TEST_F(HttpTest, TextAndBytesArriveThroughCallbackAndHandle)
{
    int calls = 0;
    net::Result seen;
    net::Request text = http.get(server.url("/text"), [&](const net::Result& r) {
        ++calls;
        seen = r;
    });
    net::Request bytes = http.get(server.url("/bytes"));
    EXPECT_FALSE(text.done()); // nothing happens before the first poll
    ASSERT_TRUE(pollUntil([&] { return text.done() && bytes.done(); }));
    http.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.ok);
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "hello, truck");
    EXPECT_EQ(seen.error, "");
    EXPECT_EQ(text.result().body, "hello, truck");

    ASSERT_TRUE(bytes.result().ok) << bytes.result().error;
    ASSERT_EQ(bytes.result().bytes().size(), 1024u);
    for (std::size_t i = 0; i < 1024; ++i)
        ASSERT_EQ(bytes.result().bytes()[i], i & 0xff);
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpTest, PollsReturnWhileTheServerHoldsTheResponse)
{
    net::Request request = http.get(server.url("/gated"));
    // The server answers half and then holds until the gate opens. Polls must keep coming back meanwhile:
    // a poll that waited for the body would never return before the gate opened.
    ASSERT_TRUE(pollUntil([&] { return server.waitingAtGate() == 1; }));
    for (int i = 0; i < 200; ++i) {
        http.poll();
        ASSERT_FALSE(request.done()) << request.result().error;
    }
    server.openGate();
    ASSERT_TRUE(pollUntil([&] { return request.done(); }));
    EXPECT_TRUE(request.result().ok) << request.result().error;
    EXPECT_EQ(request.result().body, "half-done");
}

TEST_F(HttpTest, FailuresEndAsErrors)
{
    net::Options small;
    small.maxBytes = 1024 * 1024;
    net::Options slow; // the stalled route sends one byte and then nothing
    slow.lowSpeedBytesPerSecond = 1000;
    slow.lowSpeedSeconds = 1;
    net::Options shortTotal;
    shortTotal.totalTimeoutSeconds = 1;
    struct Case {
        std::string url;
        net::Options options;
        long status;       // expected, or -1 for any
        std::string error; // a piece of the error text
    };
    const Case cases[] = {
        {server.url("/status/404"), {}, 404, "404"},
        {server.url("/status/500"), {}, 500, "500"},
        {server.url("/redirect/file"), {}, 302, "file"},
        {server.url("/redirect/ftp"), {}, 302, "ftp"},
        {server.url("/loop"), {}, 302, "redirect"},
        {server.url("/redirect/chain/3"), {}, 302, "redirect"}, // four redirects: one too many
        {server.url("/big/unknown"), small, 200, "larger than 1048576"},
        {server.url("/big/known"), small, -1, "larger than 1048576"},
        {server.url("/sized/1025"),
         [] {
             net::Options o;
             o.maxBytes = 1024;
             return o;
         }(),
         -1, "larger than 1024"},
        {server.url("/stall"), slow, 200, "slow"},
        {server.url("/stall"), shortTotal, 200, "timed out"},
        {"file:///etc/passwd", {}, 0, "file"},
        {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/text", {}, 0, "ftp"},
        {"http://127.0.0.1:1/", {}, 0, "onnect"},
        {"not a url", {}, 0, ""},
    };
    for (const auto& c : cases) {
        net::Request request = http.get(c.url, c.options);
        ASSERT_TRUE(pollUntil([&] { return request.done(); })) << c.url;
        const net::Result& r = request.result();
        EXPECT_FALSE(r.ok) << c.url;
        if (c.status >= 0) {
            EXPECT_EQ(r.status, c.status) << c.url;
        }
        EXPECT_FALSE(r.error.empty()) << c.url;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.url << ": " << r.error;
        EXPECT_LE(r.body.size(), c.options.maxBytes) << c.url;
    }
}

TEST_F(HttpTest, AllowedRedirectsAndTheSizeCapBoundary)
{
    for (const char* path : {"/redirect/http", "/redirect/chain/2"}) { // one and three redirects
        const net::Result r = fetch(path);
        EXPECT_TRUE(r.ok) << path << ": " << r.error;
        EXPECT_EQ(r.body, "hello, truck") << path;
    }
    net::Options exact;
    exact.maxBytes = 1024;
    const net::Result r = fetch("/sized/1024", exact);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body.size(), 1024u);
}

TEST_F(HttpTest, ParallelDownloadsAllComplete)
{
    constexpr int kCount = 8;
    std::vector<net::Request> gated;
    for (int i = 0; i < kCount; ++i)
        gated.push_back(http.get(server.url("/gated")));
    std::vector<net::Request> others;
    for (const char* path : {"/text", "/bytes", "/slow", "/sized/100000"})
        others.push_back(http.get(server.url(path)));
    // All gated transfers are open at the server at the same time, and the others finish meanwhile.
    ASSERT_TRUE(pollUntil([&] { return server.waitingAtGate() == kCount; }));
    ASSERT_TRUE(pollUntil(
        [&] { return std::all_of(others.begin(), others.end(), [](const net::Request& r) { return r.done(); }); }));
    for (const auto& r : others)
        EXPECT_TRUE(r.result().ok) << r.result().error;
    EXPECT_EQ(others[2].result().body, "abcdefghijklmnopqrst");
    EXPECT_EQ(http.inFlight(), static_cast<std::size_t>(kCount));
    server.openGate();
    ASSERT_TRUE(pollUntil(
        [&] { return std::all_of(gated.begin(), gated.end(), [](const net::Request& r) { return r.done(); }); }));
    for (const auto& r : gated)
        EXPECT_EQ(r.result().body, "half-done");
}

TEST_F(HttpTest, ASmallPerPollBudgetStillDeliversWholeBodies)
{
    http.setBytesPerPoll(1); // every transfer is paused after each network read and resumed next poll
    std::vector<net::Request> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(http.get(server.url("/sized/262144")));
    requests.push_back(http.get(server.url("/big/unknown"), [] {
        net::Options o;
        o.maxBytes = 1 << 20;
        return o;
    }()));
    int polls = 0;
    ASSERT_TRUE(pollUntil([&] {
        ++polls;
        return std::all_of(requests.begin(), requests.end(), [](const net::Request& r) { return r.done(); });
    }));
    EXPECT_GT(polls, 16); // 256 KiB cannot arrive in a few reads
    for (int i = 0; i < 3; ++i) {
        const std::string& body = requests[i].result().body;
        ASSERT_TRUE(requests[i].result().ok) << requests[i].result().error;
        ASSERT_EQ(body.size(), 262144u);
        for (std::size_t b = 0; b < body.size(); ++b)
            ASSERT_EQ(static_cast<unsigned char>(body[b]), b & 0xff) << b;
    }
    EXPECT_FALSE(requests[3].result().ok); // the cap still applies to paused transfers
    EXPECT_NE(requests[3].result().error.find("larger than"), std::string::npos);
}

TEST_F(HttpTest, DestroyingTheHandleCancelsSafely)
{
    int calls = 0;
    std::optional<net::Request> request = http.get(server.url("/gated"), [&](const net::Result&) { ++calls; });
    ASSERT_TRUE(pollUntil([&] { return server.waitingAtGate() == 1; }));
    request.reset();
    EXPECT_EQ(http.inFlight(), 0u);
    server.openGate();
    for (int i = 0; i < 50; ++i)
        http.poll();
    EXPECT_EQ(calls, 0);

    // Reassigning a handle cancels the transfer it held.
    net::Request slot = http.get(server.url("/slow"), [&](const net::Result&) { ++calls; });
    slot = http.get(server.url("/text"), [&](const net::Result&) { calls += 10; });
    ASSERT_TRUE(pollUntil([&] { return slot.done(); }));
    EXPECT_EQ(calls, 10);
}

TEST_F(HttpTest, CallbacksMayCancelStartAndDestroy)
{
    // Both finish in the same poll; the first callback cancels the second, which must then stay silent.
    std::optional<net::Request> second;
    int secondCalls = 0;
    std::optional<net::Request> first = http.get(server.url("/gated"), [&](const net::Result&) {
        second.reset();
        first.reset(); // its own handle
    });
    second = http.get(server.url("/gated"), [&](const net::Result&) { ++secondCalls; });
    ASSERT_TRUE(pollUntil([&] { return server.waitingAtGate() == 2; }));
    server.openGate();
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // both endings wait at their sockets
    http.poll();
    ASSERT_FALSE(first);
    for (int i = 0; i < 20; ++i)
        http.poll();
    EXPECT_EQ(secondCalls, 0);

    // A callback starting the next download, as a retry does.
    std::optional<net::Request> retry;
    std::string body;
    net::Request failing = http.get(server.url("/status/500"), [&](const net::Result& r) {
        EXPECT_FALSE(r.ok);
        retry = http.get(server.url("/text"), [&](const net::Result& again) { body = again.body; });
    });
    ASSERT_TRUE(pollUntil([&] { return body == "hello, truck"; }));
}

TEST(HttpLifetime, HandlesMayOutliveTheClient)
{
    net::testing::TestHttpServer server;
    net::Request request;
    {
        net::Http http;
        request = http.get(server.url("/gated"));
        http.poll();
    }
    EXPECT_TRUE(request.done());
    EXPECT_FALSE(request.result().ok);
    request = net::Request();
    server.openGate();
}

} // namespace

namespace {

TEST_F(HttpTest, TransfersGoOnBetweenPollsAndAPollOnlyCollects)
{
    // Nothing polls while the downloads run: they run all the same, and one poll delivers them.
    std::vector<net::Request> requests;
    for (const char* path : {"/text", "/sized/100000", "/redirect/chain/2"})
        requests.push_back(http.get(server.url(path)));
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (server.requestsReceived() < 5 && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const auto& r : requests)
        EXPECT_FALSE(r.done()) << "results change only in poll()";
    http.poll();
    for (const auto& r : requests)
        EXPECT_TRUE(r.done() && r.result().ok) << r.result().error;
    EXPECT_EQ(requests[1].result().body.size(), 100000u);
    EXPECT_EQ(requests[2].result().body, "hello, truck");
}

TEST_F(HttpTest, BodiesInFlightTogetherStayUnderTheMemoryCap)
{
    http.setMaxTotalBytes(1 << 20);
    // Each fits its own cap (16 MiB by default); together they would hold far more than 1 MiB.
    std::vector<net::Request> endless;
    for (int i = 0; i < 6; ++i)
        endless.push_back(http.get(server.url("/big/unknown")));
    std::size_t most = 0;
    ASSERT_TRUE(pollUntil([&] {
        most = std::max(most, http.bytesHeld());
        return std::all_of(endless.begin(), endless.end(), [](const net::Request& r) { return r.done(); });
    }));
    EXPECT_LE(most, std::size_t{1} << 20);
    for (const auto& r : endless) {
        EXPECT_FALSE(r.result().ok);
        EXPECT_NE(r.result().error.find("memory"), std::string::npos) << r.result().error;
        EXPECT_TRUE(r.result().body.empty());
    }
    EXPECT_EQ(http.bytesHeld(), 0u);
    // Under the cap downloads are whole, and a delivered body no longer counts.
    std::vector<net::Request> fitting;
    for (int i = 0; i < 3; ++i)
        fitting.push_back(http.get(server.url("/sized/262144")));
    ASSERT_TRUE(pollUntil(
        [&] { return std::all_of(fitting.begin(), fitting.end(), [](const net::Request& r) { return r.done(); }); }));
    for (const auto& r : fitting) {
        EXPECT_TRUE(r.result().ok) << r.result().error;
        EXPECT_EQ(r.result().body.size(), 262144u);
    }
    EXPECT_EQ(http.bytesHeld(), 0u);
}

} // namespace

namespace {

TEST_F(HttpTest, NeitherAStalledTlsHandshakeNorLateHeadersHoldAPoll)
{
    // The server takes the TLS greeting and never answers it, and holds the other request's headers:
    // both wait at its gate. A poll that drove the handshake or waited for the headers would not come
    // back before the gate opens.
    net::Request tls = http.get("https://127.0.0.1:" + std::to_string(server.port()) + "/text");
    net::Request late = http.get(server.url("/headgate"));
    ASSERT_TRUE(pollUntil([&] { return server.waitingAtGate() == 2; }));
    for (int i = 0; i < 200; ++i) {
        http.poll();
        ASSERT_FALSE(tls.done()) << tls.result().error;
        ASSERT_FALSE(late.done()) << late.result().error;
    }
    EXPECT_EQ(server.waitingAtGate(), 2);
    server.openGate();
    ASSERT_TRUE(pollUntil([&] { return tls.done() && late.done(); }));
    EXPECT_FALSE(tls.result().ok);
    EXPECT_FALSE(tls.result().error.empty());
    EXPECT_TRUE(late.result().ok) << late.result().error;
    EXPECT_EQ(late.result().body, "late headers");
}

TEST_F(HttpTest, EndlessDownloadsStopAtTheTotalCapWithALoggedError)
{
    std::vector<std::string> lines;
    const core::LogSink previous = core::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    constexpr std::size_t kCap = 4 * 1024 * 1024;
    http.setMaxTotalBytes(kCap);
    // Each is allowed 16 MiB on its own; together they meet the total long before.
    std::vector<net::Request> endless;
    for (int i = 0; i < 20; ++i)
        endless.push_back(http.get(server.url("/endless")));
    std::size_t most = 0;
    const bool ended = pollUntil([&] {
        most = std::max(most, http.bytesHeld());
        return std::all_of(endless.begin(), endless.end(), [](const net::Request& r) { return r.done(); });
    });
    core::setLogSink(previous);
    ASSERT_TRUE(ended);
    EXPECT_LE(most, kCap);
    EXPECT_GT(most, kCap / 2); // they did grow to the cap
    for (const auto& r : endless) {
        EXPECT_FALSE(r.result().ok);
        EXPECT_NE(r.result().error.find("more than 4194304 bytes of memory"), std::string::npos) << r.result().error;
        EXPECT_TRUE(r.result().body.empty());
    }
    EXPECT_EQ(http.bytesHeld(), 0u);
    const auto stopped = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with("Download of " + server.url("/endless") + " stopped: ") &&
               line.find("more than 4194304 bytes of memory") != std::string::npos;
    });
    EXPECT_EQ(stopped, 20);
}

TEST(HttpLifetime, DestroyingTheClientMidTransferJoinsAtOnceAndRunsNoCallback)
{
    net::testing::TestHttpServer server;
    auto client = std::make_unique<net::Http>();
    int calls = 0;
    std::vector<net::Request> requests;
    for (const std::string& url :
         {server.url("/gated"), server.url("/headgate"), "https://127.0.0.1:" + std::to_string(server.port()) + "/text",
          server.url("/endless"), server.url("/slow"), server.url("/stall")})
        requests.push_back(client->get(url, [&](const net::Result&) { ++calls; }));
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (server.waitingAtGate() < 3 && Clock::now() < end) {
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.waitingAtGate(), 3);
    // The server holds three of them until the gate opens, which happens only after this: the client
    // must not wait for any transfer to end.
    auto destroyed = std::async(std::launch::async, [&] { client.reset(); });
    if (destroyed.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        server.openGate();
        destroyed.wait();
        FAIL() << "destroying the client waited for its transfers";
    }
    EXPECT_EQ(calls, 0);
    for (const auto& r : requests) {
        EXPECT_TRUE(r.done());
        EXPECT_FALSE(r.result().ok);
        EXPECT_EQ(r.result().error, "cancelled");
    }
    server.openGate();
}

} // namespace
