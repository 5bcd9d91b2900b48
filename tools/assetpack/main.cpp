// assetpack: packs every file of one flat asset folder into FOLDER.pack for the install (the game reads
// a file from the pack when the folder itself is not there). Files are compressed together in blocks of
// up to BLOCK_KIB (default 0: each file on its own).
//   assetpack OUT.pack FOLDER [BLOCK_KIB]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/asset_pack.h"

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long blockKiB = argc == 4 ? std::strtoul(argv[3], &end, 10) : 0;
    if ((argc != 3 && argc != 4) || (argc == 4 && (end == argv[3] || *end != '\0' || blockKiB > 65536))) {
        std::fprintf(stderr, "usage: assetpack OUT.pack FOLDER [BLOCK_KIB]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> entries;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(argv[2], ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        std::string content;
        if (!core::readAssetFile(entry.path().string(), content)) {
            std::fprintf(stderr, "assetpack: cannot read %s\n", entry.path().c_str());
            return 1;
        }
        entries.emplace_back(entry.path().filename().string(), std::move(content));
    }
    if (ec) {
        std::fprintf(stderr, "assetpack: cannot list %s: %s\n", argv[2], ec.message().c_str());
        return 1;
    }
    std::sort(entries.begin(), entries.end()); // the same pack from the same files, whatever the listing order
    if (!core::writeAssetPack(argv[1], entries, blockKiB * 1024)) {
        std::fprintf(stderr, "assetpack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
