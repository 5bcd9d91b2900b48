#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks of net::Http. One thread accepts, one
// thread serves each connection; every response closes its connection. Routes:
//   /text                  200 "hello, truck"
//   /bytes                 200, the bytes 0..255 four times
//   /sized/N               200, N bytes with Content-Length
//   /slow                  200, 20 bytes trickled one every 50 ms
//   /stall                 200, one byte of a promised 100, then nothing until the server stops
//   /gated                 200, headers and "half", then waits until openGate(), then "-done"
//   /headgate              nothing until openGate(), then 200 "late headers"
//   /endless               200 without a length, then bytes as fast as they are taken, until the
//                          client goes or the server stops
// A TLS greeting (https:// to this server) is never answered: the connection waits at the gate as
// /gated does, and closes when it opens.
//   /status/N              status N, short body
//   /redirect/http         302 to /text
//   /redirect/file         302 to file:///etc/passwd
//   /redirect/ftp          302 to ftp://127.0.0.1:<port>/text
//   /redirect/chain/N      302 to /redirect/chain/N-1, and /redirect/chain/0 to /text
//   /redirect/port/P/NAME  302 to /files/NAME on port P of 127.0.0.1 (another server)
//   /loop                  302 to /loop
//   /big/known             4 MiB with Content-Length
//   /big/unknown           4 MiB without Content-Length, ended by closing the connection
//   /files/NAME            the file NAME of the folder given to the constructor (404 without one; 403
//                          for a name that climbs out of it). Content-Type by extension: .xml
//                          application/xml, .png image/png, .jpg/.jpeg image/jpeg, .txt text/plain,
//                          .json application/json, else application/octet-stream. In .xml, .txt and .json
//                          files "@SERVER@" reads as this server's address (http://127.0.0.1:PORT), so a
//                          feed can name pictures served here.
//   /files/NAME?fault=F    the same file, misbehaving: F = slow (20 pieces 50 ms apart), endless (the file,
//                          then bytes without end and without a length), huge (the file, then 64 MiB more
//                          without a length), redirect (302 to the file without the fault), wrongtype
//                          (Content-Type text/html), crawl (the file one byte a second), claims2gb (a length
//                          of 2 GiB, the file, then nothing until the server stops)
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace net::testing {

class TestHttpServer {
public:
    // Listening on an ephemeral port when it returns; /files/ serves `folder` (none: 404).
    explicit TestHttpServer(std::string folder = {});
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(std::string_view path) const;

    void openGate();
    int waitingAtGate() const { return waiting_.load(); }
    int requestsReceived() const { return received_.load(); }
    // Requests received so far for one path (without its query), e.g. "/files/tile.png".
    int requestsFor(std::string_view path);

private:
    void acceptLoop();
    void serve(int fd);
    void serveFile(int fd, const std::string& name, const std::string& fault);
    bool pause(int milliseconds); // false once stopping
    void waitAtGate();            // counted in waitingAtGate() meanwhile

    std::string folder_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> waiting_{0};
    std::atomic<int> received_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool gateOpen_ = false;
    std::map<std::string, int, std::less<>> perPath_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace net::testing
