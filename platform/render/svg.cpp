#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/stop.h"
#include "platform/render/internal.h"
#include "platform/render/sprite.h"
#include "platform/render/svg_work.h"

namespace render {
namespace {
std::atomic<double> g_timeLimit{10.0};
std::atomic<unsigned> g_rasterisations{0};
std::atomic<double> g_lastCpuSeconds{0};
std::atomic<std::uint64_t> g_largestPixels{0};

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

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void run(const std::shared_ptr<Job>& job)
{
    SDL_Surface* surface = nullptr;
    const double cpu = threadCpuSeconds();
    if (SDL_RWops* rw = SDL_RWFromConstMem(job->svg.data(), static_cast<int>(job->svg.size()))) {
        surface = IMG_LoadSizedSVG_RW(rw, job->width, job->height);
        SDL_RWclose(rw);
    }
    g_lastCpuSeconds = threadCpuSeconds() - cpu;
    if (surface) {
        const auto pixels = static_cast<std::uint64_t>(surface->w) * static_cast<std::uint64_t>(surface->h);
        for (auto largest = g_largestPixels.load(); pixels > largest;)
            if (g_largestPixels.compare_exchange_weak(largest, pixels))
                break;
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
    // Woken often enough to see a request to stop the program (the waiting thread reads no events).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock lock(job->mutex);
    while (!job->done) {
        if (core::stopRequested() || std::chrono::steady_clock::now() >= deadline) {
            job->abandoned = true;
            if (core::stopRequested())
                core::log("an SVG being rasterised at ", width, "x", height, " given up: the program is stopping");
            else
                core::log("an SVG of ", svg.size(), " bytes took longer than ", seconds, " s to rasterise at ", width,
                          "x", height, "; given up");
            return nullptr;
        }
        job->finished.wait_for(lock, std::chrono::milliseconds(20));
    }
    return job->surface;
}

// The picture at width x height from a smaller raster of it (a raster that busy is made smaller).
SDL_Surface* stretched(SDL_Surface* small, int width, int height)
{
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (big) {
        SDL_SetSurfaceBlendMode(small, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(small, nullptr, big, nullptr) != 0) {
            SDL_FreeSurface(big);
            big = nullptr;
        }
    }
    SDL_FreeSurface(small);
    return big;
}
} // namespace

unsigned svgRasterisations() { return g_rasterisations; }

double lastSvgRasterCpuSeconds() { return g_lastCpuSeconds; }

std::uint64_t largestSvgRasterPixels() { return g_largestPixels; }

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
    if (core::stopRequested())
        return nullptr;
    const SvgWork work = measureSvgWork(svg);
    if (work.elements > kMaxSvgElements || work.points > kMaxSvgPoints) {
        core::log("an SVG of ", work.elements, " elements and ", work.points, " points is over the ", kMaxSvgElements,
                  " elements and ", kMaxSvgPoints, " points a picture may have; refused");
        return nullptr;
    }
    // The raster is `boxed` when only its bounds are known: the rasteriser fits the picture inside them in
    // its own shape. Either way no side is past kMaxRasterSide, whatever the SVG says of its size.
    bool boxed = false;
    if (width <= 0 && height <= 0 && !svgPixelSize(svg, width, height)) {
        boxed = true; // no size to read: no larger than a screen
        width = height = kUnsizedSvgSide;
    } else if (width <= 0 || height <= 0) {
        boxed = true; // one side asked: the other as the picture's shape makes it, within the cap
        width = width > 0 ? width : kMaxRasterSide;
        height = height > 0 ? height : kMaxRasterSide;
    }
    const int askedWidth = width, askedHeight = height;
    fitRaster(width, height);
    if (width != askedWidth || height != askedHeight)
        core::log("an SVG raster of ", askedWidth, "x", askedHeight, " is over the ", kMaxRasterSide,
                  " pixels a side a raster may have; drawn at ", width, "x", height);
    // Busy pictures are drawn from fewer rows, so that one rasterisation stays within its work budget.
    const int budgetRows = svgRowsWithinBudget(work);
    if (budgetRows < kMinBudgetRows) {
        core::log("an SVG whose shapes cross up to ", std::lround(std::sqrt(work.crowding)),
                  " edges a row is too busy to rasterise; refused");
        return nullptr;
    }
    int rasterWidth = width, rasterHeight = height;
    if (height > budgetRows) {
        rasterHeight = budgetRows;
        rasterWidth = std::max(1, static_cast<int>(static_cast<double>(width) * budgetRows / height));
        core::log("an SVG whose shapes cross up to ", std::lround(std::sqrt(work.crowding)),
                  " edges a row is drawn at ", width, "x", height, " from a ", rasterWidth, "x", rasterHeight,
                  " raster: more would keep the rasteriser busy too long");
    }
    // SDL_image's sized loader scales the SVG's viewport to fit the pixels asked for.
    SDL_Surface* surface = rasteriseWithin(svg, rasterWidth, rasterHeight, g_timeLimit);
    if (surface && rasterHeight != height) {
        const double up = static_cast<double>(height) / rasterHeight;
        surface = boxed ? stretched(surface, std::clamp(static_cast<int>(std::lround(surface->w * up)), 1, width),
                                    std::clamp(static_cast<int>(std::lround(surface->h * up)), 1, height))
                        : stretched(surface, width, height);
    }
    if (surface && (surface->w > kMaxRasterSide || surface->h > kMaxRasterSide)) {
        SDL_FreeSurface(surface); // rounded a pixel past the cap
        return nullptr;
    }
    TextureRef texture = detail::textureFromSurface(surface);
    if (surface)
        SDL_FreeSurface(surface);
    if (texture && !boxed && (texture->width() != width || texture->height() != height)) {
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
