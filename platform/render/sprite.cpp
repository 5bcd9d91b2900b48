#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/internal.h"

namespace render {
namespace {
// Vector sprites are rasterised in steps of a factor of sqrt(2) in size, from 1/8 to 8 times the base.
constexpr int kMinStep = -6;
constexpr int kMaxStep = 6;

int stepFor(float factor)
{
    if (!(factor > 0))
        return 0;
    int step = static_cast<int>(std::ceil(std::log2(factor) * 2.0f - 1e-3f));
    return std::clamp(step, kMinStep, kMaxStep);
}
} // namespace

Sprite::Sprite(std::string name, TextureRef base, std::string svg, float pixelsPerUnit, core::Vec2 pivot, int width,
               int height)
    : name_(std::move(name)), base_(std::move(base)), width_(base_ ? base_->width() : width),
      height_(base_ ? base_->height() : height), svg_(std::move(svg)), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot)
{
}

const TextureRef& Sprite::base() const
{
    std::lock_guard lock(rastersMutex_);
    lastUse_ = detail::spriteUseMark();
    if (!base_) {
        base_ = rasteriseSvg(svg_, width_, height_);
        if (!base_) {
            core::log("sprite '", name_, "' could not be rasterised; drawing it empty");
            std::vector<std::uint8_t> clear(static_cast<std::size_t>(std::max(1, width_) * std::max(1, height_)) * 4, 0);
            base_ = Texture::fromPixels(std::max(1, width_), std::max(1, height_), clear, 0);
        }
    }
    return base_;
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
    return base()->rgba()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) * 4 + 3];
}

const TextureRef& Sprite::textureFor(float screenPixelsWide) const
{
    if (svg_.empty() || width_ <= 0)
        return base();
    const int step = stepFor(screenPixelsWide / static_cast<float>(width_));
    if (step == 0)
        return base();
    std::lock_guard lock(rastersMutex_);
    lastUse_ = detail::spriteUseMark();
    for (const Raster& r : rasters_)
        if (r.step == step)
            return r.texture;
    const float factor = std::exp2(static_cast<float>(step) * 0.5f);
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * factor)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * factor)));
    fitRaster(w, h);
    TextureRef raster = rasteriseSvg(svg_, w, h);
    if (!raster) {
        core::log("sprite '", name_, "' could not be rasterised at ", w, "x", h, "; drawing its base size");
        raster = base_ ? base_ : rasteriseSvg(svg_, width_, height_);
    }
    rasters_.push_back({step, std::move(raster)});
    return rasters_.back().texture;
}

void Sprite::releasePixels() const
{
    if (svg_.empty())
        return;
    std::lock_guard lock(rastersMutex_);
    rasters_.clear();
    rasters_.shrink_to_fit();
    base_.reset(); // width_ and height_ stay: base() rasterises at the same size again
}

unsigned Sprite::lastUse() const
{
    std::lock_guard lock(rastersMutex_);
    return lastUse_;
}

} // namespace render
