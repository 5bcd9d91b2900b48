/*
 * Opens and owns the program's single SDL output: a window with its renderer, or an off-screen
 * surface drawn in software. The constructor tries the window first unless headless was asked for,
 * and falls back to the surface or throws NoDisplay depending on why the window failed. The result
 * is published through file-level globals, which screen(), display() and the detail functions
 * read. Resizes, full-screen switches and window events then flow into refreshSize, which updates
 * the shared Screen.
 */
#include "platform/render/display.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/render/internal.h"
#include "platform/render/screen.h"

namespace render {
namespace {
Display* g_display = nullptr;
Screen g_screen;
SDL_Renderer* g_renderer = nullptr;
// Goes up on every setRenderer call, including the one with null. Comparing this number is surer
// than comparing pointers, since a new renderer may get the address of a destroyed one.
unsigned g_generation = 1;

// Looks only at the environment and contacts no server, so true means an attempt is worthwhile,
// not that it will succeed. `why` is filled only on false.
bool displayAvailable(std::string& why)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver)
        return true; // the caller chose a driver (dummy in tests, offscreen, ...)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland))
        return true;
    why = "no $DISPLAY or $WAYLAND_DISPLAY";
    return false;
}
} // namespace

namespace detail {
SDL_Renderer* currentRenderer() { return g_renderer; }
unsigned rendererGeneration() { return g_generation; }
void setRenderer(SDL_Renderer* renderer)
{
    g_renderer = renderer;
    ++g_generation;
}
void setScreen(int width, int height, float pixelDensity, bool headless, bool open)
{
    g_screen = {width, height, pixelDensity, headless, open};
}
} // namespace detail

const Screen& screen() { return g_screen; }
Display* display() { return g_display; }

Display::Display(const DisplayOptions& options)
{
    // Checked before anything is touched, so the display already open is left as it was.
    if (g_display)
        throw std::logic_error("render::Display: only one display at a time");
    // Touches are pointers of their own; SDL must not also report them as mouse presses.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be
    // set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        core::log("SDL events could not start: ", SDL_GetError());
    bool windowed = false;
    if (!options.headless) {
        std::string why;
        bool unreachable = false;
        windowed = openWindow(options, why, unreachable);
        // Only a display that was named but cannot be reached is an error, and only if the caller
        // did not allow for it. With no display named, or when the window or its renderer cannot
        // be made, the program goes on headless.
        if (!windowed && unreachable && !options.headlessWhenUnreachable) {
            // A destructor does not run for an object whose constructor throws, so the events
            // subsystem is released here.
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
            throw NoDisplay(why);
        }
        if (!windowed)
            core::log("no display (", why, "); running headless");
    }
    if (!windowed)
        openHeadless(options.width, options.height);
    // Set only once a renderer exists, so a constructor that throws earlier leaves display() null.
    g_display = this;
    detail::setRenderer(renderer_);
    refreshSize();
}

Display::~Display()
{
    detail::setRenderer(nullptr); // textures of this renderer are gone with it
    // The renderer goes before the surface or window it draws to, and the video subsystem goes
    // after the window.
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoInit_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    g_display = nullptr;
    g_screen = Screen{};
}

// Returns true with window_, renderer_ and videoInit_ set. On false, `why` holds the reason and
// whatever was opened on the way has been undone, so openHeadless starts from empty members.
// `unreachable` is set only when the environment named a display that could not be used.
bool Display::openWindow(const DisplayOptions& options, std::string& why, bool& unreachable)
{
    if (!displayAvailable(why))
        return false;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool named = !chosen || !*chosen; // by $DISPLAY or $WAYLAND_DISPLAY, not a driver the caller chose
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* x11 = std::getenv("DISPLAY");
        why = std::string("video init failed with $DISPLAY='") + (x11 ? x11 : "") + "': " + SDL_GetError();
        unreachable = named;
        return false;
    }
    videoInit_ = true;
    // With a $DISPLAY whose server is gone SDL falls back to a driver that shows nothing: that is no
    // display, not a window nobody can see.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (named && (driver == "offscreen" || driver == "dummy")) {
        unreachable = true;
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        why = "cannot reach the display of $DISPLAY='" + std::string(x11 ? x11 : "") + "' $WAYLAND_DISPLAY='" +
              (wayland ? wayland : "") + "'; SDL offers only its " + driver + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
        return false;
    }
    // With high DPI allowed, the renderer's output may have more pixels than the window's nominal
    // size; refreshSize works out the ratio.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        why = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    // Vsync is requested only along with acceleration; the software fallback below goes without
    // it.
    Uint32 rendererFlags =
        SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!renderer_) {
        core::log("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        why = std::string("no renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInit_ = false;
        return false;
    }
    // A new renderer starts with blending off for fills and lines, so each path that creates one
    // turns it on. Textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

// Also called by resize, which is why it first drops the renderer and surface of the previous
// size, in that order.
void Display::openHeadless(int width, int height)
{
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
    // A width or height of zero or less becomes 1, as SDL could not give a usable surface for it.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_)
        throw std::runtime_error(std::string("render::Display: no off-screen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        throw std::runtime_error(std::string("render::Display: no software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A window keeps its renderer through a resize, so the generation stands still. An off-screen
// surface has a fixed size and is replaced together with its renderer.
void Display::resize(int width, int height)
{
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
    } else {
        openHeadless(width, height);
        detail::setRenderer(renderer_); // a new renderer: textures are made again on first use
    }
    // The size is read back from the renderer instead of taken from the arguments, since the
    // window system may grant a different one.
    refreshSize();
}

void Display::refreshSize()
{
    int w = 0, h = 0;
    // On failure or an empty output the last good size stays in place, so screen() does not drop
    // to zero here.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    float density = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // An output 2560 pixels wide in a window 1280 wide gives 2; headless stays at 1.
        if (ww > 0)
            density = static_cast<float>(w) / static_cast<float>(ww);
    }
    detail::setScreen(w, h, density, headless(), true);
}

bool Display::fullscreen() const
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and shares one with plain
    // SDL_WINDOW_FULLSCREEN, so the whole mask is compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Display::toggleFullscreen()
{
    if (!window_)
        return;
    const bool to = !fullscreen();
    if (SDL_SetWindowFullscreen(window_, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        core::log("full screen could not be ", to ? "entered" : "left", ": ", SDL_GetError());
    else
        core::log(to ? "full screen" : "in a window");
    refreshSize();
}

// Keeps two separate flags: losing focus leaves hidden_ alone, since an unfocused window can still
// be in view.
void Display::windowEvent(int event)
{
    switch (event) {
    // SDL sends this for size changes by the user and by the program alike, so one case covers
    // both.
    case SDL_WINDOWEVENT_SIZE_CHANGED: refreshSize(); break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: hidden_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = hidden_ = false; break; // focused means on screen
    default: break;
    }
}

// Splits at the first x and needs a plain decimal number from 64 to 16384 on each side; signs,
// spaces and a capital X are refused.
std::optional<WindowSize> parseWindowSize(std::string_view text)
{
    auto x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view s, int& out) {
        // Five digits are enough for 16384 and keep the sum at 99999 or less, so `out` cannot
        // overflow.
        if (s.empty() || s.size() > 5)
            return false;
        out = 0;
        for (char c : s) {
            if (c < '0' || c > '9')
                return false;
            out = out * 10 + (c - '0');
        }
        return out >= 64 && out <= 16384;
    };
    WindowSize size{};
    if (!number(text.substr(0, x), size.width) || !number(text.substr(x + 1), size.height))
        return std::nullopt;
    return size;
}

} // namespace render
