/*
 * Keeps rasterised pictures on disk between runs, one zstd-compressed file per content key and
 * pixel size. A store compresses the pixels, writes header and payload to a temporary file and
 * renames it into place; a load builds the same file name, checks the header and the payload's
 * hash, and unpacks into a new Texture. Failed reads and writes are not reported as errors: a load
 * returns null and a store just keeps nothing. Both copy the shared folder name under the mutex,
 * so no file work happens while it is held, and an empty name turns the cache off.
 */
#include "platform/render/raster_cache.h"

#include <zstd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"

namespace render {
namespace {
// A load compares all eight bytes, so a file with another mark is a miss and its contents are not
// misread.
constexpr char kMagic[8] = {'T', 'Y', 'R', 'A', 'S', 'T', '0', '2'}; // 01 held PNG
constexpr std::size_t kMaxPayload = 64u << 20;                       // a 4096 x 4096 raster compresses to far less

// Written and read as raw bytes, so the field order is the file format: 8 + 16 + 8 + 8 + 8 = 48
// bytes, with no padding between fields.
struct Header {
    char magic[8];
    std::uint64_t keyA, keyB;
    std::uint32_t width, height;
    std::uint64_t payloadBytes;
    std::uint64_t payloadHash;
};

// 64-bit FNV-1a; the multiplication wraps on overflow, and empty input returns the seed.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t seed)
{
    std::uint64_t h = seed;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

std::mutex g_folderMutex;
std::string g_folder;
std::atomic<bool> g_warned{false};

// The size is part of the name, so one picture can be kept at several sizes: 32 hex digits of key,
// then for example "_40x20.ras".
std::filesystem::path fileFor(const std::string& folder, const RasterKey& key, int width, int height)
{
    char name[80];
    std::snprintf(name, sizeof name, "%016llx%016llx_%dx%d.ras", static_cast<unsigned long long>(key.a),
                  static_cast<unsigned long long>(key.b), width, height);
    return std::filesystem::path(folder) / name;
}

// Flat-colour art packs well even at zstd's fastest level, and it reads back several times faster than
// PNG (no row filters, no colour conversion): reading is what a warm start waits for.
constexpr int kLevel = 1;

bool encode(const Texture& raster, std::vector<std::uint8_t>& out)
{
    const auto pixels = raster.rgba();
    // Room for the worst case first, cut down to the real size after compressing.
    out.resize(ZSTD_compressBound(pixels.size()));
    const std::size_t size = ZSTD_compress(out.data(), out.size(), pixels.data(), pixels.size(), kLevel);
    if (ZSTD_isError(size))
        return false;
    out.resize(size);
    return !out.empty();
}

void warnUnwritable(const std::string& folder)
{
    // The exchange lets just one caller log, even when several threads fail at once.
    if (!g_warned.exchange(true))
        core::log("raster cache: cannot write in ", folder, "; going on without keeping rasters");
}
} // namespace

RasterKey RasterKey::of(std::string_view svg)
{
    // The key depends on the text alone: an edited SVG gets another file name, and its old raster
    // is no longer found.
    return {fnv1a(svg.data(), svg.size(), 0xcbf29ce484222325ull), fnv1a(svg.data(), svg.size(), 0x84222325cbf29ce4ull)};
}

std::string defaultRasterCacheFolder()
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/')
        base = xdg; // the XDG rules say a relative value is to be ignored
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = std::filesystem::path(home) / ".cache";
    else
        return {};
    return (base / "truckyard" / "rasters").string();
}

void setRasterCacheFolder(std::string folder)
{
    std::lock_guard lock(g_folderMutex);
    g_folder = std::move(folder);
    // A newly set folder may warn once again.
    g_warned = false;
}

const std::string& rasterCacheFolder()
{
    std::lock_guard lock(g_folderMutex);
    return g_folder;
}

TextureRef loadCachedRaster(const RasterKey& key, int width, int height)
{
    std::string folder;
    {
        std::lock_guard lock(g_folderMutex);
        folder = g_folder;
    }
    if (folder.empty() || width <= 0 || height <= 0)
        return nullptr;
    std::ifstream in(fileFor(folder, key, width, height), std::ios::binary);
    if (!in)
        return nullptr;
    Header h{};
    // The payload size is checked before it is used to allocate, so a damaged header cannot ask
    // for more than kMaxPayload.
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
        h.keyA != key.a || h.keyB != key.b || h.width != static_cast<std::uint32_t>(width) ||
        h.height != static_cast<std::uint32_t>(height) || h.payloadBytes == 0 || h.payloadBytes > kMaxPayload)
        return nullptr;
    std::vector<std::uint8_t> payload(h.payloadBytes);
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size())) ||
        fnv1a(payload.data(), payload.size(), 0xcbf29ce484222325ull) != h.payloadHash)
        return nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The result must fill the buffer exactly, 3200 bytes for 40 x 20; a larger picture makes zstd
    // return an error, a smaller one fails the comparison.
    const std::size_t made = ZSTD_decompress(pixels.data(), pixels.size(), payload.data(), payload.size());
    if (ZSTD_isError(made) || made != pixels.size())
        return nullptr;
    return std::make_shared<const Texture>(width, height, std::move(pixels));
}

bool cachedRasterExists(const RasterKey& key, int width, int height)
{
    std::string folder;
    {
        std::lock_guard lock(g_folderMutex);
        folder = g_folder;
    }
    std::error_code ec;
    // Looks only for the file and does not open it, so a damaged one still counts here; a file
    // system error reads as false.
    return !folder.empty() && std::filesystem::is_regular_file(fileFor(folder, key, width, height), ec);
}

void storeCachedRaster(const RasterKey& key, const Texture& raster)
{
    std::string folder;
    {
        std::lock_guard lock(g_folderMutex);
        folder = g_folder;
    }
    if (folder.empty() || raster.rgba().empty())
        return;
    std::vector<std::uint8_t> payload;
    if (!encode(raster, payload))
        return;
    std::error_code ec;
    // The error is not checked here: if the folder cannot be made, the write below fails and
    // warns.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = fileFor(folder, key, raster.width(), raster.height());
    std::filesystem::path temporary = file;
    // Unique per process and thread: several games may share the folder.
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, ".%ld.%zu.tmp", static_cast<long>(::getpid()),
                  std::hash<std::thread::id>{}(std::this_thread::get_id()));
    temporary += suffix;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.keyA = key.a;
    h.keyB = key.b;
    h.width = static_cast<std::uint32_t>(raster.width());
    h.height = static_cast<std::uint32_t>(raster.height());
    h.payloadBytes = payload.size();
    h.payloadHash = fnv1a(payload.data(), payload.size(), 0xcbf29ce484222325ull);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        // Flushing brings out errors still hidden in the buffer, and a failed open ends up here
        // too.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            warnUnwritable(folder);
            return;
        }
    }
    // The stream is closed by now. Renaming within one folder replaces the file in one step, so a
    // reader does not meet a half-written raster.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        warnUnwritable(folder);
    }
}

} // namespace render
