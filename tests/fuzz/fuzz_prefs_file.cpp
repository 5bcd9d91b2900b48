// Opening the preferences store on a file of arbitrary bytes: never crashes, and afterwards the store
// always works (a damaged file is moved aside and a fresh one used).
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {
const std::filesystem::path& workDir()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("fuzz_prefs_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        core::setLogSink([](std::string_view) {}); // every damaged input is logged; keep the output readable
        return d;
    }();
    return dir;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = workDir() / "prefs.sqlite";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        prefs::Store store(file);
        (void)store.getInt("TotalCoins");
        (void)store.getString("LoadedImage");
        (void)store.hasKey("First");
        if (!store.setInt("TotalCoins", 7) || store.getInt("TotalCoins") != 7)
            std::abort();
        if (!store.setString("s", "v") || store.getString("s") != "v")
            std::abort();
        if (!store.deleteAll() || store.hasKey("s"))
            std::abort();
    }
    for (const auto& entry : std::filesystem::directory_iterator(workDir()))
        std::filesystem::remove_all(entry.path());
    return 0;
}
