#include "platform/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <map>

#include "platform/render/display.h"
#include "platform/render/screen.h"

namespace input {
namespace {
enum class EventType { PointerDown, PointerMove, PointerUp, Key, Hover, Leave };

struct Event {
    EventType type;
    int id = 0; // pointer id
    core::Vec2 position;
    Key key = Key::Count;
    bool down = false;
};

struct KeyState {
    bool held = false, down = false, up = false;
};

struct State {
    std::deque<Event> queue; // real and injected events, in arrival order
    std::vector<Pointer> pointers;
    KeyState keys[static_cast<int>(Key::Count)];
    std::map<SDL_FingerID, int> fingers; // finger -> pointer id
    bool mouseKnown = false;
    core::Vec2 mouse;
};

State& state()
{
    static State s;
    return s;
}

Pointer* find(int id)
{
    for (Pointer& p : state().pointers)
        if (p.id == id)
            return &p;
    return nullptr;
}

// False when the event must wait for the next frame: a pointer or key that changed this frame cannot
// change back within it, or the other side would never see the first change.
bool apply(const Event& e)
{
    State& s = state();
    switch (e.type) {
    case EventType::PointerDown: {
        if (Pointer* p = find(e.id)) {
            if (p->phase == PointerPhase::Ended)
                return false;
            p->delta += e.position - p->position; // a second press of a pointer that is down: a move
            p->position = e.position;
            if (p->phase != PointerPhase::Began)
                p->phase = PointerPhase::Moved;
            return true;
        }
        s.pointers.push_back({e.id, PointerPhase::Began, e.position, {}, e.position});
        if (e.id == 0) {
            s.mouse = e.position;
            s.mouseKnown = true;
        }
        return true;
    }
    case EventType::PointerMove:
    case EventType::PointerUp: {
        if (e.id == 0) {
            s.mouse = e.position;
            s.mouseKnown = true;
        }
        Pointer* p = find(e.id);
        if (!p || p->phase == PointerPhase::Ended)
            return true; // not down: nothing to move or lift
        if (e.type == EventType::PointerUp && p->phase == PointerPhase::Began)
            return false;
        p->delta += e.position - p->position;
        p->position = e.position;
        if (e.type == EventType::PointerUp)
            p->phase = PointerPhase::Ended;
        else if (p->phase != PointerPhase::Began && (p->delta.x != 0 || p->delta.y != 0))
            p->phase = PointerPhase::Moved;
        return true;
    }
    case EventType::Key: {
        KeyState& k = s.keys[static_cast<int>(e.key)];
        if (e.down) {
            if (k.up)
                return false;
            if (!k.held)
                k.held = k.down = true;
        } else {
            if (k.down)
                return false;
            if (k.held) {
                k.held = false;
                k.up = true;
            }
        }
        return true;
    }
    case EventType::Hover:
        s.mouse = e.position;
        s.mouseKnown = true;
        return true;
    case EventType::Leave:
        s.mouseKnown = false;
        return true;
    }
    return true;
}

bool keyOf(SDL_Keycode code, Key& key)
{
    switch (code) {
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Escape; return true; // the back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = Key::Return; return true;
    default: return false;
    }
}

int fingerPointer(SDL_FingerID finger, bool allocate)
{
    auto& fingers = state().fingers;
    if (auto it = fingers.find(finger); it != fingers.end())
        return it->second;
    if (!allocate)
        return -1;
    int id = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers[finger] = id;
    return id;
}

void readSdlEvents()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    State& s = state();
    const render::Screen& screen = render::screen();
    const float density = screen.pixelDensity;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        case SDL_QUIT:
            if (core::hasEngine())
                core::engine().requestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (render::display())
                render::display()->windowEvent(ev.window.event);
            if (ev.window.event == SDL_WINDOWEVENT_LEAVE)
                s.queue.push_back({EventType::Leave, 0, {}, Key::Count, false});
            else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (const Pointer& p : s.pointers)
                    if (p.phase != PointerPhase::Ended)
                        s.queue.push_back({EventType::PointerUp, p.id, p.position, Key::Count, false});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                break;
            s.queue.push_back({ev.type == SDL_MOUSEBUTTONDOWN ? EventType::PointerDown : EventType::PointerUp, 0,
                               {static_cast<float>(ev.button.x) * density, static_cast<float>(ev.button.y) * density}});
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID)
                break;
            s.queue.push_back({EventType::PointerMove, 0,
                               {static_cast<float>(ev.motion.x) * density, static_cast<float>(ev.motion.y) * density}});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = fingerPointer(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            const core::Vec2 p{ev.tfinger.x * static_cast<float>(screen.width),
                               ev.tfinger.y * static_cast<float>(screen.height)};
            const EventType type = ev.type == SDL_FINGERDOWN   ? EventType::PointerDown
                                   : ev.type == SDL_FINGERUP ? EventType::PointerUp
                                                             : EventType::PointerMove;
            s.queue.push_back({type, id, p});
            if (ev.type == SDL_FINGERUP)
                s.fingers.erase(ev.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.keysym.sym == SDLK_F11) {
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat && render::display())
                    render::display()->toggleFullscreen();
                break;
            }
            Key key;
            if (ev.key.repeat || !keyOf(ev.key.keysym.sym, key))
                break;
            s.queue.push_back({EventType::Key, 0, {}, key, ev.type == SDL_KEYDOWN});
            break;
        }
        default:
            break;
        }
    }
}
} // namespace

const std::vector<Pointer>& pointers() { return state().pointers; }

const Pointer* pointer(int id) { return find(id); }

bool mousePosition(core::Vec2& pixels)
{
    if (!state().mouseKnown)
        return false;
    pixels = state().mouse;
    return true;
}

bool keyDown(Key key) { return key < Key::Count && state().keys[static_cast<int>(key)].down; }
bool keyHeld(Key key) { return key < Key::Count && state().keys[static_cast<int>(key)].held; }
bool keyUp(Key key) { return key < Key::Count && state().keys[static_cast<int>(key)].up; }
void consumeKeyDown(Key key)
{
    if (key < Key::Count)
        state().keys[static_cast<int>(key)].down = false;
}

void injectPointerDown(int pointerId, core::Vec2 pixels)
{
    state().queue.push_back({EventType::PointerDown, pointerId, pixels, Key::Count, false});
}
void injectPointerMove(int pointerId, core::Vec2 pixels)
{
    state().queue.push_back({EventType::PointerMove, pointerId, pixels, Key::Count, false});
}
void injectPointerUp(int pointerId, core::Vec2 pixels)
{
    state().queue.push_back({EventType::PointerUp, pointerId, pixels, Key::Count, false});
}
void injectKey(Key key, bool down)
{
    if (key >= Key::Count)
        return;
    state().queue.push_back({EventType::Key, 0, {}, key, down});
}

void readSystemEvents() { readSdlEvents(); }

void pump()
{
    State& s = state();
    readSdlEvents();
    std::erase_if(s.pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : s.pointers) {
        p.phase = PointerPhase::Stationary;
        p.delta = {};
    }
    for (KeyState& k : s.keys)
        k.down = k.up = false;
    while (!s.queue.empty() && apply(s.queue.front()))
        s.queue.pop_front();
}

void reset()
{
    State& s = state();
    s.queue.clear();
    s.pointers.clear();
    for (KeyState& k : s.keys)
        k = {};
    s.fingers.clear();
    s.mouseKnown = false;
}

void install(core::Engine& engine) { engine.addHook(core::Phase::Input, [] { pump(); }); }

} // namespace input
