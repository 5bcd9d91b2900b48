// Opening the preferences store on a file of arbitrary bytes: never crashes, and afterwards the store
// always works: a damaged file is moved aside and a fresh one used, one that can be read but not written
// is carried beside, and what was set reads back, also after the store is opened again.
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const fs::path& workDir()
{
    static const fs::path dir = [] {
        // In memory when there is a tmpfs: each input syncs the files it writes.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto d = base / ("fuzz_prefs_" + std::to_string(getpid()));
        fs::create_directories(d / "data");
        // A store carried out of an unwritable input may go to the default place: keep that here too.
        setenv("XDG_DATA_HOME", (d / "data").c_str(), 1);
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
    bool persistent = false;
    {
        prefs::Store store(file);
        persistent = store.persistent();
        (void)store.getInt("TotalCoins");
        (void)store.getString("LoadedImage");
        (void)store.hasKey("First");
        if (!store.setInt("TotalCoins", 7) || store.getInt("TotalCoins") != 7)
            std::abort();
        if (!store.setString("s", "v") || store.getString("s") != "v")
            std::abort();
        if (!store.setFloat("f", 0.25f) || store.getFloat("f") != 0.25f)
            std::abort();
        prefs::Batch batch;
        batch.setInt("Grade", 2).deleteKey("s");
        if (!store.commit(batch) || store.getInt("Grade") != 2 || store.hasKey("s"))
            std::abort();
    }
    {
        // The next start finds what this one set, wherever it had to go.
        prefs::Store again(file);
        if (persistent && (again.getInt("TotalCoins") != 7 || again.getFloat("f") != 0.25f ||
                           again.getInt("Grade") != 2 || again.hasKey("s")))
            std::abort();
        if (!again.deleteAll() || again.hasKey("TotalCoins"))
            std::abort();
    }
    for (const auto& entry : fs::directory_iterator(workDir()))
        if (entry.path().filename() != "data")
            fs::remove_all(entry.path());
    fs::remove_all(workDir() / "data" / "truckyard");
    return 0;
}
