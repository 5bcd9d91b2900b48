#include "platform/prefs/prefs.h"

#include <cstdlib>

namespace prefs {
namespace {
std::unique_ptr<Store>& current()
{
    static std::unique_ptr<Store> instance;
    return instance;
}
} // namespace

std::filesystem::path defaultPath()
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        base = xdg; // the XDG rules say a relative value is to be ignored
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::current_path();
    return base / "truckyard" / "prefs.sqlite";
}

Store& open(const std::filesystem::path& file)
{
    current().reset(); // close first: the same file may be opened again
    current() = std::make_unique<Store>(file);
    return *current();
}

Store& store()
{
    if (!current())
        current() = std::make_unique<Store>(defaultPath());
    return *current();
}

void flushPending()
{
    if (current())
        current()->flushPending();
}

} // namespace prefs
