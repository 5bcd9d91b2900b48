#pragma once
// HTTP GET of texts and pictures, without ever making a frame wait: transfers run inside libcurl's
// multi interface on a worker thread of the client (libcurl's own start, name lookups, TLS handshakes and
// growing bodies cost no frame), and poll() only collects the finished ones, which never blocks.
//
//   net::Request feed = net::http().get(url, [](const net::Result& r) {
//       if (!r.ok) { core::log("Error"); return; }
//       parse(r.body);                                  // media::decodePicture(r.bytes()) for pictures
//   });
//   ...
//   net::http().poll();                                 // once per frame, by the main loop
//
// Keep the Request: destroying it cancels the transfer and its callback is then never called (safe at
// any time, also from inside a callback). Without a callback, ask the Request: done(), result(); both
// change only in poll(). Callbacks run inside poll(), on the main thread, never inside get(); those of
// one poll in the order the requests were made.
// Only http and https are fetched, also after redirects (at most maxRedirects). A result is ok only for
// a 2xx status; an error status, a refused redirect, a timeout, a too slow or too large download, or one
// that would take the bodies in flight past the client's total memory cap (also logged), all end with
// ok false and a reason in `error`. The client's methods are for the main thread only. Destroying the
// client cancels what runs and joins its worker at once: it waits for no server.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace net {

struct Options {
    int connectTimeoutSeconds = 10;
    int totalTimeoutSeconds = 60;
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedSeconds in a row is given up.
    int lowSpeedBytesPerSecond = 100;
    int lowSpeedSeconds = 15;
    std::size_t maxBytes = 16 * 1024 * 1024; // a longer body ends the download with an error
    int maxRedirects = 3;
};

struct Result {
    bool ok = false;
    long status = 0;   // the last HTTP status received, 0 when none arrived
    std::string body;  // text or bytes as received
    std::string error; // empty when ok

    std::span<const std::uint8_t> bytes() const
    {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

using Callback = std::function<void(const Result&)>;

namespace detail {
struct Transfer;
}

// The handle of one transfer. Destroying or reassigning it cancels a transfer still running.
class [[nodiscard]] Request {
public:
    Request() = default;
    ~Request();
    Request(Request&& other) noexcept;
    Request& operator=(Request&& other) noexcept;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool done() const;            // finished (or cancelled): result() holds the outcome
    const Result& result() const; // an empty, failed result before done()
    void cancel();

private:
    friend class Http;
    explicit Request(std::shared_ptr<detail::Transfer> transfer) : transfer(std::move(transfer)) {}
    std::shared_ptr<detail::Transfer> transfer;
};

class Http {
public:
    Http();
    ~Http(); // cancels every transfer still running
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    Request get(std::string url, Callback onDone = {});
    Request get(std::string url, const Options& options, Callback onDone = {});

    // Delivers the transfers that finished since the last poll, and lets the worker take in the next
    // bytesPerPoll. Waits for nothing.
    void poll();

    std::size_t inFlight() const;
    std::uint64_t polls() const; // poll() calls so far: the frame loop makes one a frame
    void setDefaultOptions(const Options& options);
    // At most about this many body bytes are taken in per poll (one network read more per transfer);
    // the rest waits in the socket for the next frame. Keeps a burst of fast downloads from filling
    // memory faster than the game takes results; at 60 polls a second the default allows some 30 MB/s.
    static constexpr std::size_t kDefaultBytesPerPoll = 512 * 1024;
    void setBytesPerPoll(std::size_t bytes);
    // The bodies of all transfers still running or not yet delivered together hold at most this much
    // memory, a growing body's old and new buffer both while it moves; a transfer that would go past it
    // ends with an error (the others go on).
    static constexpr std::size_t kDefaultMaxTotalBytes = 64 * 1024 * 1024;
    void setMaxTotalBytes(std::size_t bytes);
    std::size_t bytesHeld() const; // counted against the total now
    const Options& defaultOptions() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

// The process-wide client that the main loop polls.
Http& http();
// The same once something has asked for it, else null: polling an unused client would start libcurl
// (and its worker) during the first frame for nothing.
Http* httpInUse();

} // namespace net
