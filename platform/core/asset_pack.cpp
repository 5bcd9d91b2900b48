/*
 * Reads asset files either loose from disk or out of a pack beside their folder, and writes such
 * packs. A read tries the plain file first, then finds the name in the pack's index, decompresses
 * the block that holds it and checks the entry's hash before copying it out. Indexes are parsed
 * once and shared through a global map, and each one carries a small cache of decompressed blocks;
 * separate mutexes guard the two. The writer and the index reader must agree on field order, field
 * widths and limits, because the format has no field tags.
 */
#include "platform/core/asset_pack.h"

#include <zdict.h>
#include <zstd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/core/log.h"

namespace core {
namespace {
namespace fs = std::filesystem;

// Layout: magic, dictionary length (u32, 0 for none) and the zstd dictionary the blocks share; block
// count, then per block: offset (u64, from the file's start), packed bytes (u32), plain bytes (u32); entry
// count, then per entry: name length (u16), name, block (u32), start in the block's plain bytes (u32),
// plain bytes (u32), FNV-1a of the plain bytes (u64); then the blocks, one zstd frame each. A block holds
// several neighbouring entries: files of one kind repeat each other's text far beyond what a dictionary
// holds (the levels share most of their objects), so compressing them together halves the packs.
constexpr char kMagic[8] = {'T', 'Y', 'P', 'A', 'C', 'K', '0', '2'};
// Bounds both the block count and the entry count, so a damaged index cannot make the reader loop
// or allocate without end.
constexpr std::uint32_t kMaxEntries = 100000;
constexpr std::uint32_t kMaxEntryBytes = 64u << 20; // far above any scene or SVG
constexpr std::uint32_t kMaxBlockBytes = 64u << 20;
constexpr int kLevel = 19; // packed once at build time; reading is as fast either way
// Small files of one kind share most of their text (SVG boilerplate, component names): a dictionary
// trained on them halves the sprites' pack.
constexpr std::size_t kMaxDictionary = 112640;
// With fewer non-empty entries than this, no dictionary is trained.
constexpr std::size_t kMinSamples = 16;

struct Block {
    std::uint64_t offset = 0;
    std::uint32_t packed = 0, plain = 0;
};

// The entry's bytes are [start, start + plain) of its block once decompressed; hash covers just
// those bytes.
struct Entry {
    std::uint32_t block = 0, start = 0, plain = 0;
    std::uint64_t hash = 0;
};

// The blocks read last, kept: a scene's sprites are read one after the other from a few neighbouring
// blocks, and every scene file in turn at start. Most recent first, within both limits.
constexpr std::size_t kKeptBlocks = 4;
// The limit is on plain bytes. A single block larger than this is returned to its reader but not
// kept.
constexpr std::size_t kKeptBytes = 512u << 10;
// It has its own mutex, so decompressed blocks of one pack can be looked up without holding up the
// global map or other packs.
struct KeptBlocks {
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const std::string>>> blocks;
};

// Shared as const between threads once it is in g_packs; only what kept points to changes after
// that. The pointer also lets a Pack be moved, which a mutex member would prevent.
struct Pack {
    std::vector<Block> blocks;
    std::map<std::string, Entry, std::less<>> entries;
    std::shared_ptr<ZSTD_DDict> dictionary; // null when the pack has none
    std::unique_ptr<KeptBlocks> kept = std::make_unique<KeptBlocks>();
};

// The writer stores this hash and readers compare it, so any change here makes the entries of
// existing packs read as damaged.
std::uint64_t fnv1a(const void* data, std::size_t size)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

// Copies the value's raw bytes, so numbers are in the machine's own byte order and the width of T
// is the width in the file.
template <typename T>
bool get(std::istream& in, T& value)
{
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}
// The argument's type decides how many bytes are written. The casts at the calls are therefore
// part of the format: an uncast size_t could write 8 bytes where the reader takes 4.
template <typename T>
void put(std::ostream& out, T value)
{
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// Once ok turns false, each later step is skipped and the result is an empty pack. A pack that
// does not exist also gives an empty one, but without a log line, since a folder need not have a
// pack.
Pack readIndex(const std::string& packPath)
{
    Pack pack;
    std::error_code ec;
    if (!fs::is_regular_file(packPath, ec))
        return pack;
    const std::uint64_t fileBytes = fs::file_size(packPath, ec);
    std::ifstream in(packPath, std::ios::binary);
    char magic[8] = {};
    std::uint32_t count = 0, dictionaryBytes = 0;
    bool ok = in.read(magic, sizeof magic) && std::memcmp(magic, kMagic, sizeof kMagic) == 0 &&
              get(in, dictionaryBytes) && dictionaryBytes <= kMaxDictionary;
    if (ok && dictionaryBytes > 0) {
        std::string dictionary(dictionaryBytes, '\0');
        ok = static_cast<bool>(in.read(dictionary.data(), dictionaryBytes));
        // ZSTD_createDDict makes its own copy, so the local string may go out of scope.
        if (ok)
            pack.dictionary.reset(ZSTD_createDDict(dictionary.data(), dictionary.size()), ZSTD_freeDDict);
        ok = ok && pack.dictionary != nullptr;
    }
    std::uint32_t blockCount = 0;
    ok = ok && get(in, blockCount) && blockCount <= kMaxEntries;
    for (std::uint32_t i = 0; ok && i < blockCount; ++i) {
        Block b;
        // Subtracting instead of adding offset and packed avoids overflow. In a file of 1000
        // bytes, a block at offset 900 may have at most 100 packed bytes.
        ok = get(in, b.offset) && get(in, b.packed) && get(in, b.plain) && b.plain <= kMaxBlockBytes &&
             b.offset <= fileBytes && b.packed <= fileBytes - b.offset;
        if (ok)
            pack.blocks.push_back(b);
    }
    ok = ok && get(in, count) && count <= kMaxEntries;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        std::uint16_t length = 0;
        Entry e;
        std::string name;
        ok = get(in, length) && length > 0;
        if (ok) {
            name.resize(length);
            // The block number has to be checked before it indexes pack.blocks. The start and size
            // checks let later reads use the entry's range without testing it again. A name with a
            // slash is refused because lookups pass only the last part of a path.
            ok = static_cast<bool>(in.read(name.data(), length)) && get(in, e.block) && get(in, e.start) &&
                 get(in, e.plain) && get(in, e.hash) && e.plain <= kMaxEntryBytes && e.block < blockCount &&
                 e.start <= pack.blocks[e.block].plain && e.plain <= pack.blocks[e.block].plain - e.start &&
                 name.find('/') == std::string::npos;
        }
        // If a name occurs twice, emplace keeps the first entry.
        if (ok)
            pack.entries.emplace(std::move(name), e);
    }
    if (!ok) {
        core::log("asset pack ", packPath, " is damaged or not a pack; its files read as missing");
        // A fresh Pack, so that entries read before the damage was found are not served.
        return Pack{};
    }
    return pack;
}

std::mutex g_mutex;
std::map<std::string, std::shared_ptr<const Pack>> g_packs; // by pack path

// The index is parsed under the lock, so threads asking for the same pack do not parse it twice.
// An empty result is remembered too: a pack that appears later is not seen until forgetAssetPacks
// runs. The returned pointer keeps the pack alive even if the map is cleared meanwhile.
std::shared_ptr<const Pack> packFor(const std::string& packPath)
{
    std::lock_guard lock(g_mutex);
    auto it = g_packs.find(packPath);
    if (it == g_packs.end())
        it = g_packs.emplace(packPath, std::make_shared<const Pack>(readIndex(packPath))).first;
    return it->second;
}

// FOLDER/NAME -> (FOLDER.pack, NAME)
std::pair<std::string, std::string> splitPath(const std::string& path)
{
    // "assets/audio/coin.opus" becomes "assets/audio.pack" and "coin.opus". A path without a
    // folder or a file name gives two empty strings, which callers detect by the empty name.
    const fs::path p(path);
    fs::path folder = p.parent_path();
    if (folder.empty() || !p.has_filename())
        return {};
    return {folder.string() + ".pack", p.filename().string()};
}

bool readPlainFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    // For an empty file this sets the fail bit on text, not on in; out becomes empty and the read
    // still succeeds.
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The plain bytes of block `index`, or null (logged) when it cannot be read or is damaged.
std::shared_ptr<const std::string> blockOf(const Pack& pack, const std::string& packPath, std::uint32_t index)
{
    {
        // The lock covers only the lookup, so reading and decompressing below do not block other
        // threads.
        std::lock_guard lock(pack.kept->mutex);
        auto& kept = pack.kept->blocks;
        const auto it = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == index; });
        if (it != kept.end()) {
            // Moves the hit to the front and keeps the order of the rest: with A, B, C kept, a hit
            // on C gives C, A, B.
            std::rotate(kept.begin(), it, it + 1);
            return kept.front().second;
        }
    }
    const Block& b = pack.blocks[index];
    std::ifstream in(packPath, std::ios::binary);
    std::string packed(b.packed, '\0');
    if (!in.seekg(static_cast<std::streamoff>(b.offset)) || !in.read(packed.data(), b.packed))
        return nullptr;
    auto plain = std::make_shared<std::string>(b.plain, '\0');
    // A context must not be used by two threads at once; one per thread needs no lock and is
    // reused between blocks.
    thread_local std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!context)
        return nullptr;
    const std::size_t made =
        pack.dictionary
            ? ZSTD_decompress_usingDDict(context.get(), plain->data(), plain->size(), packed.data(), packed.size(),
                                         pack.dictionary.get())
            : ZSTD_decompressDCtx(context.get(), plain->data(), plain->size(), packed.data(), packed.size());
    // The size must match exactly, because entry ranges were checked against the size in the
    // index.
    if (ZSTD_isError(made) || made != b.plain) {
        core::log("asset pack ", packPath, ": block ", index, " is damaged; its files read as missing");
        return nullptr;
    }
    std::lock_guard lock(pack.kept->mutex);
    auto& kept = pack.kept->blocks;
    // Another thread may have added the same block while this one was decompressing it.
    if (std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == index; }))
        kept.emplace(kept.begin(), index, plain);
    std::size_t bytes = 0, count = 0;
    // Keeps the longest run from the front that fits both limits. Blocks of 300, 150 and 100 KiB
    // keep the first two, since the third would make 550. A newest block over the limit on its own
    // empties the list; plain still holds it for the caller.
    while (count < kept.size() && count < kKeptBlocks && bytes + kept[count].second->size() <= kKeptBytes)
        bytes += kept[count++].second->size();
    kept.resize(count);
    return plain;
}
} // namespace

bool readAssetFile(const std::string& path, std::string& out)
{
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        return readPlainFile(path, out);
    const auto [packPath, name] = splitPath(path);
    if (name.empty())
        return false;
    // Holding this pointer keeps the iterator and e valid until the copy is made.
    const auto pack = packFor(packPath);
    const auto it = pack->entries.find(name);
    if (it == pack->entries.end())
        return false;
    const Entry& e = it->second;
    const auto block = blockOf(*pack, packPath, e.block);
    if (!block)
        return false;
    if (fnv1a(block->data() + e.start, e.plain) != e.hash) {
        core::log("asset pack ", packPath, ": entry ", name, " is damaged; it reads as missing");
        return false;
    }
    // Up to here out is untouched, so a failed pack read leaves the caller's string as it was.
    out.assign(*block, e.start, e.plain);
    return true;
}

// Consults only the index for packed files, so a name can exist here and still fail to read if its
// block is damaged.
bool assetFileExists(const std::string& path)
{
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        return true;
    const auto [packPath, name] = splitPath(path);
    return !name.empty() && packFor(packPath)->entries.contains(name);
}

std::vector<std::string> listAssetFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty loop, and a folder present
    // only as a pack is still listed.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            names.push_back(entry.path().filename().string());
    std::string trimmed = folder;
    // "levels/" has to become "levels.pack", not "levels/.pack".
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    for (const auto& [name, entry] : packFor(trimmed + ".pack")->entries)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    // unique drops only adjacent repeats, hence the sort first. A file that is both loose and
    // packed is listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Checks, trains, groups and compresses everything in memory before opening the file, so a failure
// in those steps leaves an existing pack untouched.
bool writeAssetPack(const std::string& packPath, const std::vector<std::pair<std::string, std::string>>& entries,
                    std::size_t blockBytes)
{
    if (entries.size() > kMaxEntries)
        return false;
    std::string samples;
    std::vector<std::size_t> sampleSizes;
    for (const auto& [name, content] : entries) {
        if (name.empty() || name.size() > 0xffff || name.find('/') != std::string::npos ||
            content.size() > kMaxEntryBytes)
            return false;
        if (!content.empty()) {
            // The trainer takes all samples end to end, with their sizes in a parallel list.
            samples += content;
            sampleSizes.push_back(content.size());
        }
    }
    std::string dictionary;
    if (sampleSizes.size() >= kMinSamples) {
        // A tenth of the sample bytes, up to the limit: 400000 bytes of samples allow a dictionary
        // of 40000.
        dictionary.resize(std::min(kMaxDictionary, samples.size() / 10));
        const std::size_t size = ZDICT_trainFromBuffer(dictionary.data(), dictionary.size(), samples.data(),
                                                       sampleSizes.data(), static_cast<unsigned>(sampleSizes.size()));
        dictionary.resize(ZDICT_isError(size) ? 0 : size); // too little to learn from: no dictionary
    }
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
    std::unique_ptr<ZSTD_CDict, decltype(&ZSTD_freeCDict)> cdict(
        dictionary.empty() ? nullptr : ZSTD_createCDict(dictionary.data(), dictionary.size(), kLevel), ZSTD_freeCDict);
    if (!context || (!dictionary.empty() && !cdict))
        return false;

    // Neighbouring entries share a block until it would pass blockBytes (an entry larger than that has one
    // of its own).
    std::vector<std::string> plainBlocks;
    std::vector<Entry> placed;
    for (const auto& [name, content] : entries) {
        // With blockBytes 100, entries of 60, 30 and 50 bytes go to block 0 at 0, block 0 at 60
        // and block 1 at 0, since 90 + 50 passes 100. The test for an empty last block keeps an
        // oversized entry from leaving an empty block behind it.
        if (plainBlocks.empty() ||
            (!plainBlocks.back().empty() && plainBlocks.back().size() + content.size() > blockBytes))
            plainBlocks.emplace_back();
        if (plainBlocks.back().size() + content.size() > kMaxBlockBytes)
            return false;
        Entry e;
        e.block = static_cast<std::uint32_t>(plainBlocks.size() - 1);
        // Has to be taken before the content is appended below, while the block's size is still
        // the entry's start.
        e.start = static_cast<std::uint32_t>(plainBlocks.back().size());
        e.plain = static_cast<std::uint32_t>(content.size());
        e.hash = fnv1a(content.data(), content.size());
        placed.push_back(e);
        plainBlocks.back() += content;
    }
    std::vector<std::string> frames;
    for (const std::string& plain : plainBlocks) {
        std::string frame(ZSTD_compressBound(plain.size()), '\0');
        const std::size_t size =
            cdict ? ZSTD_compress_usingCDict(context.get(), frame.data(), frame.size(), plain.data(), plain.size(),
                                             cdict.get())
                  : ZSTD_compressCCtx(context.get(), frame.data(), frame.size(), plain.data(), plain.size(), kLevel);
        if (ZSTD_isError(size))
            return false;
        frame.resize(size);
        frames.push_back(std::move(frame));
    }
    // Must equal the bytes written ahead of the first frame, since block offsets count from the
    // file's start. Without a dictionary, one block and one entry named "a.svg" give 8 + 4 + 4 +
    // 16 + 4 = 36, plus 2 + 5 + 12 + 8 = 27, so the first frame is at 63. A new index field has to
    // be added here too.
    std::uint64_t indexBytes = sizeof kMagic + sizeof(std::uint32_t) + dictionary.size() + sizeof(std::uint32_t) +
                               frames.size() * (sizeof(std::uint64_t) + 2 * sizeof(std::uint32_t)) +
                               sizeof(std::uint32_t);
    for (const auto& [name, content] : entries)
        indexBytes += sizeof(std::uint16_t) + name.size() + 3 * sizeof(std::uint32_t) + sizeof(std::uint64_t);

    std::ofstream out(packPath, std::ios::binary | std::ios::trunc);
    out.write(kMagic, sizeof kMagic);
    put(out, static_cast<std::uint32_t>(dictionary.size()));
    out.write(dictionary.data(), static_cast<std::streamsize>(dictionary.size()));
    put(out, static_cast<std::uint32_t>(frames.size()));
    std::uint64_t offset = indexBytes;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        put(out, offset);
        put(out, static_cast<std::uint32_t>(frames[i].size()));
        put(out, static_cast<std::uint32_t>(plainBlocks[i].size()));
        // Frames are written below in this same order with no gaps, so each offset is the previous
        // one plus that frame's size.
        offset += frames[i].size();
    }
    put(out, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].first;
        put(out, static_cast<std::uint16_t>(name.size()));
        out.write(name.data(), static_cast<std::streamsize>(name.size()));
        put(out, placed[i].block);
        put(out, placed[i].start);
        put(out, placed[i].plain);
        put(out, placed[i].hash);
    }
    for (const std::string& frame : frames)
        out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
    // Pushes buffered bytes out first, so a late write error shows in the stream state tested
    // next.
    out.flush();
    // Drops remembered indexes, so the next read parses the new file instead of using old offsets.
    if (out)
        forgetAssetPacks();
    return static_cast<bool>(out);
}

// Readers already holding a pack keep their copy alive; later lookups parse the file again.
void forgetAssetPacks()
{
    std::lock_guard lock(g_mutex);
    g_packs.clear();
}

} // namespace core
