#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/internal.h"
#include "platform/render/sprite.h"

namespace render {
namespace {
std::atomic<double> g_timeLimit{10.0};
std::atomic<unsigned> g_rasterisations{0};

// One rasterisation on a thread of its own, so that a picture that would take minutes (a dense polyline
// makes SDL_image's rasteriser quadratic) can be given up on: the caller stops waiting, and the thread
// frees its result whenever it finishes.
struct Job {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    SDL_Surface* surface = nullptr;
    std::string svg;
    int width = 0, height = 0;
};

void run(const std::shared_ptr<Job>& job)
{
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(job->svg.data(), static_cast<int>(job->svg.size()))) {
        surface = IMG_LoadSizedSVG_RW(rw, job->width, job->height);
        SDL_RWclose(rw);
    }
    std::lock_guard lock(job->mutex);
    if (job->abandoned) {
        if (surface)
            SDL_FreeSurface(surface);
    } else {
        job->surface = surface;
    }
    job->done = true;
    job->finished.notify_all();
}

SDL_Surface* rasteriseWithin(std::string_view svg, int width, int height, double seconds)
{
    ++g_rasterisations;
    auto job = std::make_shared<Job>();
    job->svg.assign(svg);
    job->width = width;
    job->height = height;
    try {
        std::thread([job] { run(job); }).detach();
    } catch (const std::system_error&) {
        run(job); // no thread to be had: rasterise here, unbounded but drawn
    }
    std::unique_lock lock(job->mutex);
    if (!job->finished.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return job->done; })) {
        job->abandoned = true;
        core::log("an SVG of ", svg.size(), " bytes took longer than ", seconds, " s to rasterise at ", width, "x",
                  height, "; given up");
        return nullptr;
    }
    return job->surface;
}
} // namespace

unsigned svgRasterisations() { return g_rasterisations; }

void setSvgTimeLimit(double seconds) { g_timeLimit = seconds > 0 ? seconds : 10.0; }

void fitRaster(int& width, int& height)
{
    if (width <= kMaxRasterSide && height <= kMaxRasterSide)
        return;
    const double shrink = static_cast<double>(kMaxRasterSide) / static_cast<double>(std::max(width, height));
    width = std::clamp(static_cast<int>(std::lround(width * shrink)), 1, kMaxRasterSide);
    height = std::clamp(static_cast<int>(std::lround(height * shrink)), 1, kMaxRasterSide);
}

TextureRef rasteriseSvg(std::string_view svg, int width, int height)
{
    if (svg.size() > kMaxSvgBytes || svg.size() > static_cast<std::size_t>(INT32_MAX)) {
        core::log("an SVG of ", svg.size(), " bytes is over the ", kMaxSvgBytes, " bytes a picture may have");
        return nullptr;
    }
    if (width <= 0 && height <= 0 && !svgPixelSize(svg, width, height)) {
        // No size to read: learn the shape from a small raster, then draw it no larger than a screen.
        SDL_Surface* probe = rasteriseWithin(svg, 256, 0, g_timeLimit);
        if (!probe)
            return nullptr;
        const double aspect = static_cast<double>(probe->h) / static_cast<double>(std::max(1, probe->w));
        SDL_FreeSurface(probe);
        width = aspect <= 1 ? kUnsizedSvgSide : std::max(1, static_cast<int>(std::lround(kUnsizedSvgSide / aspect)));
        height = aspect <= 1 ? std::max(1, static_cast<int>(std::lround(kUnsizedSvgSide * aspect))) : kUnsizedSvgSide;
    }
    if (width > 0 && height > 0)
        fitRaster(width, height);
    else if (width > kMaxRasterSide || height > kMaxRasterSide)
        return nullptr; // one side given and already too large
    // SDL_image's sized loader scales the SVG's viewport to the pixels asked for.
    SDL_Surface* surface = rasteriseWithin(svg, width, height, g_timeLimit);
    if (surface && (surface->w > kMaxRasterSide || surface->h > kMaxRasterSide)) {
        SDL_FreeSurface(surface); // one side given, the other came out too long
        return nullptr;
    }
    TextureRef texture = detail::textureFromSurface(surface);
    if (surface)
        SDL_FreeSurface(surface);
    if (texture && width > 0 && height > 0 && (texture->width() != width || texture->height() != height)) {
        // The rasteriser keeps the SVG's shape and may round a side one pixel off the size asked for;
        // callers index the pixels by the size they asked for.
        std::vector<std::uint8_t> exact(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
        const int rows = std::min(height, texture->height());
        const std::size_t row = static_cast<std::size_t>(std::min(width, texture->width())) * 4;
        for (int y = 0; y < rows; ++y)
            std::memcpy(exact.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4,
                        texture->rgba().data() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width()) * 4,
                        row);
        texture = std::make_shared<Texture>(width, height, std::move(exact));
    }
    return texture;
}

bool svgPixelSize(std::string_view svg, int& width, int& height)
{
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos)
        return false;
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos)
        return false;
    std::string_view tag = svg.substr(open, close - open);
    // Reads name="123" (optionally "123px"); anything else (percentages, ems) is left to the rasteriser.
    auto attribute = [&](std::string_view name, int& out) {
        for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
            if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\n' && tag[at - 1] != '\t')
                continue; // part of another name (stroke-width)
            std::size_t quote = at + name.size();
            if (tag.substr(quote, 2) != "=\"")
                continue;
            std::size_t begin = quote + 2, end = tag.find('"', begin);
            if (end == std::string_view::npos)
                return false;
            std::string_view value = tag.substr(begin, end - begin);
            if (value.size() > 2 && value.substr(value.size() - 2) == "px")
                value.remove_suffix(2);
            double number = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // Any size is read (a sprite larger than a raster may be is drawn smaller, see fitRaster); past
            // a million pixels it is not a picture.
            if (ec != std::errc() || ptr != value.data() + value.size() || !(number >= 1) || number > 1e6)
                return false;
            out = static_cast<int>(std::lround(number));
            return true;
        }
        return false;
    };
    return attribute("width", width) && attribute("height", height);
}

} // namespace render
