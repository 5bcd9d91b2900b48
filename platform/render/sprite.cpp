#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/internal.h"
#include "platform/render/raster_cache.h"
#include "platform/render/raster_jobs.h"
#include "platform/render/screen.h"

namespace render {
namespace {
const TextureRef kNone;

// A picture of nothing, so that art that cannot be rasterised draws as nothing instead of failing again
// every frame.
TextureRef clearRaster(int width, int height)
{
    std::vector<std::uint8_t> clear(
        static_cast<std::size_t>(std::max(1, width)) * static_cast<std::size_t>(std::max(1, height)) * 4, 0);
    return std::make_shared<Texture>(std::max(1, width), std::max(1, height), std::move(clear));
}

// One rectangle of one opaque colour over the whole picture: a cover drawn as a filled rectangle.
bool plainCover(std::string_view svg, int width, int height, core::Color& colour)
{
    int shapes = 0;
    for (std::string_view tag : {"<path", "<rect", "<circle", "<ellipse", "<polygon", "<polyline", "<line", "<text",
                                 "<image", "<use", "<linearGradient", "<radialGradient", "<pattern", "<filter"})
        for (std::size_t at = svg.find(tag); at != std::string_view::npos; at = svg.find(tag, at + 1))
            ++shapes;
    if (shapes != 1 || svg.find("opacity") != std::string_view::npos || svg.find("stroke") != std::string_view::npos)
        return false;
    const std::size_t shape = svg.find("<path");
    if (shape == std::string_view::npos)
        return false;
    const std::string_view element = svg.substr(shape, svg.find('>', shape) - shape);
    const std::size_t fill = element.find("fill=\"#");
    if (fill == std::string_view::npos || element.size() < fill + 14 || element[fill + 13] != '"')
        return false;
    unsigned rgb = 0;
    for (int i = 0; i < 6; ++i) {
        const char c = element[fill + 7 + static_cast<std::size_t>(i)];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    // Every number of the outline is an edge of the picture (0, its width or its height), so it covers it.
    const std::size_t data = element.find(" d=\"");
    const bool moved = svg.find("transform") != std::string_view::npos &&
                       svg.find("transform=\"translate(0 0)\"") == std::string_view::npos;
    if (!element.starts_with("<path") || data == std::string_view::npos || moved)
        return false;
    const std::size_t end = element.find('"', data + 4);
    if (end == std::string_view::npos)
        return false;
    const std::string_view numbers = element.substr(data + 4, end - data - 4);
    bool any = false;
    for (std::size_t i = 0; i < numbers.size();) {
        if (numbers[i] < '0' || numbers[i] > '9') {
            if (numbers[i] == '-' || numbers[i] == '.')
                return false;
            ++i;
            continue;
        }
        int n = 0;
        while (i < numbers.size() && numbers[i] >= '0' && numbers[i] <= '9')
            n = n * 10 + (numbers[i++] - '0');
        if (n != 0 && n != width && n != height)
            return false;
        any = true;
    }
    if (!any)
        return false;
    colour = {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
              static_cast<float>(rgb & 255) / 255.0f, 1};
    return true;
}
} // namespace

Sprite::Sprite(std::string name, TextureRef base, std::string svg, float pixelsPerUnit, core::Vec2 pivot, int width,
               int height)
    : name_(std::move(name)), base_(std::move(base)), width_(base_ ? base_->width() : width),
      height_(base_ ? base_->height() : height), svg_(std::move(svg)), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot)
{
    if (!svg_.empty() && base_) {
        // Made while loading (an SVG without a size to read): the base raster.
        base_->keepPixels(true);
        pixels_ = base_;
        rasters_[-kMinStep].texture = std::move(base_);
        detail::rasterBytes() += pixels_->bytes();
    }
    if (!svg_.empty())
        plain_ = plainCover(svg_, width_, height_, plainColor_);
}

SpriteRef Sprite::fromPixels(std::string name, int width, int height, std::span<const std::uint8_t> rgba, int pitch,
                             float pixelsPerUnit, core::Vec2 pivot, PixelRect region)
{
    if (width <= 0 || height <= 0 || !(pixelsPerUnit > 0))
        return nullptr;
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, width, height};
    if (region.x < 0 || region.y < 0 || region.x + region.width > width || region.y + region.height > height)
        return nullptr;
    const std::size_t stride = pitch > 0 ? static_cast<std::size_t>(pitch) : static_cast<std::size_t>(width) * 4;
    const std::size_t offset = stride * static_cast<std::size_t>(region.y) + static_cast<std::size_t>(region.x) * 4;
    if (rgba.size() < offset)
        return nullptr;
    TextureRef base = Texture::fromPixels(region.width, region.height, rgba.subspan(offset), static_cast<int>(stride));
    if (!base)
        return nullptr;
    return std::make_shared<Sprite>(std::move(name), std::move(base), std::string(), pixelsPerUnit, pivot);
}

core::Vec2 Sprite::size() const
{
    return {static_cast<float>(width_) / pixelsPerUnit_, static_cast<float>(height_) / pixelsPerUnit_};
}

Bounds Sprite::bounds() const
{
    core::Vec2 s = size();
    core::Vec2 min{-pivot_.x * s.x, -pivot_.y * s.y};
    return {min, min + s};
}

std::uint8_t Sprite::alphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const auto px = rgba();
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4 + 3;
    return at < px.size() ? px[at] : 0;
}

int Sprite::stepFor(float screenPixelsWide) const
{
    const float factor = screenPixelsWide / static_cast<float>(width_);
    int step = factor > 0 ? static_cast<int>(std::ceil(std::log2(factor) * 2.0f - 1e-3f)) : 0;
    // No larger than the screen needs: a picture drawn past the screen's edges is seen only in part.
    const Screen& s = screen();
    const float fits = std::min(static_cast<float>(s.width) / static_cast<float>(width_),
                                static_cast<float>(s.height) / static_cast<float>(height_));
    if (fits > 0)
        step = std::min(step, std::max(0, static_cast<int>(std::ceil(std::log2(fits) * 2.0f - 1e-3f))));
    return std::clamp(step, kMinStep, kMaxStep);
}

void Sprite::rasterSize(int step, int& width, int& height) const
{
    const float factor = std::exp2(static_cast<float>(step) * 0.5f);
    width = step == 0 ? width_ : std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * factor)));
    height = step == 0 ? height_ : std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * factor)));
    fitRaster(width, height);
}

void Sprite::make(int step, bool standIn) const
{
    int w = 0, h = 0;
    rasterSize(step, w, h);
    const RasterKey key = RasterKey::of(svg_);
    TextureRef raster = loadCachedRaster(key, w, h);
    TextureRef toStore;
    if (!raster) {
        raster = rasteriseSvg(svg_, w, h);
        if (!raster)
            core::log("sprite '", name_, "' could not be rasterised at ", w, "x", h, "; drawing it empty");
        else if (!standIn) // a copy: once published, the drawn one lets go of its pixels
            toStore =
                std::make_shared<Texture>(raster->width(), raster->height(),
                                          std::vector<std::uint8_t>(raster->rgba().begin(), raster->rgba().end()));
    }
    if (!raster)
        raster = clearRaster(w, h);
    raster->keepPixels(false);
    {
        std::lock_guard lock(rastersMutex_);
        Raster& r = rasters_[step - kMinStep];
        if (r.texture)
            detail::rasterBytes() -= r.texture->bytes();
        r.texture = std::move(raster);
        r.pending = r.claimed = false;
        forgetStandIn(r);
        if (standIn) {
            r.standIn = true;
            ++detail::standIns();
        }
        detail::rasterBytes() += r.texture->bytes();
        rasterMade_.notify_all();
    }
    // Encoded for the cache on a worker, after publishing: whoever waits for this raster (the main
    // thread, when it makes one on the spot) does not wait for the PNG encoding too.
    if (toStore)
        runRasterJob([key, toStore] { storeCachedRaster(key, *toStore); });
}

void Sprite::request(int step) const
{
    Raster& r = rasters_[step - kMinStep];
    if (r.texture || r.pending)
        return;
    r.pending = true;
    std::weak_ptr<const Sprite> self = weak_from_this();
    runRasterJob([self, step] {
        const SpriteRef sprite = self.lock();
        if (!sprite)
            return;
        {
            std::lock_guard lock(sprite->rastersMutex_);
            Raster& r = sprite->rasters_[step - kMinStep];
            if (!r.pending || r.claimed)
                return; // made on the spot meanwhile, or released
            r.claimed = true;
        }
        sprite->make(step);
    });
}

void Sprite::warmCache(float screenPixelsWide) const
{
    if (svg_.empty() || plain_ || width_ <= 0)
        return;
    int w = 0, h = 0;
    rasterSize(stepFor(screenPixelsWide), w, h);
    const RasterKey key = RasterKey::of(svg_);
    if (cachedRasterExists(key, w, h))
        return;
    if (TextureRef raster = rasteriseSvg(svg_, w, h))
        storeCachedRaster(key, *raster);
}

void Sprite::prepare(float screenPixelsWide) const
{
    if (svg_.empty() || plain_ || width_ <= 0)
        return;
    const int step = stepFor(screenPixelsWide);
    std::lock_guard lock(rastersMutex_);
    request(step);
}

const TextureRef& Sprite::textureFor(float screenPixelsWide) const
{
    if (svg_.empty() || width_ <= 0)
        return base_;
    if (plain_)
        return kNone;
    const int step = stepFor(screenPixelsWide);
    const unsigned frame = detail::drawFrame();
    std::unique_lock lock(rastersMutex_);
    lastUse_ = detail::spriteUseMark();
    Raster& wanted = rasters_[step - kMinStep];
    if (wanted.texture && wanted.texture->lost()) {
        detail::rasterBytes() -= wanted.texture->bytes();
        wanted.texture.reset(); // the renderer it was given to is gone
    }
    if (wanted.texture) {
        wanted.drawnFrame = frame;
        return wanted.texture;
    }
    request(step);
    // The nearest step made so far, while the one asked for is made in the background (a camera zoom).
    for (int d = 1; d <= kMaxStep - kMinStep; ++d)
        for (int s : {step - d, step + d})
            if (s >= kMinStep && s <= kMaxStep && rasters_[s - kMinStep].texture &&
                !rasters_[s - kMinStep].texture->lost()) {
                rasters_[s - kMinStep].drawnFrame = frame;
                return rasters_[s - kMinStep].texture;
            }
    if (const TextureRef* standIn = standInFor(step, lock)) {
        rasters_[step - kStandInSteps - kMinStep].drawnFrame = frame;
        return *standIn;
    }
    // Nothing to draw yet: make it here, unless a worker already is.
    if (!wanted.claimed) {
        wanted.claimed = true;
        lock.unlock();
        make(step);
        lock.lock();
    }
    rasterMade_.wait(lock, [&] { return !wanted.pending; });
    wanted.drawnFrame = frame;
    return wanted.texture;
}

const TextureRef* Sprite::standInFor(int step, std::unique_lock<std::mutex>& lock) const
{
    // Only on the process's first frame, with a cache on disk that does not hold the raster yet: on a
    // first start the window shows at once, a little soft for a moment, instead of after the splash's
    // art is rasterised in full. Later frames wait for what they draw (they have the waits before them
    // to make it in), and a second start reads the full raster from the cache.
    const int small = step - kStandInSteps;
    if (!detail::firstDrawFrame() || small < kMinStep || rasterCacheFolder().empty())
        return nullptr;
    int w = 0, h = 0;
    rasterSize(step, w, h);
    if (cachedRasterExists(RasterKey::of(svg_), w, h))
        return nullptr;
    Raster& s = rasters_[small - kMinStep];
    if (!s.texture && !s.claimed) {
        s.claimed = s.pending = true;
        lock.unlock();
        make(small, true);
        lock.lock();
    }
    rasterMade_.wait(lock, [&] { return !s.pending; });
    return s.texture ? &s.texture : nullptr;
}

void Sprite::dropStandIn() const
{
    std::lock_guard lock(rastersMutex_);
    bool made = false;
    for (const Raster& r : rasters_)
        made = made || (r.texture && !r.standIn);
    if (!made)
        return;
    for (Raster& r : rasters_)
        if (r.standIn) {
            forgetStandIn(r);
            if (r.texture && r.texture != pixels_) {
                detail::rasterBytes() -= r.texture->bytes();
                r.texture.reset();
            }
        }
}

void Sprite::forgetStandIn(Raster& r)
{
    if (r.standIn) {
        r.standIn = false;
        --detail::standIns();
    }
}

Sprite::~Sprite()
{
    // Out of the library's count with it: a count that only grew kept the budget overrun for good, so
    // every raster not drawn in the last frame was dropped and made again when next drawn.
    for (Raster& r : rasters_) {
        forgetStandIn(r);
        if (r.texture)
            detail::rasterBytes() -= r.texture->bytes();
    }
}

const TextureRef& Sprite::pixels() const
{
    if (svg_.empty())
        return base_;
    std::lock_guard lock(rastersMutex_);
    lastUse_ = detail::spriteUseMark();
    if (pixels_)
        return pixels_;
    const TextureRef& drawn = rasters_[-kMinStep].texture;
    if (drawn && drawn->rgba().size() == drawn->bytes()) {
        drawn->keepPixels(true); // read and drawn: one copy serves both
        pixels_ = drawn;
        return pixels_;
    }
    const RasterKey key = RasterKey::of(svg_);
    pixels_ = loadCachedRaster(key, width_, height_);
    if (!pixels_) {
        pixels_ = rasteriseSvg(svg_, width_, height_);
        if (pixels_)
            storeCachedRaster(key, *pixels_);
    }
    if (!pixels_) {
        core::log("sprite '", name_, "' could not be rasterised; drawing it empty");
        pixels_ = clearRaster(width_, height_);
    }
    return pixels_;
}

std::size_t Sprite::evictRasters(unsigned before) const
{
    std::lock_guard lock(rastersMutex_);
    std::size_t freed = 0;
    for (Raster& r : rasters_)
        if (r.texture && r.drawnFrame < before && r.texture != pixels_) {
            freed += r.texture->bytes();
            r.texture.reset();
            forgetStandIn(r);
        }
    detail::rasterBytes() -= freed;
    return freed;
}

void Sprite::releasePixels() const
{
    if (svg_.empty())
        return;
    std::lock_guard lock(rastersMutex_);
    for (Raster& r : rasters_) {
        if (r.texture)
            detail::rasterBytes() -= r.texture->bytes();
        r.texture.reset();
        r.pending = r.claimed = false; // a job in flight publishes into the empty slot; fine
        forgetStandIn(r);
    }
    pixels_.reset(); // width_ and height_ stay: the pixels are made at the same size again
}

unsigned Sprite::lastUse() const
{
    std::lock_guard lock(rastersMutex_);
    return lastUse_;
}

} // namespace render
