#pragma once
// Pointers, touches and keys, gathered once a frame (Phase::Input) from SDL's events and from injected
// ones; both go through the same queue, so a playtest presses exactly as a finger or the mouse does.
//
// Pointers: the mouse is pointer 0 while its left button is held; each finger on a touch screen is a
// pointer numbered from 1 (the lowest free number when it touches). Positions are screen pixels, y down
// from the top-left (render::screen()). Each frame, pointers() lists every pointer that is down, or that
// went up this frame, with its phase:
//   Began       it touched down this frame (position = where)
//   Moved       it is down and moved since last frame (delta = how far)
//   Stationary  it is down and did not move
//   Ended       it lifted this frame (position = where); it is gone next frame
// Game controllers (any SDL game controller, opened when it is plugged in) press the same keys, so the game
// reads one set: the d-pad and the left stick are the arrows, A is Return and Space (choose, jump), B and
// Back are Escape (back), Start is Escape (pause). A key held by the keyboard and the pad stays down until
// both let go.
//
// A pointer that touches and lifts between two frames still shows Began in one frame and Ended in the
// next; key presses likewise show keyDown in one frame and keyUp in a later one.
//
//   for (const input::Pointer& p : input::pointers())
//       if (p.phase == input::PointerPhase::Began) press(p.id, p.position);
//   if (input::keyDown(input::Key::Space)) jump();
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace input {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    core::Vec2 position;      // pixels, y down
    core::Vec2 delta;         // pixels moved since last frame
    core::Vec2 startPosition; // where it touched down
};

// This frame's pointers, in the order they touched down.
const std::vector<Pointer>& pointers();
const Pointer* pointer(int id); // null when that pointer is not in this frame's list

// Takes this frame's pointers away from everything that reads them later in the frame (the open inspector
// keeps a tap from also reaching the game's gestures): pointers() reads empty until the next pump().
void takePointers();
// Mouse-wheel notches this frame: positive away from the user (scroll up), negative towards.
int wheel();
void injectWheel(int notches);

// Where the mouse is, pressed or not (for hover); false when it is outside the window or never seen.
bool mousePosition(core::Vec2& pixels);

enum class Key { Space, Left, Right, Up, Down, Escape, Return, F1, Count }; // F1: the inspector
bool keyDown(Key key);                                                      // went down this frame
bool keyHeld(Key key); // is down (including the frame it went down)
bool keyUp(Key key);   // went up this frame
// Takes this frame's key-down away from everything that reads it later in the frame (an advert that
// closes on Escape keeps the game from also taking it as "back").
void consumeKeyDown(Key key);

// Injection for the playtest runner and tests; takes effect at the next pump().
void injectPointerDown(int pointerId, core::Vec2 pixels);
void injectPointerMove(int pointerId, core::Vec2 pixels);
void injectPointerUp(int pointerId, core::Vec2 pixels);
void injectKey(Key key, bool down);

enum class PadButton { A, B, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
// A controller's button or left stick (x, y in -1..1, y down), as SDL reports them. When SDL's event
// system is up these are pushed as SDL controller events, so they take the same road as a real pad.
void injectPadButton(PadButton button, bool down);
void injectPadStick(float x, float y);

// Reads SDL's events (when SDL's event system is up) and the injected ones into this frame's state.
// A quit event asks the running engine to quit; window events go to the Display (size, focus, shown);
// F11 toggles full screen. Losing focus lifts every pointer that is down: its release may never come.
void pump();
// Only reads SDL's events into the queue (window events take effect at once, the rest at the next
// pump()): the main loop calls it while the game is paused in the background, to see it come back.
void readSystemEvents();
// Forgets every pointer, key and queued event (scene tests, start-up).
void reset();

inline void registerTypes() {}
// Phase::Input: pump().
void install(core::Engine& engine);

} // namespace input
