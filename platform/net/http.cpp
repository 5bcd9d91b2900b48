#include "platform/net/http.h"

#include <curl/curl.h>

#include "platform/core/log.h"
#include "platform/net/curl_late.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace net {

namespace detail {
struct Transfer {
    // Main thread only.
    Http::Impl* owner = nullptr;  // null once delivered, cancelled, or the client is gone
    Http::Impl* client = nullptr; // set once, for the worker's callbacks
    std::uint64_t sequence = 0;   // the order of get() calls
    Callback callback;
    Result result;
    bool done = false;
    bool cancelled = false;

    // The worker's, from the start request until the transfer is handed back in the finished list.
    std::string url;
    Options options;
    CURL* easy = nullptr;
    Result working;
    std::size_t counted = 0; // bytes of working.body's buffer counted against the client's total
    bool tooLarge = false;
    bool overTotal = false;
    bool paused = false;
    char errorText[CURL_ERROR_SIZE] = {};
};
} // namespace detail

using detail::Transfer;
using TransferPtr = std::shared_ptr<Transfer>;

namespace {

constexpr const char* kProtocols = "http,https";
// How long the worker sleeps in curl_multi_poll when no socket is ready and nobody wakes it.
constexpr int kIdleWaitMs = 100;

void stopEveryWorker();

std::atomic<bool> g_curlStarted{false};

// On the main thread: curl_global_init registers its TLS library's cleanup with atexit, and the workers
// must be gone before that runs, so stopEveryWorker is registered right after it, on the same thread. Made
// on a worker, the process could begin to exit between the two, clean the TLS library up and leave the
// worker inside it (a crash at exit). A poll starts it only once libcurl is open (about a millisecond);
// a get waits for the opening if it must, since its transfer runs whether or not anything polls.
void startCurlGlobally(bool waitForOpening)
{
    if (g_curlStarted.load() || (!waitForOpening && !curlOpened()))
        return;
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        std::atexit(stopEveryWorker);
    });
    g_curlStarted = true;
}

size_t onData(char* data, size_t size, size_t count, void* user);

bool configure(Transfer& t)
{
    CURL* e = t.easy;
    const Options& o = t.options;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.maxRedirects)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutSeconds * 1000L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutSeconds * 1000L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(o.lowSpeedBytesPerSecond)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(o.lowSpeedSeconds)) == CURLE_OK;
    // Refuses early when the size is announced; onData covers the rest.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    // Cancelling during a name lookup must not wait for the resolver thread to finish.
    ok = ok && curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, "Truckyard/1.0") == CURLE_OK;
    return ok;
}

} // namespace

// Transfers run on a worker thread of the client: libcurl's start (opening the library, its TLS setup),
// name lookups, TLS handshakes and the copying of bodies never cost a frame. The main thread hands over
// start and cancel requests and, in poll(), takes the finished transfers back; each Transfer belongs to
// one side at a time (see its fields).
struct Http::Impl {
    Options defaults;
    std::atomic<std::size_t> bytesPerPoll{kDefaultBytesPerPoll};
    std::atomic<std::size_t> maxTotalBytes{kDefaultMaxTotalBytes};
    // Body buffers of transfers running or finished but not yet delivered.
    std::atomic<std::size_t> held{0};

    // Main thread: started and neither delivered nor cancelled.
    std::unordered_map<Transfer*, TransferPtr> live;
    std::uint64_t started = 0;

    // Shared, under `mutex`.
    std::mutex mutex;
    std::vector<TransferPtr> toStart;
    std::vector<TransferPtr> toCancel;
    std::vector<TransferPtr> finished;
    bool polled = false; // a poll happened: the worker's per-poll budget starts again
    bool stopping = false;
    bool unavailable = false;  // libcurl could not start: every transfer fails at once
    CURLM* wakeable = nullptr; // the worker's multi handle while it runs, for curl_multi_wakeup
    std::uint64_t polls = 0;   // main thread only

    // Set by the worker when a transfer waits for the next poll's budget: only then does a poll wake it.
    std::atomic<bool> waitingForPoll{false};

    // Worker only.
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, TransferPtr> active;
    std::vector<Transfer*> paused;
    std::size_t budgetLeft = kDefaultBytesPerPoll;
    std::thread worker;
    std::condition_variable curlStarted; // with `mutex`: libcurl started, or the client stops

    // Main thread, or the exit: ends and joins the worker (once; what still runs is dropped).
    void stopWorker()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            wakeLocked();
        }
        curlStarted.notify_all();
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
    }

    // Under `mutex`: the worker clears `wakeable` (under it) before it cleans its multi handle up.
    void wakeLocked()
    {
        if (wakeable)
            curl_multi_wakeup(wakeable);
    }

    // Main thread.
    void cancel(TransferPtr t) // a copy: the caller's may be the one in `live`
    {
        t->cancelled = true;
        t->callback = nullptr;
        if (!t->done) {
            t->done = true;
            t->result = {false, 0, {}, "cancelled"};
        }
        t->owner = nullptr;
        live.erase(t.get());
        std::lock_guard lock(mutex);
        toCancel.push_back(std::move(t));
        wakeLocked();
    }

    // Worker: the body buffer grows only as far as both caps allow, and is counted as it grows.
    bool append(Transfer& t, const char* data, std::size_t bytes)
    {
        std::string& body = t.working.body;
        const std::size_t needed = body.size() + bytes;
        if (needed > body.capacity()) {
            std::size_t grown = std::max(needed, std::min(body.capacity() * 2, t.options.maxBytes));
            if (body.empty()) {
                curl_off_t announced = -1;
                if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
                    announced > 0)
                    grown = std::max(needed, std::min(static_cast<std::size_t>(announced), t.options.maxBytes));
            }
            // Past twice the in-object room, reserve() allocates exactly what it is asked for.
            const std::size_t least = 2 * std::string().capacity() + 1;
            grown = std::max(grown, least);
            // While the body moves, the old buffer and the new one are both held: both count.
            const std::size_t cap = maxTotalBytes.load();
            const std::size_t others = held.load() - t.counted;
            const std::size_t room = cap > others + t.counted ? cap - others - t.counted : 0;
            if (grown > room)
                grown = std::max(needed, least); // no room to spare: exactly what it holds
            if (grown > room) {
                t.overTotal = true;
                return false;
            }
            // A fresh buffer of exactly that size: reserve() on the old one may double it past the cap.
            held += grown; // counted before it exists, so the total never reads less than is held
            std::string bigger;
            bigger.reserve(grown);
            bigger.append(body);
            body.swap(bigger);
            bigger = std::string();
            count(t);
            held -= grown;
        }
        body.append(data, bytes);
        count(t);
        return true;
    }

    void count(Transfer& t)
    {
        // Only heap bytes: a short or empty string lives inside the object itself.
        static const std::size_t inside = std::string().capacity();
        const std::size_t capacity = t.working.body.capacity();
        const std::size_t now = capacity > inside ? capacity : 0;
        if (now >= t.counted)
            held += now - t.counted;
        else
            held -= t.counted - now;
        t.counted = now;
    }

    void release(Transfer& t)
    {
        std::string().swap(t.working.body);
        count(t);
    }

    void finish(Transfer& t, CURLcode code)
    {
        Result& r = t.working;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (code == CURLE_OK && r.status >= 200 && r.status < 300) {
            r.ok = true;
            r.error.clear();
            return;
        }
        r.ok = false;
        if (t.overTotal) {
            r.error =
                "downloads together would hold more than " + std::to_string(maxTotalBytes.load()) + " bytes of memory";
            release(t);
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "body larger than " + std::to_string(t.options.maxBytes) + " bytes";
            release(t); // a cut-off picture or feed is of no use
        } else if (code != CURLE_OK)
            r.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
        else
            r.error = "HTTP status " + std::to_string(r.status);
    }

    void detach(Transfer& t)
    {
        if (t.paused)
            std::erase(paused, &t);
        t.paused = false;
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            active.erase(t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }

    void start(const TransferPtr& t, std::vector<TransferPtr>& done)
    {
        t->easy = curl_easy_init();
        if (t->easy && configure(*t) && curl_multi_add_handle(multi, t->easy) == CURLM_OK) {
            active.emplace(t->easy, t);
            return;
        }
        if (t->easy)
            curl_easy_cleanup(t->easy);
        t->easy = nullptr;
        t->working.error = "cannot start a transfer of " + t->url;
        done.push_back(t);
    }

    void resumePaused()
    {
        budgetLeft = bytesPerPoll.load();
        waitingForPoll = false; // a transfer pausing again below sets it again
        std::vector<Transfer*> resuming;
        resuming.swap(paused);
        for (Transfer* t : resuming) {
            t->paused = false;
            curl_easy_pause(t->easy, CURLPAUSE_CONT); // may deliver the held data, or pause again
        }
    }

    // Worker: libcurl starts here, not in the frame that asked for the first download (its TLS setup
    // took that frame about 1 ms, and some 20 ms more while the library was still being opened).
    bool startCurl()
    {
        {
            // The main thread starts libcurl at a get, or at a poll once it is open (startCurlGlobally).
            std::unique_lock lock(mutex);
            while (!stopping && !g_curlStarted.load())
                curlStarted.wait_for(lock, std::chrono::milliseconds(5));
            if (stopping)
                return false;
        }
        multi = curl_multi_init();
        std::vector<TransferPtr> failing;
        {
            std::lock_guard lock(mutex);
            if (multi) {
                wakeable = multi;
                return true;
            }
            unavailable = true;
            failing.swap(toStart);
            for (auto& t : failing) {
                t->working.error = "cannot start a transfer of " + t->url;
                finished.push_back(std::move(t));
            }
        }
        return false;
    }

    void run()
    {
        if (!startCurl())
            return;
        for (;;) {
            std::vector<TransferPtr> starting, cancelling, done;
            bool resume = false;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    break;
                starting.swap(toStart);
                cancelling.swap(toCancel);
                resume = polled;
                polled = false;
            }
            // Starts first: a transfer cancelled right after it was asked for comes in the same batch.
            for (const TransferPtr& t : starting)
                start(t, done);
            for (const TransferPtr& t : cancelling)
                if (t->easy) { // still running here; one already finished belongs to the main thread
                    detach(*t);
                    release(*t);
                }
            if (resume)
                resumePaused();

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                const auto found = active.find(message->easy_handle);
                if (found == active.end())
                    continue;
                TransferPtr t = found->second;
                finish(*t, message->data.result);
                detach(*t);
                done.push_back(std::move(t));
            }
            if (!done.empty()) {
                std::lock_guard lock(mutex);
                for (auto& t : done)
                    finished.push_back(std::move(t));
            }
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
        }
        while (!active.empty()) {
            TransferPtr t = active.begin()->second;
            detach(*t);
            release(*t);
        }
        {
            std::lock_guard lock(mutex);
            wakeable = nullptr;
        }
        curl_multi_cleanup(multi);
        multi = nullptr;
    }
};

namespace {

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Our own cap: libcurl's CURLOPT_MAXFILESIZE only acts on a size announced in advance.
    if (t->working.body.size() + bytes > t->options.maxBytes) {
        t->tooLarge = true;
        return 0; // anything but `bytes` makes libcurl abort with CURLE_WRITE_ERROR
    }
    Http::Impl* client = t->client;
    if (client->budgetLeft == 0) {
        t->paused = true;
        client->paused.push_back(t);
        client->waitingForPoll = true;
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps this piece and gives it again after resuming
    }
    if (!client->append(*t, data, bytes))
        return 0;
    client->budgetLeft -= std::min(client->budgetLeft, bytes);
    return bytes;
}

} // namespace

Request::~Request() { cancel(); }

Request::Request(Request&& other) noexcept : transfer(std::move(other.transfer)) {}

Request& Request::operator=(Request&& other) noexcept
{
    if (this != &other) {
        cancel();
        transfer = std::move(other.transfer);
    }
    return *this;
}

bool Request::done() const { return !transfer || transfer->done; }

const Result& Request::result() const
{
    static const Result none{false, 0, {}, "no request"};
    return transfer ? transfer->result : none;
}

void Request::cancel()
{
    if (!transfer)
        return;
    if (transfer->owner)
        transfer->owner->cancel(transfer);
    else
        transfer->cancelled = true; // finished but maybe not yet delivered: a pending callback is dropped
    transfer->callback = nullptr;
    transfer.reset();
}

namespace {
// Every client whose worker may run, for the exit (see initCurl).
std::mutex g_clientsMutex;
std::vector<Http::Impl*> g_clients;

void stopEveryWorker()
{
    std::lock_guard lock(g_clientsMutex);
    for (Http::Impl* client : g_clients)
        client->stopWorker();
}
} // namespace

Http::Http() : impl(std::make_unique<Impl>())
{
    // Made here, before the worker asks for it, so that at exit the library outlives this client.
    preloadCurl();
    std::lock_guard lock(g_clientsMutex);
    g_clients.push_back(impl.get());
    impl->worker = std::thread([this] { impl->run(); });
}

Http::~Http()
{
    while (!impl->live.empty())
        impl->cancel(impl->live.begin()->second);
    impl->stopWorker();
    std::lock_guard lock(g_clientsMutex);
    std::erase(g_clients, impl.get());
}

Request Http::get(std::string url, Callback onDone) { return get(std::move(url), impl->defaults, std::move(onDone)); }

Request Http::get(std::string url, const Options& options, Callback onDone)
{
    startCurlGlobally(true);
    auto t = std::make_shared<Transfer>();
    t->callback = std::move(onDone);
    t->owner = impl.get();
    t->client = impl.get();
    t->sequence = ++impl->started;
    t->url = std::move(url);
    t->options = options;
    impl->live.emplace(t.get(), t);
    std::lock_guard lock(impl->mutex);
    if (impl->unavailable) {
        t->working.error = "cannot start a transfer of " + t->url;
        impl->finished.push_back(t);
    } else {
        impl->toStart.push_back(t);
        impl->wakeLocked(); // before libcurl has started, the worker takes it from toStart once it has
    }
    return Request(t);
}

void Http::poll()
{
    ++impl->polls;
    startCurlGlobally(false);
    std::vector<TransferPtr> arrived;
    {
        // The worker holds the lock only to hand things over, but it may lose its core meanwhile: the
        // frame does not wait for it, and takes what finished at the next poll.
        std::unique_lock lock(impl->mutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        arrived.swap(impl->finished);
        impl->polled = true;
        if (impl->waitingForPoll.load())
            impl->wakeLocked(); // else the worker has nothing to resume: it is not woken each frame
    }

    std::vector<TransferPtr> delivered;
    for (TransferPtr& t : arrived) {
        // From here the body is the caller's: it no longer counts against the client's total.
        impl->held -= t->counted;
        t->counted = 0;
        if (t->overTotal) // the client's own refusal, whoever asked: say so even if nobody waits for it
            core::log("Download of ", t->url, " stopped: ", t->working.error);
        if (t->cancelled)
            continue;
        t->result = std::move(t->working);
        t->done = true;
        t->owner = nullptr;
        impl->live.erase(t.get());
        delivered.push_back(std::move(t));
    }

    // Callbacks last, in the order the requests were made (the worker finishes them in any order): one
    // may cancel others, start new transfers or destroy its own Request.
    std::sort(delivered.begin(), delivered.end(),
              [](const TransferPtr& a, const TransferPtr& b) { return a->sequence < b->sequence; });
    for (auto& t : delivered) {
        if (t->cancelled || !t->callback)
            continue;
        Callback callback = std::move(t->callback);
        t->callback = nullptr;
        callback(t->result);
    }
}

std::size_t Http::inFlight() const { return impl->live.size(); }

std::uint64_t Http::polls() const { return impl->polls; }

void Http::setDefaultOptions(const Options& options) { impl->defaults = options; }

void Http::setBytesPerPoll(std::size_t bytes) { impl->bytesPerPoll = std::max<std::size_t>(bytes, 1); }

void Http::setMaxTotalBytes(std::size_t bytes) { impl->maxTotalBytes = bytes; }

std::size_t Http::bytesHeld() const { return impl->held.load(); }

const Options& Http::defaultOptions() const { return impl->defaults; }

namespace {
std::atomic<Http*> g_inUse{nullptr};
}

Http& http()
{
    static Http client;
    g_inUse.store(&client, std::memory_order_relaxed);
    return client;
}

Http* httpInUse() { return g_inUse.load(std::memory_order_relaxed); }

} // namespace net
