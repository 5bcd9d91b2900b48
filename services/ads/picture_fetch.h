#pragma once
// Downloading one feed picture without making a frame wait: the bytes come through net::Http, the header
// is checked on arrival (not a picture, or larger than the cap: a failure), and decoding, the sprite and,
// when asked, the JPEG-and-Base64 text for the picture cache are made on a worker thread.
//
//   PictureFetch fetch;
//   fetch.start(url, {.cacheText = true}, [this](PictureFetch::Outcome o) { ... });
//   ...
//   fetch.poll();        // every frame; the callback runs from here, on the main thread
//
// Destroying the fetch (or starting another) cancels it: its callback never runs. A worker still busy
// finishes on its own and its result is dropped.
#include <functional>
#include <memory>
#include <string>

#include "platform/media/picture.h"
#include "platform/net/http.h"
#include "platform/render/sprite.h"

namespace services {

// The largest picture a feed may send, in pixels a side.
inline constexpr int kMaxFeedPictureSide = 2048;

class PictureFetch {
public:
    struct Settings {
        bool cacheText = false; // also make the Base64 JPEG text of the picture
    };
    struct Outcome {
        bool ok = false;
        render::SpriteRef sprite;
        std::string base64Jpeg; // when cacheText and ok
        std::string error;      // when not ok
    };
    using Callback = std::function<void(Outcome)>;

    PictureFetch() = default;
    ~PictureFetch();
    PictureFetch(const PictureFetch&) = delete;
    PictureFetch& operator=(const PictureFetch&) = delete;

    void start(const std::string& url, Settings settings, Callback onDone);
    void poll();
    void cancel();
    bool busy() const;

    struct Work;

private:
    net::Request request_;
    std::shared_ptr<Work> work_;
    Settings settings_;
    Callback onDone_;
    std::string url_;
};

// Options for feed and picture downloads: short timeouts, a low-speed limit and a size cap. Tests may
// tighten them.
net::Options feedNetOptions();
net::Options pictureNetOptions();
void setFeedNetOptions(net::Options feed, net::Options picture);
void useDefaultFeedNetOptions();

// The decoding that PictureFetch runs on its worker, for bytes already at hand (bundled pictures).
PictureFetch::Outcome decodeFeedPicture(std::string_view bytes, const std::string& name, bool cacheText);

// The Base64 JPEG text of a sprite's pixels; empty when it cannot be encoded.
std::string cacheTextOf(const render::Sprite& sprite);

} // namespace services
