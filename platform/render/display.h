#pragma once
// The window and its renderer, owned by app/ (or a test) for the life of the program; one at a time.
// In a window: an accelerated, vsynced SDL renderer. Headless: SDL's software renderer on an off-screen
// RGBA surface, which needs neither a display nor a video driver. Asking for a window where there is no
// display falls back to headless, with one log line; a display that is named ($DISPLAY, $WAYLAND_DISPLAY)
// but cannot be reached is an error instead when the caller asks (a window nobody can see is no use).
//
//   render::Display display({.width = 1280, .height = 720, .headless = args.headless});
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace render {

struct DisplayOptions {
    int width = 1280; // pixels (window points in a window)
    int height = 720;
    bool headless = false;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Truckyard";
    // False: a named display that cannot be reached throws NoDisplay instead of running headless.
    bool headlessWhenUnreachable = true;
};

// Thrown by Display when a window was asked for on a display that is named but cannot be reached; what()
// says which and why.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Display {
public:
    explicit Display(const DisplayOptions& options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool headless() const { return window_ == nullptr; }
    // Headless: a new off-screen surface of that size. In a window: resizes the window.
    void resize(int width, int height);
    // Reads the output size again (after a window resize event).
    void refreshSize();
    // F11: a window goes to desktop full screen and back (nothing headless).
    void toggleFullscreen();
    bool fullscreen() const;
    // An SDL window event id (SDL_WINDOWEVENT_*), passed on by input: size changes and whether the window
    // is shown and has focus. Headless there are none, unless a test sends them.
    void windowEvent(int event);
    // False while the window is hidden, minimised or without focus: the game then pauses as a phone app
    // does in the background. True until the window manager says otherwise.
    bool inForeground() const { return !hidden_ && !unfocused_; }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }

private:
    // False with `why`; `unreachable` when a display was named but could not be reached.
    bool openWindow(const DisplayOptions& options, std::string& why, bool& unreachable);
    void openHeadless(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // headless target
    bool videoInit_ = false;
    bool hidden_ = false;
    bool unfocused_ = false;
};

// The Display in use; null when none.
Display* display();

// "1280x720" -> {1280, 720}; empty for anything else or sizes outside 64..16384.
struct WindowSize {
    int width, height;
};
std::optional<WindowSize> parseWindowSize(std::string_view text);

} // namespace render
