/*
 * Writes small packs into a scratch folder, reads them back through the public calls, then damages
 * chosen bytes and checks what is lost. The fixture puts a three-entry pack beside an empty scenes
 * folder before each test, and some tests add packs of their own. Packs already read are
 * remembered between calls, so a changed pack file must be followed by forgetAssetPacks() before
 * the next read. The tests that patch the index depend on its exact byte layout.
 */
#include "platform/core/asset_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

class AssetPackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folders;
        // remove_all then clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("ty_asset_pack_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        // Pseudo-random bytes do not compress, so the middle of the pack is this entry's data.
        unsigned seed = 12345;
        for (int i = 0; i < 200000; ++i) {
            // Unsigned arithmetic wraps at 32 bits, and the top byte is taken because the low bits
            // of such a generator repeat after short cycles.
            seed = seed * 1103515245u + 12345u;
            big_.push_back(static_cast<char>(seed >> 24));
        }
        ASSERT_TRUE(core::writeAssetPack(pack(), {{"A.json", "{\"a\": 1}"}, {"Big.json", big_}, {"Empty.json", ""}}));
    }
    void TearDown() override
    {
        fs::remove_all(root_);
        // The next test in this process writes its pack at the same path, so the remembered one
        // must go.
        core::forgetAssetPacks();
    }
    std::string folder() const { return (root_ / "scenes").string(); }
    std::string pack() const { return (root_ / "scenes.pack").string(); }
    void overwrite(std::size_t at, const std::string& bytes)
    {
        // Opening for both reading and writing keeps the rest of the file; out alone would
        // truncate it.
        std::fstream f(pack(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        f.close();
        core::forgetAssetPacks();
    }
    fs::path root_;
    std::string big_;
};

TEST_F(AssetPackTest, EntriesReadBackFromThePackBesideTheFolder)
{
    std::string text;
    ASSERT_TRUE(core::readAssetFile(folder() + "/A.json", text));
    EXPECT_EQ(text, "{\"a\": 1}");
    ASSERT_TRUE(core::readAssetFile(folder() + "/Big.json", text));
    EXPECT_EQ(text, big_);
    ASSERT_TRUE(core::readAssetFile(folder() + "/Empty.json", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(core::assetFileExists(folder() + "/Big.json"));
    EXPECT_FALSE(core::assetFileExists(folder() + "/B.json"));
    EXPECT_FALSE(core::readAssetFile(folder() + "/B.json", text));
    // The pack is found through the folder's own path, even when the folder itself is not there.
    fs::remove_all(root_ / "scenes");
    EXPECT_TRUE(core::assetFileExists(folder() + "/A.json"));
    EXPECT_EQ(core::listAssetFolder(folder()), (std::vector<std::string>{"A.json", "Big.json", "Empty.json"}));
}

TEST_F(AssetPackTest, AFileInTheFolderStandsBeforeThePackEntry)
{
    std::ofstream(root_ / "scenes" / "A.json") << "changed";
    std::ofstream(root_ / "scenes" / "C.json") << "new";
    std::string text;
    ASSERT_TRUE(core::readAssetFile(folder() + "/A.json", text));
    EXPECT_EQ(text, "changed");
    // With a trailing slash the same pack is found, and A.json, present in both places, is listed
    // once.
    EXPECT_EQ(core::listAssetFolder(folder() + "/"),
              (std::vector<std::string>{"A.json", "Big.json", "C.json", "Empty.json"}));
}

TEST_F(AssetPackTest, DamagedOrForeignPacksReadAsMissing)
{
    const auto size = fs::file_size(pack());
    std::string text;
    // Changed bytes inside one entry's data: that entry is missing, the others still read.
    overwrite(size / 2, "\x55\x66\x77");
    EXPECT_FALSE(core::readAssetFile(folder() + "/Big.json", text));
    EXPECT_TRUE(core::readAssetFile(folder() + "/A.json", text));
    EXPECT_TRUE(core::readAssetFile(folder() + "/Empty.json", text));

    // The header takes 16 bytes and the first block record runs from 16 to 32, so a length of 30
    // ends inside it.
    fs::resize_file(pack(), 30); // cut inside the index
    core::forgetAssetPacks();
    EXPECT_FALSE(core::assetFileExists(folder() + "/A.json"));
    EXPECT_TRUE(core::listAssetFolder(folder()).empty());

    std::ofstream(pack(), std::ios::trunc) << "PK\x03\x04 not a pack at all";
    core::forgetAssetPacks();
    EXPECT_FALSE(core::readAssetFile(folder() + "/A.json", text));
}

TEST_F(AssetPackTest, AnIndexPointingPastTheEndIsRefused)
{
    // The first block's offset (after magic, the empty dictionary and the block count) made huge.
    overwrite(8 + 4 + 4, std::string("\xff\xff\xff\xff\xff\xff\xff\x7f", 8));
    std::string text;
    EXPECT_FALSE(core::readAssetFile(folder() + "/A.json", text));
    // Only A.json's block record was changed, yet Big.json is gone too: a bad index condemns the
    // whole pack, while bad data costs one block.
    EXPECT_FALSE(core::assetFileExists(folder() + "/Big.json"));
}

TEST_F(AssetPackTest, AnEntryReachingPastItsBlockIsRefused)
{
    // Three blocks of 16 bytes of index each; then the count, A.json's name, its block (0) and its start.
    const std::size_t firstEntry = 8 + 4 + 4 + 3 * 16 + 4 + 2 + 6;
    // The explicit length of 4 is needed because a plain literal would end at its first zero byte.
    // From start 7, 8 bytes would reach 15 in a block of 8.
    overwrite(firstEntry + 4, std::string("\x07\x00\x00\x00", 4)); // start 7 of a block of 8 bytes, 8 long
    EXPECT_FALSE(core::assetFileExists(folder() + "/A.json"));
    // The start is put back first so that the block number is the only wrong field left; blocks
    // count from 0, so 3 is one past the last.
    overwrite(firstEntry + 4, std::string("\x00\x00\x00\x00", 4));
    overwrite(firstEntry, std::string("\x03\x00\x00\x00", 4)); // block 3 of three
    EXPECT_FALSE(core::assetFileExists(folder() + "/A.json"));
}

TEST_F(AssetPackTest, ManySimilarFilesShareADictionaryAndStillReadBack)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::size_t plain = 0;
    for (int i = 0; i < 200; ++i) {
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(64 + i) +
                          "\" height=\"64\"><defs><linearGradient id=\"g0\"><stop offset=\"0\" stop-color=\"#9be32a\"/>"
                          "</linearGradient></defs>";
        for (int j = 0; j <= i % 7; ++j)
            svg += "<circle cx=\"" + std::to_string(i * 3 + j) + "\" cy=\"32\" r=\"" + std::to_string(j + 4) +
                   "\" fill=\"url(#g0)\" stroke=\"#2b2b2b\" stroke-width=\"3\"/>";
        svg += "</svg>\n";
        plain += svg.size();
        files.emplace_back("s" + std::to_string(i) + ".svg", std::move(svg));
    }
    const std::string sprites = (root_ / "sprites.pack").string();
    ASSERT_TRUE(core::writeAssetPack(sprites, files));
    std::ifstream in(sprites, std::ios::binary);
    char header[12] = {};
    in.read(header, sizeof header);
    // The dictionary size is the 4 bytes after the 8-byte magic; memcpy takes them in the
    // machine's own byte order.
    std::uint32_t dictionaryBytes = 0;
    std::memcpy(&dictionaryBytes, header + 8, sizeof dictionaryBytes);
    EXPECT_GT(dictionaryBytes, 0u);
    EXPECT_LT(fs::file_size(sprites), plain / 3);
    for (const auto& [name, content] : files) {
        // No sprites folder was created, so each read must come from sprites.pack.
        std::string text;
        ASSERT_TRUE(core::readAssetFile((root_ / "sprites" / name).string(), text)) << name;
        EXPECT_EQ(text, content) << name;
    }
}

TEST_F(AssetPackTest, FilesPackedTogetherInBlocksReadBackInAnyOrderAndADamagedBlockLosesOnlyItsOwn)
{
    // Similar files, each a little different: together they pack far smaller than one by one.
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 120; ++i) {
        std::string json = "{\"objects\": [";
        for (int j = 0; j < 40; ++j)
            json += "{\"name\": \"coin" + std::to_string(j) + "\", \"x\": " + std::to_string(j * 37 % 101) +
                    ", \"sprite\": \"coin.svg\"},";
        json += "{\"level\": " + std::to_string(i) + "}]}";
        // Four digits in each name, 1000 to 1119, make name order the same as file order, so
        // front() and back() are also the first and last names.
        files.emplace_back("Level" + std::to_string(1000 + i) + ".json", std::move(json));
    }
    const std::string alone = (root_ / "alone.pack").string();
    const std::string blocks = (root_ / "levels.pack").string();
    ASSERT_TRUE(core::writeAssetPack(alone, files));
    // Each file is about 2 KB, so a 16 KB block holds around eight neighbours.
    ASSERT_TRUE(core::writeAssetPack(blocks, files, 16 << 10));
    EXPECT_LT(fs::file_size(blocks) * 2, fs::file_size(alone));

    // Last to first, then hopping between blocks: each read gives its own file.
    std::string text;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        ASSERT_TRUE(core::readAssetFile((root_ / "levels" / it->first).string(), text)) << it->first;
        EXPECT_EQ(text, it->second) << it->first;
    }
    for (std::size_t k = 0; k < files.size(); ++k) {
        // 53 shares no factor with 120, so k * 53 % 120 visits each file once, in the order 0, 53,
        // 106, 39 and so on.
        const auto& [name, content] = files[(k * 53) % files.size()];
        ASSERT_TRUE(core::readAssetFile((root_ / "levels" / name).string(), text)) << name;
        EXPECT_EQ(text, content) << name;
    }

    // Changed bytes near the end: the last block's files read as missing, the first block's still read.
    {
        // The inner scope closes the stream, and so flushes it, before the packs are forgotten.
        std::fstream f(blocks, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(fs::file_size(blocks) - 20));
        f.write("\x55\x66\x77\x88", 4);
    }
    core::forgetAssetPacks();
    EXPECT_FALSE(core::readAssetFile((root_ / "levels" / files.back().first).string(), text));
    ASSERT_TRUE(core::readAssetFile((root_ / "levels" / files.front().first).string(), text));
    EXPECT_EQ(text, files.front().second);
}

TEST_F(AssetPackTest, TheWriterRefusesNamesThatAreNotPlainFileNames)
{
    EXPECT_FALSE(core::writeAssetPack(pack(), {{"../x.json", "x"}}));
    EXPECT_FALSE(core::writeAssetPack(pack(), {{"", "x"}}));
    EXPECT_FALSE(core::writeAssetPack((root_ / "no" / "such" / "folder.pack").string(), {{"a", "x"}}));
}
} // namespace
