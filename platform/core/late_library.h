#pragma once
// A shared library opened on first use instead of at process start. The dynamic loader maps, relocates
// and initialises every library a program is linked against, with all of theirs, before main() runs:
// libcurl brings its TLS, Kerberos and LDAP stack and SDL_mixer its MIDI, MOD and MP3 decoders, some
// sixty libraries the first frame does not use. Opened late (preload() on a thread of its own right at
// the start), that work runs beside the first frame instead of before it.
//
//   core::LateLibrary& curl() { static core::LateLibrary lib("libcurl.so.4"); return lib; }
//   auto init = curl().function(&curl_global_init, "curl_global_init");
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace core {

class LateLibrary {
public:
    explicit LateLibrary(std::string soname);
    ~LateLibrary(); // waits for a preload still running
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Starts opening it on a thread of its own (once; later calls do nothing).
    void preload();
    // The address of `name`; null when the library cannot be opened or lacks the symbol (logged once
    // each). Waits for a preload that is still opening it.
    void* symbol(const char* name);
    // symbol() as a pointer of the type of the function declared by the library's header:
    // function(&curl_easy_init, "curl_easy_init").
    template <typename Function>
    Function function(Function /*declared*/, const char* name)
    {
        return reinterpret_cast<Function>(symbol(name));
    }
    bool available();
    // The opening has finished, whether the library opened or not; never waits.
    bool opened() const { return openDone_.load(); }
    const std::string& soname() const { return soname_; }

private:
    void open();

    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::atomic<bool> openDone_{false};
    std::mutex preloadMutex_;
    std::thread preloader_;
};

} // namespace core
