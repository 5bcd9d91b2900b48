/*
 * Answers HTTP requests on loopback with fixed, delayed, oversized or deliberately broken
 * responses, so that a client can be driven through its error paths. The constructor binds the
 * socket and starts the accepting thread, which gives each connection a thread of its own. There
 * serve() reads one request, picks the response by path and returns, and the close that follows
 * ends the response. The gate flag and the per-path counts are guarded by mutex_, while the stop
 * flag and the two counters are atomics. Gate waits and pauses sleep on wake_, so the destructor
 * can cut them short before it joins the threads.
 */
#include "platform/net/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace net::testing {
namespace {

// Loops because send() may take only part of the data. MSG_NOSIGNAL turns a vanished client into a
// false return; without it SIGPIPE would end the whole test process.
bool sendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// A negative contentLength leaves the header out, so only the close marks the end of the body,
// while 0 is written as a real length. Each header in `extra` must bring its own "\r\n", because
// the text is inserted as it stands.
std::string head(int status, std::string_view extra, long contentLength = -1)
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    if (contentLength >= 0)
        text += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    text += std::string(extra) + "Connection: close\r\n\r\n";
    return text;
}

std::string redirect(std::string_view location) { return head(302, "Location: " + std::string(location) + "\r\n", 0); }

// Byte i is i & 0xff, so byte 256 is 0 again and a receiver can check a byte from its index alone.
// A 64 KiB chunk is a multiple of 256, so chunks sent back to back continue the pattern.
std::string pattern(std::size_t size)
{
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>(i & 0xff);
    return body;
}

constexpr std::size_t kBig = 4 * 1024 * 1024;
constexpr std::size_t kHuge = 64 * 1024 * 1024;

// The comparison is case-sensitive: "a.PNG" gets application/octet-stream.
std::string contentType(const std::string& name)
{
    const std::string ext = std::filesystem::path(name).extension().string();
    if (ext == ".xml")
        return "application/xml";
    if (ext == ".png")
        return "image/png";
    if (ext == ".jpg" || ext == ".jpeg")
        return "image/jpeg";
    if (ext == ".txt")
        return "text/plain";
    if (ext == ".json")
        return "application/json";
    return "application/octet-stream";
}

bool isText(const std::string& type)
{
    return type == "application/xml" || type == "text/plain" || type == "application/json";
}

// A name inside the folder: relative, and no part of it "..".
bool staysInside(const std::string& name)
{
    const std::filesystem::path p(name);
    if (name.empty() || p.is_absolute())
        return false;
    // Whole path parts are compared, so "a..b.png" passes while "a/../b.png" does not.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

void replaceAll(std::string& text, std::string_view what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

TestHttpServer::TestHttpServer(std::string folder) : folder_(std::move(folder))
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, so servers can run side by side; getsockname()
    // below reads back which one it was.
    address.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 128) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, once the socket listens and port_ is set, since connection threads read port_
    // without a lock.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer()
{
    stopping_ = true;
    {
        // A waiter checks its condition and goes to sleep under this mutex. Taking it after
        // setting stopping_ means the notification cannot fall between the two and be lost.
        std::lock_guard lock(mutex_);
        wake_.notify_all();
    }
    ::shutdown(listenFd_, SHUT_RDWR); // wakes accept()
    // The acceptor appends to connections_, so it must have ended before the loop below walks the
    // list without a lock.
    acceptor_.join();
    ::close(listenFd_);
    for (auto& connection : connections_)
        connection.join();
}

// The path is appended unchanged and needs its leading slash; an empty one gives the bare address
// that serveFile() puts in for "@SERVER@".
std::string TestHttpServer::url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int TestHttpServer::requestsFor(std::string_view path)
{
    std::lock_guard lock(mutex_);
    // find() leaves the map alone, so asking about a path that was not requested adds no entry.
    const auto it = perPath_.find(path);
    return it == perPath_.end() ? 0 : it->second;
}

void TestHttpServer::openGate()
{
    std::lock_guard lock(mutex_);
    // The gate does not close again: requests that reach it later pass straight through.
    gateOpen_ = true;
    wake_.notify_all();
}

void TestHttpServer::waitAtGate()
{
    // Counted before the wait, so a test that sees the expected number knows those requests have
    // got this far. If the gate opens in between, the condition already holds and the wait returns
    // at once.
    ++waiting_;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return gateOpen_ || stopping_.load(); });
    }
    --waiting_;
}

// openGate() notifies the same condition variable, but the predicate looks only at stopping_, so
// opening the gate does not shorten a pause.
bool TestHttpServer::pause(int milliseconds)
{
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_.load(); });
    return !stopping_;
}

void TestHttpServer::acceptLoop()
{
    while (!stopping_) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            // The destructor's shutdown() makes accept fail with stopping_ already set; after a
            // failure at another time the loop tries again.
            if (stopping_)
                return;
            continue;
        }
        std::lock_guard lock(mutex_);
        // The lambda owns fd: serve() can return from anywhere without closing it. Finished
        // threads stay in the list until the destructor joins them.
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void TestHttpServer::serve(int fd)
{
    // Limits each recv() to five seconds, so a client that connects and stays silent cannot hold
    // up the destructor's join forever.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(got));
        if (request[0] == '\x16') { // a TLS handshake record: a server that never answers the greeting
            // This returns before the counters below, so a TLS connection shows up in
            // waitingAtGate() but not in requestsReceived() or requestsFor().
            waitAtGate();
            return;
        }
    }
    ++received_;
    // "GET /path HTTP/1.1"
    const std::size_t start = request.find(' ');
    const std::size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) {
        sendAll(fd, head(400, "", 0));
        return;
    }
    // For "GET /text?x=1 HTTP/1.1" the spaces are at 3 and 13, so the target is the 9 characters
    // from 4. The "?" at 5 within it splits it into "/text" and "x=1".
    const std::string target = request.substr(start + 1, end - start - 1);
    const std::size_t question = target.find('?');
    const std::string path = target.substr(0, question);
    const std::string query = question == std::string::npos ? std::string() : target.substr(question + 1);
    {
        // Counted before anything is sent, so a client that has its response also finds the
        // request in requestsFor().
        std::lock_guard lock(mutex_);
        ++perPath_[path];
    }

    if (path.starts_with("/files/")) {
        // The fault is the whole rest of the query: "fault=slow&x=1" is an unknown fault, and a
        // query that starts otherwise gets the plain file.
        serveFile(fd, path.substr(7), query.starts_with("fault=") ? query.substr(6) : std::string());
    } else if (path == "/text") {
        sendAll(fd, head(200, "Content-Type: text/plain\r\n", 12) + "hello, truck");
    } else if (path == "/bytes") {
        sendAll(fd, head(200, "Content-Type: application/octet-stream\r\n", 1024) + pattern(1024));
    } else if (path.starts_with("/sized/")) {
        // A size that is not a number reads as 0 and gives an empty body.
        const std::size_t size = std::strtoul(path.c_str() + 7, nullptr, 10);
        sendAll(fd, head(200, "", static_cast<long>(size)) + pattern(size));
    } else if (path == "/slow") {
        if (!sendAll(fd, head(200, "", 20)))
            return;
        for (int i = 0; i < 20; ++i)
            if (!pause(50) || !sendAll(fd, std::string(1, static_cast<char>('a' + i))))
                return;
    } else if (path == "/stall") {
        sendAll(fd, head(200, "", 100) + "x");
        while (pause(100)) {
        }
    } else if (path == "/gated") {
        // The promised 9 bytes are "half" plus "-done", so the client cannot count the body as
        // complete before the gate opens.
        if (!sendAll(fd, head(200, "", 9) + "half"))
            return;
        waitAtGate();
        sendAll(fd, "-done");
    } else if (path == "/headgate") {
        waitAtGate();
        sendAll(fd, head(200, "", 12) + "late headers");
    } else if (path == "/endless") {
        if (!sendAll(fd, head(200, "")))
            return;
        const std::string chunk = pattern(64 * 1024);
        // Sending fails once the client has gone, which ends the loop for a cancelled download.
        while (!stopping_ && sendAll(fd, chunk)) {
        }
    } else if (path.starts_with("/status/")) {
        const int status = std::atoi(path.c_str() + 8);
        sendAll(fd, head(status, "", 5) + "sorry");
    } else if (path == "/redirect/http") {
        sendAll(fd, redirect("/text"));
    } else if (path == "/redirect/file") {
        sendAll(fd, redirect("file:///etc/passwd"));
    } else if (path == "/redirect/ftp") {
        sendAll(fd, redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/text"));
    } else if (path.starts_with("/redirect/port/")) {
        // The port starts at 15, the length of the prefix. In "/redirect/port/8080/a.png" the next
        // slash is at 19, giving "8080" and "a.png"; without that slash the name is empty.
        const std::size_t slash = path.find('/', 15);
        const std::string port = path.substr(15, slash == std::string::npos ? std::string::npos : slash - 15);
        const std::string name = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        sendAll(fd, redirect("http://127.0.0.1:" + port + "/files/" + name));
    } else if (path.starts_with("/redirect/chain/")) {
        const int n = std::atoi(path.c_str() + 16);
        // N counts down to 0 and then leads to /text, so /redirect/chain/2 makes three redirects:
        // to 1, to 0 and to /text.
        sendAll(fd, redirect(n <= 0 ? "/text" : "/redirect/chain/" + std::to_string(n - 1)));
    } else if (path == "/loop") {
        sendAll(fd, redirect("/loop"));
    } else if (path == "/big/known") {
        sendAll(fd, head(200, "", static_cast<long>(kBig)) + pattern(kBig));
    } else if (path == "/big/unknown") {
        if (!sendAll(fd, head(200, "")))
            return;
        const std::string chunk = pattern(64 * 1024);
        // Sends 64 chunks of 64 KiB, checking stopping_ before each one.
        for (std::size_t sent = 0; sent < kBig && !stopping_; sent += chunk.size())
            if (!sendAll(fd, chunk))
                return;
    } else {
        sendAll(fd, head(404, "", 9) + "not found");
    }
}

void TestHttpServer::serveFile(int fd, const std::string& name, const std::string& fault)
{
    if (folder_.empty()) {
        sendAll(fd, head(404, "", 9) + "not found");
        return;
    }
    if (!staysInside(name)) {
        sendAll(fd, head(403, "", 9) + "forbidden");
        return;
    }
    std::ifstream in(std::filesystem::path(folder_) / name, std::ios::binary);
    if (!in) {
        sendAll(fd, head(404, "", 9) + "not found");
        return;
    }
    std::ostringstream read;
    read << in.rdbuf();
    std::string body = read.str();
    std::string type = contentType(name);
    if (isText(type))
        replaceAll(body, "@SERVER@", url(""));

    if (fault == "redirect") {
        sendAll(fd, redirect("/files/" + name));
    } else if (fault == "wrongtype") {
        sendAll(fd, head(200, "Content-Type: text/html\r\n", static_cast<long>(body.size())) + body);
    } else if (fault == "slow") {
        if (!sendAll(fd, head(200, "Content-Type: " + type + "\r\n", static_cast<long>(body.size()))))
            return;
        // The added 1 keeps the piece above zero, so the loop advances even for a file under 20
        // bytes, and allows at most 20 pieces. 1000 bytes go out in 20 pieces of up to 51, 100
        // bytes in 17 of up to 6.
        const std::size_t piece = body.size() / 20 + 1;
        for (std::size_t at = 0; at < body.size(); at += piece)
            if (!pause(50) || !sendAll(fd, std::string_view(body).substr(at, piece)))
                return;
    } else if (fault == "crawl") {
        if (!sendAll(fd, head(200, "Content-Type: " + type + "\r\n", static_cast<long>(body.size()))))
            return;
        for (char byte : body)
            if (!pause(1000) || !sendAll(fd, std::string_view(&byte, 1)))
                return;
    } else if (fault == "claims2gb") {
        if (!sendAll(fd, head(200, "Content-Type: " + type + "\r\n", 2L * 1024 * 1024 * 1024) + body))
            return;
        // Keeps the connection open, since returning would close it and show the client a cut-off
        // body instead of a silent one.
        while (pause(100)) {
        }
    } else if (fault == "endless" || fault == "huge") {
        // No length: the body ends only when the connection closes, which the client must not wait for.
        if (!sendAll(fd, head(200, "Content-Type: " + type + "\r\n") + body))
            return;
        const std::string chunk(64 * 1024, ' ');
        // Only "huge" looks at `sent`, stopping after 1024 chunks; "endless" runs until the client
        // goes or the server stops, with a 20 ms pause before each chunk.
        for (std::size_t sent = 0; !stopping_ && (fault == "endless" || sent < kHuge); sent += chunk.size()) {
            if (fault == "endless" && !pause(20))
                return;
            if (!sendAll(fd, chunk))
                return;
        }
    } else if (fault.empty()) {
        sendAll(fd, head(200, "Content-Type: " + type + "\r\n", static_cast<long>(body.size())) + body);
    } else {
        // A misspelt fault gets an error instead of the intact file, so a test does not pass
        // without its fault.
        sendAll(fd, head(400, "", 13) + "unknown fault");
    }
}

} // namespace net::testing
