// The client where libcurl cannot be used (run by ctest as net_without_libcurl, with a libcurl.so.4
// that lacks every function first on LD_LIBRARY_PATH): every transfer, also one asked for before the
// worker found out, ends with a reason at the next polls; nothing waits or hangs.
#include "platform/net/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(HttpWithoutLibcurl, EveryTransferFailsWithAReason)
{
    net::Http http;
    net::Request early = http.get("http://127.0.0.1:1/early");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!early.done() && std::chrono::steady_clock::now() < end) {
        http.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(early.done());
    EXPECT_FALSE(early.result().ok);
    EXPECT_EQ(early.result().error, "cannot start a transfer of http://127.0.0.1:1/early");

    int calls = 0;
    net::Request late = http.get("http://127.0.0.1:1/late", [&](const net::Result& r) {
        ++calls;
        EXPECT_EQ(r.error, "cannot start a transfer of http://127.0.0.1:1/late");
    });
    http.poll();
    EXPECT_TRUE(late.done());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.inFlight(), 0u);
}

} // namespace
