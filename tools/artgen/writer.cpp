/*
 * Syncs a folder with the kit in two passes over it. The first writes each sprite whose text
 * differs from the file on disk and gathers every expected file name; the second uses that set to
 * find leftovers, so it has to run last.
 */
#include "tools/artgen/writer.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {
std::string readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
} // namespace

WriteResult writeSprites(const ArtKit& kit, const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    WriteResult result;
    std::set<std::string> names;
    for (const Sprite& s : kit.sprites) {
        const fs::path file = dir / (s.name() + ".svg");
        // Recorded before the comparison below, so a file skipped as unchanged still counts as
        // expected in the second pass.
        names.insert(file.filename().string());
        const std::string text = s.svg();
        if (fs::exists(file) && readAll(file) == text) {
            ++result.unchanged;
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // Throwing here skips the second pass, so a failed write removes no stale files.
        if (!out)
            throw std::runtime_error("artgen: cannot write " + file.string());
        ++result.written;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path p = entry.path();
        if (p.extension() != ".svg" || names.count(p.filename().string()))
            continue;
        if (readAll(p).find(kGeneratedMark) == std::string::npos) {
            result.foreign.push_back(p.filename().string());
            continue;
        }
        fs::remove(p);
        ++result.removed;
    }
    return result;
}

} // namespace artgen
