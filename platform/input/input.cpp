/*
 * Turns SDL events and injected ones into per-frame pointer, key, wheel and mouse state. Both
 * kinds end up in one queue in the shared State; pump() clears what lasted one frame, then applies
 * queued events in order until one has to wait for the next frame. Keyboard and controller share
 * one set of keys, with a bit mask recording which source holds each. The query functions read
 * that state, so they give a frame's answer only after its pump(), which install() hooks to
 * Phase::Input. Nothing here locks, so calls belong on one thread.
 */
#include "platform/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <map>

#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/render/screen.h"

namespace input {
namespace {
enum class EventType { PointerDown, PointerMove, PointerUp, Key, Hover, Leave, Wheel };

// One queued input; fields its type does not use keep harmless values, with Key::Count standing
// for no key. A Wheel event carries its signed notch count in id.
struct Event {
    EventType type;
    int id = 0; // pointer id
    core::Vec2 position;
    Key key = Key::Count;
    bool down = false;
    int source = 1; // for keys: who holds it (Source)
};

// Who holds a key: it is up only once none of them does.
enum Source { Keyboard = 1, PadButtons = 2, PadStick = 4 };

// held lasts as long as the press; down and up are true for one frame. holders is a mask of Source
// bits, and held changes only when that mask leaves or reaches zero.
struct KeyState {
    bool held = false, down = false, up = false;
    int holders = 0;
};

struct State {
    std::deque<Event> queue; // real and injected events, in arrival order
    std::vector<Pointer> pointers;
    KeyState keys[static_cast<int>(Key::Count)];
    std::map<SDL_FingerID, int> fingers; // finger -> pointer id
    // Owns the open controller handles, keyed by instance id; closePad closes and removes them.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    int stickX = 0, stickY = 0; // the left stick as arrows: -1, 0 or 1
    bool mouseKnown = false;
    core::Vec2 mouse;
    // Hides the pointers from readers for the rest of the frame while the list itself stays
    // intact.
    bool pointersTaken = false;
    int wheel = 0;
};

State& state()
{
    static State s;
    return s;
}

// Looks in the real list even when the pointers are taken, because apply() must keep following
// them. The result points into the vector, so adding or erasing a pointer invalidates it.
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
            // The lifted pointer stays listed for this frame; the new press waits until pump() has
            // erased it.
            if (p->phase == PointerPhase::Ended)
                return false;
            p->delta += e.position - p->position; // a second press of a pointer that is down: a move
            p->position = e.position;
            if (p->phase != PointerPhase::Began)
                p->phase = PointerPhase::Moved;
            return true;
        }
        // Begins with no delta, and keeps the touch-down point as startPosition.
        s.pointers.push_back({e.id, PointerPhase::Began, e.position, {}, e.position});
        if (e.id == 0) {
            s.mouse = e.position;
            s.mouseKnown = true;
        }
        return true;
    }
    case EventType::PointerMove:
    case EventType::PointerUp: {
        // Done before the check that the pointer is down, so the mouse position follows unpressed
        // movement too. Fingers have ids from 1 and leave it alone.
        if (e.id == 0) {
            s.mouse = e.position;
            s.mouseKnown = true;
        }
        Pointer* p = find(e.id);
        if (!p || p->phase == PointerPhase::Ended)
            return true; // not down: nothing to move or lift
        // Down and up queued together: this frame shows Began and the up stays at the front of the
        // queue. The next pump() makes the pointer Stationary first, so the same up then passes
        // and shows Ended.
        if (e.type == EventType::PointerUp && p->phase == PointerPhase::Began)
            return false;
        // Adds up over the frame: from (10,20), moves to (15,20) and (18,24) give a delta of
        // (8,4).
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
            // Released this frame already, so a new press waits or the release would be lost
            // behind it.
            if (k.up)
                return false;
            // A second source pressing a held key only adds its bit; there is no second key-down.
            if (!k.held)
                k.held = k.down = true;
            k.holders |= e.source;
        } else {
            // A source that does not hold the key cannot release it. closePad counts on this when
            // it queues releases for keys the pad may not have pressed.
            if (!(k.holders & e.source))
                return true;
            // With keyboard (1) and pad button (2) both down, holders is 3. Letting go of the
            // keyboard leaves 2 and the key stays held; letting go of the pad leaves 0 and the key
            // goes up.
            const int rest = k.holders & ~e.source;
            if (rest == 0) {
                // Returns before holders is written, so the retry next frame finds the source
                // still holding the key.
                if (k.down)
                    return false;
                k.held = false;
                k.up = true;
            }
            k.holders = rest;
        }
        return true;
    }
    case EventType::Hover:
        s.mouse = e.position;
        s.mouseKnown = true;
        return true;
    case EventType::Leave: s.mouseKnown = false; return true;
    // Notches add up within a frame: 2 and -1 read as 1.
    case EventType::Wheel: s.wheel += e.id; return true;
    }
    return true;
}

// Returns false for a key the game does not use and then leaves the output unset, so callers must
// check the result first.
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
    case SDLK_F1: key = Key::F1; return true;
    default: return false;
    }
}

void queueKey(Key key, bool down, int source) { state().queue.push_back({EventType::Key, 0, {}, key, down, source}); }

void padButton(Uint8 button, bool down)
{
    switch (button) {
    // One button presses two keys; each has its own state, so both can go down in the same frame.
    case SDL_CONTROLLER_BUTTON_A:
        queueKey(Key::Return, down, PadButtons);
        queueKey(Key::Space, down, PadButtons);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START: queueKey(Key::Escape, down, PadButtons); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: queueKey(Key::Up, down, PadButtons); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: queueKey(Key::Down, down, PadButtons); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: queueKey(Key::Left, down, PadButtons); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: queueKey(Key::Right, down, PadButtons); break;
    default: break;
    }
}

// The stick counts as an arrow past half way and lets go below a third, so a thumb resting near the
// edge does not flicker the key.
int stickStep(int was, Sint16 value)
{
    const float v = static_cast<float>(value) / 32767.0f;
    if (v > 0.5f)
        return 1;
    if (v < -0.5f)
        return -1;
    // The product is positive only while the stick is on the side it was. From rest 0.4 gives 0,
    // but after right 0.4 keeps 1 and 0.2 drops to 0. A swing from right to -0.9 has already
    // returned -1 above.
    if (was != 0 && v * static_cast<float>(was) > 0.33f)
        return was;
    return 0;
}

// Turns a stream of axis values into key events, queueing only when the step changes. Axes other
// than the left stick's are ignored.
void padAxis(Uint8 axis, Sint16 value)
{
    State& s = state();
    int* current = nullptr;
    Key negative = Key::Left, positive = Key::Right;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        current = &s.stickX;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        current = &s.stickY;
        negative = Key::Up;
        positive = Key::Down;
    } else {
        return;
    }
    const int next = stickStep(*current, value);
    if (next == *current)
        return;
    // The old direction is let go before the new one is pressed, so a swing straight across never
    // leaves both arrows held by the stick.
    if (*current != 0)
        queueKey(*current < 0 ? negative : positive, false, PadStick);
    if (next != 0)
        queueKey(next < 0 ? negative : positive, true, PadStick);
    *current = next;
}

// Takes a device index, as SDL's "added" event gives; closePad takes the instance id that the
// "removed" event gives. The map uses the instance id because indexes shift as devices come and
// go.
void openPad(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c)
        return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts opens of one device, so this close only gives back the extra one and the stored
    // handle stays valid.
    if (!state().pads.emplace(id, c).second)
        SDL_GameControllerClose(c); // already open
}

void closePad(SDL_JoystickID id)
{
    State& s = state();
    auto it = s.pads.find(id);
    if (it == s.pads.end())
        return;
    SDL_GameControllerClose(it->second);
    s.pads.erase(it);
    // What the pad held goes up with it.
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Escape, Key::Return, Key::Space}) {
        queueKey(k, false, PadButtons);
        queueKey(k, false, PadStick);
    }
    // The next stick movement is then measured from rest, matching the releases just queued.
    s.stickX = s.stickY = 0;
}

// Gives a finger the lowest free id from 1, since 0 is the mouse: with 1 and 2 down, lifting 1
// makes the next finger 1 again. Without allocate, an unknown finger gives -1.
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
    // Without SDL's event system, as in tests that only inject, there is nothing to read and the
    // queue still works.
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return;
    // Once, on the second frame (the first is drawn sooner without reading SDL's controller tables):
    // pads plugged in already arrive as "added" events.
    static int pumps = 0;
    // The counter stops at 2, so a failed start is logged once and not tried again; keyboard,
    // mouse and touch carry on.
    if (pumps < 2 && ++pumps == 2) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            core::log("input: game controllers could not start: ", SDL_GetError());
    }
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
            // SDL also makes mouse events out of touches; without this check one tap would be both
            // a finger and pointer 0.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                break;
            // SDL gives the mouse in window units, and density turns them into pixels: at density
            // 2, (100,50) becomes (200,100).
            s.queue.push_back({ev.type == SDL_MOUSEBUTTONDOWN ? EventType::PointerDown : EventType::PointerUp,
                               0,
                               {static_cast<float>(ev.button.x) * density, static_cast<float>(ev.button.y) * density}});
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID)
                break;
            s.queue.push_back({EventType::PointerMove,
                               0,
                               {static_cast<float>(ev.motion.x) * density, static_cast<float>(ev.motion.y) * density}});
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so negating it keeps positive as away
            // from the user.
            if (ev.wheel.which != SDL_TOUCH_MOUSEID && ev.wheel.y != 0)
                s.queue.push_back({EventType::Wheel,
                                   ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y,
                                   {},
                                   Key::Count,
                                   false});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a touch-down may claim an id, so a motion or lift from a finger no longer
            // known, such as after reset(), is dropped.
            const int id = fingerPointer(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0)
                break;
            // SDL gives finger positions as fractions of the window, so they scale by the screen
            // size and not by density.
            const core::Vec2 p{ev.tfinger.x * static_cast<float>(screen.width),
                               ev.tfinger.y * static_cast<float>(screen.height)};
            const EventType type = ev.type == SDL_FINGERDOWN ? EventType::PointerDown
                                   : ev.type == SDL_FINGERUP ? EventType::PointerUp
                                                             : EventType::PointerMove;
            s.queue.push_back({type, id, p});
            // The id is free as soon as the lift is queued. If a new finger takes it at once,
            // apply() holds that press back until the old pointer has left the list.
            if (ev.type == SDL_FINGERUP)
                s.fingers.erase(ev.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Handled here and never queued, so the game does not see this key; ignoring repeats
            // stops a long press toggling back and forth.
            if (ev.key.keysym.sym == SDLK_F11) {
                if (ev.type == SDL_KEYDOWN && !ev.key.repeat && render::display())
                    render::display()->toggleFullscreen();
                break;
            }
            Key key;
            if (ev.key.repeat || !keyOf(ev.key.keysym.sym, key))
                break;
            queueKey(key, ev.type == SDL_KEYDOWN, Keyboard);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: openPad(ev.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(ev.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: padButton(ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN); break;
        case SDL_CONTROLLERAXISMOTION: padAxis(ev.caxis.axis, ev.caxis.value); break;
        default: break;
        }
    }
}
} // namespace

// The reference is to the live list, whose contents change at the next pump() or reset(). Copy a
// pointer to keep it longer.
const std::vector<Pointer>& pointers()
{
    static const std::vector<Pointer> none;
    return state().pointersTaken ? none : state().pointers;
}

const Pointer* pointer(int id) { return state().pointersTaken ? nullptr : find(id); }

void takePointers() { state().pointersTaken = true; }

int wheel() { return state().wheel; }

void injectWheel(int notches) { state().queue.push_back({EventType::Wheel, notches, {}, Key::Count, false}); }

// Leaves pixels untouched when it returns false.
bool mousePosition(core::Vec2& pixels)
{
    if (!state().mouseKnown)
        return false;
    pixels = state().mouse;
    return true;
}

// Key::Count is one past the end of the key array, so these checks keep it from being used as an
// index.
bool keyDown(Key key) { return key < Key::Count && state().keys[static_cast<int>(key)].down; }
bool keyHeld(Key key) { return key < Key::Count && state().keys[static_cast<int>(key)].held; }
bool keyUp(Key key) { return key < Key::Count && state().keys[static_cast<int>(key)].up; }
// Clears only the key-down: held stays true, and the key-up still comes on release.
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
// Counts as the keyboard, so an injected release also lets go of a key the real keyboard holds.
// Key::Count is refused here because apply() indexes with the key unchecked.
void injectKey(Key key, bool down)
{
    if (key >= Key::Count)
        return;
    queueKey(key, down, Keyboard);
}

namespace {
Uint8 sdlButton(PadButton b)
{
    switch (b) {
    case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case PadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case PadButton::Count: break;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

Sint16 axisValue(float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

// SDL_PushEvent returns 1 only when the event was queued; if it was filtered out or failed, the
// caller handles the input directly.
bool pushSdl(SDL_Event& ev) { return SDL_WasInit(SDL_INIT_EVENTS) && SDL_PushEvent(&ev) == 1; }
} // namespace

void injectPadButton(PadButton button, bool down)
{
    if (button >= PadButton::Count)
        return;
    SDL_Event ev{};
    ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    ev.cbutton.button = sdlButton(button);
    ev.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    if (!pushSdl(ev))
        padButton(ev.cbutton.button, down);
}

// Sends both axes each time; padAxis drops whichever has not changed step.
void injectPadStick(float x, float y)
{
    const std::pair<Uint8, float> axes[] = {{SDL_CONTROLLER_AXIS_LEFTX, x}, {SDL_CONTROLLER_AXIS_LEFTY, y}};
    for (const auto& [axis, value] : axes) {
        SDL_Event ev{};
        ev.type = SDL_CONTROLLERAXISMOTION;
        ev.caxis.axis = axis;
        ev.caxis.value = axisValue(value);
        if (!pushSdl(ev))
            padAxis(axis, ev.caxis.value);
    }
}

void readSystemEvents() { readSdlEvents(); }

// The order matters. Reading first lets new SDL events count this frame, and last frame's phases
// and key edges must be cleared before apply() sets new ones, because it decides what has to wait
// by looking at them.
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
    s.pointersTaken = false;
    s.wheel = 0;
    // Stops at the first event that has to wait and keeps it at the front. Those behind it wait
    // too, even for other keys or pointers, so arrival order holds.
    while (!s.queue.empty() && apply(s.queue.front()))
        s.queue.pop_front();
}

// Controllers stay open and SDL's own queue is not drained; only the state gathered here is
// cleared.
void reset()
{
    State& s = state();
    s.queue.clear();
    s.pointers.clear();
    for (KeyState& k : s.keys)
        k = {};
    s.fingers.clear();
    s.stickX = s.stickY = 0;
    s.mouseKnown = false;
    s.pointersTaken = false;
    s.wheel = 0;
}

void install(core::Engine& engine)
{
    engine.addHook(core::Phase::Input, [] { pump(); });
}

} // namespace input
