// The loopback server's folder and its faults, seen by a raw socket (headers) and by net::Http (what the
// game's client makes of them).
#include "platform/net/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/net/http.h"

namespace {

using Clock = std::chrono::steady_clock;
const std::string kFolder = std::string(TY_SOURCE_DIR) + "/tests/fixtures/net";

// The whole response to "GET target" (headers and body), read until the server closes or `cap` bytes.
std::string rawGet(int port, const std::string& target, std::size_t cap = 1 << 20)
{
    // A plain socket shows the status line and headers exactly as sent, and a redirect is returned
    // here instead of being followed.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // With no connection the response is empty, which holds no status line or header, so the
        // checks made on it fail.
        return {};
    }
    // The request doesn't ask for the connection to be closed, so below the cap the read loop
    // relies on the server closing it after the response.
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string response;
    char buffer[4096];
    // The cap is checked between reads, so the result may exceed it: with a cap of 64, one read
    // can still append up to 4096 bytes.
    while (response.size() < cap) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero means the server closed and a negative value means an error; either way, what has
        // arrived so far is returned.
        if (got <= 0)
            break;
        response.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return response;
}

std::string fileText(const std::string& name)
{
    // Binary mode keeps the bytes unchanged for comparison with a downloaded body. A file that
    // can't be opened gives an empty string.
    std::ifstream in(kFolder + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ServerFolder : ::testing::Test {
    // Declared before the client, so the server is destroyed after it. Each test builds its own
    // fixture, so request counts don't carry over from one test to the next.
    net::testing::TestHttpServer server{kFolder};
    net::Http http;

    net::Result fetch(const std::string& target, const net::Options& options = {})
    {
        net::Request request = http.get(server.url(target), options);
        // The request advances through poll(), so this loop drives it. The 20 seconds are a
        // backstop that turns a hang into a failed expectation; the client limits set in the tests
        // are far shorter.
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (!request.done() && Clock::now() < end) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(request.done()) << target;
        return request.result();
    }
};

TEST_F(ServerFolder, ServesFilesWithTheirTypeAndItsOwnAddressInTexts)
{
    struct Case {
        const char* name;
        const char* type;
    } cases[] = {{"feed.xml", "application/xml"}, {"icon.png", "image/png"}, {"truck.jpg", "image/jpeg"}};
    for (const Case& c : cases) {
        const std::string response = rawGet(server.port(), std::string("/files/") + c.name);
        // Searching backwards from position 0 can only match at the start, so 0 means the response
        // begins with this status and anything else gives npos.
        EXPECT_EQ(response.rfind("HTTP/1.1 200", 0), 0u) << c.name;
        EXPECT_NE(response.find(std::string("Content-Type: ") + c.type + "\r\n"), std::string::npos) << c.name;
    }
    const net::Result feed = fetch("/files/feed.xml");
    ASSERT_TRUE(feed.ok) << feed.error;
    // Both checks are needed: the placeholder must be gone, and this server's own address must
    // stand in its place.
    EXPECT_EQ(feed.body.find("@SERVER@"), std::string::npos);
    EXPECT_NE(feed.body.find("<img>" + server.url("/files/icon.png") + "</img>"), std::string::npos) << feed.body;
    const net::Result picture = fetch("/files/truck.jpg");
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(picture.body, fileText("truck.jpg")); // bytes as they are
}

TEST_F(ServerFolder, NamesOutsideTheFolderAndMissingFilesAreRefused)
{
    // This name leads back into the same folder, to a file that exists, so a 403 shows that the
    // name itself is refused. The next one leaves an absolute path after "/files/".
    EXPECT_EQ(rawGet(server.port(), "/files/../net/feed.xml").rfind("HTTP/1.1 403", 0), 0u);
    EXPECT_EQ(rawGet(server.port(), "/files//etc/passwd").rfind("HTTP/1.1 403", 0), 0u);
    EXPECT_EQ(rawGet(server.port(), "/files/nothing.xml").rfind("HTTP/1.1 404", 0), 0u);
    // A server made without a folder answers 404 even for a name the fixture's server has.
    net::testing::TestHttpServer bare;
    EXPECT_EQ(rawGet(bare.port(), "/files/feed.xml").rfind("HTTP/1.1 404", 0), 0u);
}

TEST_F(ServerFolder, MisbehavesOnRequest)
{
    // Wrong type: the picture's bytes labelled as a web page.
    EXPECT_NE(rawGet(server.port(), "/files/icon.png?fault=wrongtype").find("Content-Type: text/html\r\n"),
              std::string::npos);
    // Redirect: to the file itself, which the client follows.
    EXPECT_NE(rawGet(server.port(), "/files/icon.png?fault=redirect").find("Location: /files/icon.png\r\n"),
              std::string::npos);
    // The raw request above saw only the redirect; the client has to end up with the picture's
    // bytes.
    const net::Result followed = fetch("/files/icon.png?fault=redirect");
    ASSERT_TRUE(followed.ok) << followed.error;
    EXPECT_EQ(followed.body, fileText("icon.png"));
    // Slow: the whole file arrives, in pieces over about a second.
    const auto start = Clock::now();
    const net::Result slow = fetch("/files/feed.xml?fault=slow");
    ASSERT_TRUE(slow.ok) << slow.error;
    EXPECT_NE(slow.body.find("Monster Race"), std::string::npos);
    // The lower bound is about half the expected duration, which leaves room for timing while
    // still telling a slow response from an immediate one.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(500));
    // Huge and endless: the client's own limits end them, as errors.
    net::Options capped;
    capped.maxBytes = 1024 * 1024;
    const net::Result huge = fetch("/files/feed.xml?fault=huge", capped);
    EXPECT_FALSE(huge.ok);
    EXPECT_FALSE(huge.error.empty());
    net::Options impatient;
    // One second is well inside fetch()'s 20, so the request ends with the client's own error and
    // not at the helper's deadline.
    impatient.totalTimeoutSeconds = 1;
    const net::Result endless = fetch("/files/feed.xml?fault=endless", impatient);
    EXPECT_FALSE(endless.ok);
    EXPECT_FALSE(endless.error.empty());
    // A fault name the server doesn't know is a bad request; the file isn't served as if nothing
    // had been asked.
    EXPECT_EQ(rawGet(server.port(), "/files/feed.xml?fault=sideways").rfind("HTTP/1.1 400", 0), 0u);
}

TEST_F(ServerFolder, ClaimsCrawlsRedirectsToAnotherPortAndCountsRequests)
{
    // A claimed length of 2 GiB, the file, then nothing.
    const std::string claimed = rawGet(server.port(), "/files/icon.png?fault=claims2gb", 64);
    // The length is 2^31, one more than a signed 32-bit integer holds. The small cap on the read
    // keeps the test from waiting for bytes that don't come.
    EXPECT_NE(claimed.find("Content-Length: 2147483648\r\n"), std::string::npos) << claimed;
    // Crawl: one byte a second, so a client with a low-speed limit gives up.
    net::Options lowSpeed;
    // The limit asks for 64 bytes a second over one second, far above the single byte a second
    // that the crawl delivers.
    lowSpeed.lowSpeedBytesPerSecond = 64;
    lowSpeed.lowSpeedSeconds = 1;
    const net::Result crawl = fetch("/files/feed.xml?fault=crawl", lowSpeed);
    EXPECT_FALSE(crawl.ok);
    // To another server's folder.
    net::testing::TestHttpServer other{kFolder};
    const std::string to = "/redirect/port/" + std::to_string(other.port()) + "/icon.png";
    EXPECT_NE(rawGet(server.port(), to).find("Location: " + other.url("/files/icon.png") + "\r\n"), std::string::npos);
    // The raw request didn't follow the redirect, so the other server hasn't been asked for the
    // file.
    EXPECT_EQ(other.requestsFor("/files/icon.png"), 0);
    // The one request is the claims2gb one; the redirect was asked for under a different path. For
    // feed.xml below it is the crawl.
    EXPECT_EQ(server.requestsFor("/files/icon.png"), 1) << "counted by path, whatever the query";
    EXPECT_EQ(server.requestsFor("/files/feed.xml"), 1);
    EXPECT_EQ(server.requestsFor("/files/truck.jpg"), 0);
}

} // namespace
