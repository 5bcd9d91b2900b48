/*
 * Opens a shared library once, on whichever thread gets there first, and looks up symbols in it.
 * symbol() and available() go through open() themselves, so preload() is optional and only moves
 * the work earlier.
 */
#include "platform/core/late_library.h"

#include <dlfcn.h>

#include "platform/core/log.h"

namespace core {

LateLibrary::LateLibrary(std::string soname) : soname_(std::move(soname)) {}

LateLibrary::~LateLibrary()
{
    std::lock_guard lock(preloadMutex_);
    if (preloader_.joinable())
        preloader_.join();
}

void LateLibrary::open()
{
    // A caller arriving while another thread is inside waits here until it finishes, so handle_ is
    // settled once open() returns.
    std::call_once(opened_, [this] {
        // RTLD_LOCAL: its symbols serve only the lookups below, never code linked against another copy.
        handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            log(soname_, " cannot be opened (", why ? why : "unknown error", ")");
        }
        openDone_ = true;
    });
}

void LateLibrary::preload()
{
    std::lock_guard lock(preloadMutex_);
    // The thread stays joinable after it finishes, which is what stops a second start.
    if (!preloader_.joinable())
        preloader_ = std::thread([this] { open(); });
}

void* LateLibrary::symbol(const char* name)
{
    open();
    if (!handle_)
        return nullptr;
    void* address = dlsym(handle_, name);
    if (!address)
        log(soname_, " has no ", name);
    return address;
}

bool LateLibrary::available()
{
    open();
    return handle_ != nullptr;
}

} // namespace core
