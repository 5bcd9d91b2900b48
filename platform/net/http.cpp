#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace net {

namespace detail {
struct Transfer {
    Http::Impl* owner = nullptr; // null once finished, cancelled, or the client is gone
    CURL* easy = nullptr;
    Result result;
    Callback callback;
    std::size_t maxBytes = 0;
    bool done = false;
    bool cancelled = false;
    bool tooLarge = false;
    bool paused = false;
    char errorText[CURL_ERROR_SIZE] = {};
};
} // namespace detail

using detail::Transfer;

namespace {

constexpr const char* kProtocols = "http,https";

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t onData(char* data, size_t size, size_t count, void* user);

bool configure(Transfer& t, const std::string& url, const Options& o)
{
    CURL* e = t.easy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK;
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

void finish(Transfer& t, CURLcode code)
{
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.result.status);
    if (code == CURLE_OK && t.result.status >= 200 && t.result.status < 300) {
        t.result.ok = true;
        t.result.error.clear();
        return;
    }
    t.result.ok = false;
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        t.result.error = "body larger than " + std::to_string(t.maxBytes) + " bytes";
        t.result.body.clear(); // a cut-off picture or feed is of no use
    }
    else if (code != CURLE_OK)
        t.result.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(code);
    else
        t.result.error = "HTTP status " + std::to_string(t.result.status);
}

} // namespace

struct Http::Impl {
    CURLM* multi = nullptr;
    Options defaults;
    // Bytes taken in per poll: a burst of fast downloads (a local network, a cache) must not make one
    // frame copy megabytes. Transfers beyond it are paused until the next poll.
    std::size_t bytesPerPoll = kDefaultBytesPerPoll;
    std::size_t budgetLeft = kDefaultBytesPerPoll;
    std::vector<Transfer*> paused;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> active;
    std::vector<std::shared_ptr<Transfer>> failedToStart; // delivered by the next poll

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
        t.owner = nullptr;
    }

    void resumePaused()
    {
        budgetLeft = bytesPerPoll;
        std::vector<Transfer*> resuming;
        resuming.swap(paused);
        for (Transfer* t : resuming) {
            t->paused = false;
            curl_easy_pause(t->easy, CURLPAUSE_CONT); // may deliver the held data, or pause again
        }
    }

    void cancel(Transfer& t)
    {
        t.cancelled = true;
        t.callback = nullptr;
        if (!t.done) {
            t.done = true;
            t.result = {false, t.result.status, {}, "cancelled"};
        }
        detach(t);
    }
};

namespace {

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Our own cap: libcurl's CURLOPT_MAXFILESIZE only acts on a size announced in advance.
    if (t->result.body.size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0; // anything but `bytes` makes libcurl abort with CURLE_WRITE_ERROR
    }
    Http::Impl* owner = t->owner;
    if (owner && owner->budgetLeft == 0) {
        t->paused = true;
        owner->paused.push_back(t);
        return CURL_WRITEFUNC_PAUSE; // libcurl keeps this piece and gives it again after resuming
    }
    if (t->result.body.empty()) {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK && announced > 0)
            t->result.body.reserve(std::min<std::size_t>(static_cast<std::size_t>(announced), t->maxBytes));
    }
    t->result.body.append(data, bytes);
    if (owner)
        owner->budgetLeft -= std::min(owner->budgetLeft, bytes);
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
        transfer->owner->cancel(*transfer);
    else
        transfer->cancelled = true; // finished but maybe not yet delivered: a pending callback is dropped
    transfer->callback = nullptr;
    transfer.reset();
}

Http::Http() : impl(std::make_unique<Impl>())
{
    initCurl();
    impl->multi = curl_multi_init();
}

Http::~Http()
{
    while (!impl->active.empty())
        impl->cancel(*impl->active.begin()->second);
    for (auto& t : impl->failedToStart)
        t->owner = nullptr;
    curl_multi_cleanup(impl->multi);
}

Request Http::get(std::string url, Callback onDone) { return get(std::move(url), impl->defaults, std::move(onDone)); }

Request Http::get(std::string url, const Options& options, Callback onDone)
{
    auto t = std::make_shared<Transfer>();
    t->callback = std::move(onDone);
    t->maxBytes = options.maxBytes;
    t->owner = impl.get();
    t->easy = curl_easy_init();
    if (t->easy && configure(*t, url, options) && impl->multi &&
        curl_multi_add_handle(impl->multi, t->easy) == CURLM_OK) {
        impl->active.emplace(t->easy, t);
        return Request(t);
    }
    if (t->easy)
        curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    t->result.error = "cannot start a transfer of " + url;
    impl->failedToStart.push_back(t);
    return Request(t);
}

void Http::poll()
{
    std::vector<std::shared_ptr<Transfer>> finished = std::move(impl->failedToStart);
    impl->failedToStart.clear();
    for (auto& t : finished) {
        t->done = true;
        t->owner = nullptr;
    }

    if (!impl->active.empty()) {
        impl->resumePaused();
        int running = 0;
        curl_multi_perform(impl->multi, &running); // never waits: only what the sockets have ready
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto found = impl->active.find(message->easy_handle);
            if (found == impl->active.end())
                continue;
            std::shared_ptr<Transfer> t = found->second;
            finish(*t, message->data.result);
            t->done = true;
            impl->detach(*t);
            finished.push_back(std::move(t));
        }
    }

    // Callbacks last: one may cancel others, start new transfers or destroy its own Request.
    for (auto& t : finished) {
        if (t->cancelled || !t->callback)
            continue;
        Callback callback = std::move(t->callback);
        t->callback = nullptr;
        callback(t->result);
    }
}

std::size_t Http::inFlight() const { return impl->active.size(); }

void Http::setDefaultOptions(const Options& options) { impl->defaults = options; }

void Http::setBytesPerPoll(std::size_t bytes) { impl->bytesPerPoll = std::max<std::size_t>(bytes, 1); }

const Options& Http::defaultOptions() const { return impl->defaults; }

Http& http()
{
    static Http client;
    return client;
}

} // namespace net
