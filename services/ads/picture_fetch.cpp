/*
 * Downloads a picture and turns its bytes into a sprite, with optional Base64 JPEG text for the
 * cache. start() sends the request; its completion handler either reports a failure at once or
 * hands the bytes to a detached worker, which leaves its outcome in a shared Work. poll() has to
 * be called repeatedly to collect that outcome and run the callback. The callback doubles as the
 * busy mark, so it is moved out before it runs. The download limits are shared by all fetches and
 * read when a request starts.
 */
#include "services/ads/picture_fetch.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/media/base64.h"

namespace services {
namespace {

net::Options defaultFeedOptions()
{
    net::Options o;
    o.connectTimeoutSeconds = 10;
    o.totalTimeoutSeconds = 30;
    o.lowSpeedBytesPerSecond = 64;
    o.lowSpeedSeconds = 10;
    o.maxBytes = 256 * 1024;
    o.maxRedirects = 0; // feeds and pictures come from where they are named: no redirect to a file, a port or a host
    return o;
}

net::Options defaultPictureOptions()
{
    // Starts from the feed limits, so pictures inherit the ban on redirects and the low-speed
    // rule; only the total time and the size cap grow, the latter to 4,194,304 bytes.
    net::Options o = defaultFeedOptions();
    o.totalTimeoutSeconds = 60;
    o.maxBytes = 4 * 1024 * 1024;
    return o;
}

net::Options& feedOptions()
{
    // Built on first use and then kept, so a change made through setFeedNetOptions lasts until the
    // next one.
    static net::Options o = defaultFeedOptions();
    return o;
}

net::Options& pictureOptions()
{
    static net::Options o = defaultPictureOptions();
    return o;
}

} // namespace

net::Options feedNetOptions() { return feedOptions(); }
net::Options pictureNetOptions() { return pictureOptions(); }

void setFeedNetOptions(net::Options feed, net::Options picture)
{
    feedOptions() = feed;
    pictureOptions() = picture;
}

void useDefaultFeedNetOptions() { setFeedNetOptions(defaultFeedOptions(), defaultPictureOptions()); }

PictureFetch::Outcome decodeFeedPicture(std::string_view bytes, const std::string& name, bool cacheText)
{
    PictureFetch::Outcome out;
    std::string why;
    media::Picture picture = media::decodePicture(bytes, {kMaxFeedPictureSide, kMaxFeedPictureSide}, &why);
    if (!picture) {
        out.error = "not a picture: " + why;
        return out;
    }
    const auto* pixels = picture.pixels();
    // The length counts whole rows of pitch bytes, and the pitch is passed along so that any
    // padding at the end of a row is stepped over.
    const std::size_t length = static_cast<std::size_t>(picture.pitch()) * static_cast<std::size_t>(picture.height());
    out.sprite = render::Sprite::fromPixels(name, picture.width(), picture.height(), {pixels, length}, picture.pitch());
    if (!out.sprite) {
        out.error = "picture has no pixels";
        return out;
    }
    if (cacheText) {
        if (auto jpeg = media::encodeJpeg(picture))
            out.base64Jpeg = media::base64Encode(*jpeg);
        // A picture that cannot be encoded still shows; it is only not cached.
    }
    out.ok = true;
    return out;
}

std::string cacheTextOf(const render::Sprite& sprite)
{
    media::Picture picture(sprite.pixelWidth(), sprite.pixelHeight());
    auto rgba = sprite.rgba();
    const std::size_t row = static_cast<std::size_t>(sprite.pixelWidth()) * 4;
    // Checked before copying: a 100 x 50 sprite has rows of 400 bytes and needs at least 20,000 in
    // all, otherwise the result is empty text.
    if (!picture || rgba.size() < row * static_cast<std::size_t>(sprite.pixelHeight()))
        return {};
    // Row by row, because the picture's pitch may be wider than the tightly packed rows of the
    // sprite.
    for (int y = 0; y < sprite.pixelHeight(); ++y)
        std::memcpy(picture.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.pitch()),
                    rgba.data() + static_cast<std::size_t>(y) * row, row);
    auto jpeg = media::encodeJpeg(picture);
    return jpeg ? media::base64Encode(*jpeg) : std::string();
}

// Shared between the fetch and its worker thread; the worker keeps it alive when the fetch is gone.
struct PictureFetch::Work {
    // Guards result, which the worker writes and poll() takes.
    std::mutex mutex;
    // Empty until the worker has finished, which is how poll() tells a running decode from a done
    // one.
    std::optional<Outcome> result;
};

PictureFetch::~PictureFetch() { cancel(); }

void PictureFetch::cancel()
{
    request_.cancel();
    // Drops only this side's reference; a running worker holds its own and writes into a Work
    // nobody reads any more.
    work_.reset();
    onDone_ = nullptr;
}

// True from start() until the callback is taken out to be run or cancel() clears it; a fetch
// started with an empty callback never counts as busy.
bool PictureFetch::busy() const { return static_cast<bool>(onDone_); }

void PictureFetch::start(const std::string& url, Settings settings, Callback onDone)
{
    cancel();
    settings_ = settings;
    onDone_ = std::move(onDone);
    url_ = url;
    request_ = net::http().get(url, pictureOptions(), [this](const net::Result& r) {
        if (!r.ok) {
            Outcome failed;
            failed.error = r.error.empty() ? "download failed" : r.error;
            // Taken out and cleared before the call, so the callback sees busy() false and may
            // start the next download on this same fetch.
            auto done = std::move(onDone_);
            onDone_ = nullptr;
            if (done)
                done(std::move(failed));
            return;
        }
        // The header says at once whether it is a picture we would decode; the rest goes to the worker.
        auto info = media::readPictureInfo(r.bytes());
        // A side of exactly 2048 passes and 2049 fails, before any pixels are decoded.
        if (!info || info->width > kMaxFeedPictureSide || info->height > kMaxFeedPictureSide) {
            Outcome failed;
            failed.error = info ? "picture of " + std::to_string(info->width) + " x " + std::to_string(info->height) +
                                      " pixels is larger than the cap"
                                : "not a PNG, JPEG or WebP picture";
            auto done = std::move(onDone_);
            onDone_ = nullptr;
            if (done)
                done(std::move(failed));
            return;
        }
        work_ = std::make_shared<Work>();
        // The worker gets its own copies and no pointer to the fetch, so it can outlive it.
        std::thread([work = work_, bytes = r.body, name = url_, cacheText = settings_.cacheText]() mutable {
            Outcome out = decodeFeedPicture(bytes, name, cacheText);
            // Locked only after the decoding, so poll() never waits for a whole decode.
            std::lock_guard lock(work->mutex);
            work->result = std::move(out);
        }).detach();
    });
}

void PictureFetch::poll()
{
    if (!work_)
        return;
    std::optional<Outcome> out;
    {
        std::lock_guard lock(work_->mutex);
        out.swap(work_->result);
    }
    if (!out)
        return;
    // Cleared before the callback runs: if the callback calls start(), nothing here touches the
    // new fetch's state afterwards.
    work_.reset();
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    if (done)
        done(std::move(*out));
}

} // namespace services
