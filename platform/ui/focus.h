#pragma once
// Choosing without a pointer: the arrow keys (and a game controller's d-pad and stick, which press them)
// move a focus ring over the selectables a finger could tap now, and Return (the pad's A) taps the one in
// focus, through the same pointer path as a finger, so buttons, sounds and tints behave as for a touch.
//
// Which selectables: active, interactable, with their centre on the screen and not covered there (a
// raycast at the centre reaches them), so the buttons under an open panel are out of reach. The next one
// in a direction is found spatially, by rect centres: ahead along that direction, least off to the side.
// The first arrow or Return with nothing in focus puts the ring on the selectable nearest the screen's
// centre; where something can be dragged (the task of the screen), on the draggable nearest it. A pointer
// press hides the ring; the next key brings it back. A panel opening over what is in focus hides the ring
// (rather than leave it drawn over the panel) until the panel goes; a key meanwhile starts it on the panel.
// Return presses while it is held, as a finger would. A control in focus that stops taking presses for a
// moment (a pump while it runs) keeps the ring, and Return waits on it. The ring is drawn inside the screen
// and below a banner strip.
//
// Dragging without a pointer: what a finger would drag (an object whose components handle drags, like the
// garage's part icons and tools) takes the focus too. Return on it presses there and keeps the press; the
// arrows then glide the press to the next place in that direction where something could take it (a world
// object with a collider whose centre is uncovered, like the outline the part fits), the ring on it; Return
// lets go there. Return held since the pick-up is a finger's hold: its release lets go. An arrow held on
// rubs: the press moves steadily that way (soap, sponge and water over the truck). What stops taking
// drags (a tool whose stage is done) is let go.
//
// While a game holds the arrows for itself (driving), navigation stands aside: hold(true) each frame.
#include <functional>

#include "platform/core/math.h"

namespace core {
class Engine;
class Object;
} // namespace core

namespace ui::focus {

// The pointer id Return's taps use, apart from the mouse and fingers.
constexpr int kPointerId = 64;

// One frame of navigation (ui::install runs it after the pointer events).
void process();
// The object in focus while the ring shows, else null.
core::Object* focused();
// The object Return picked up and still holds (a keyboard drag), else null.
core::Object* carried();
// Puts the ring on an object with a Selectable (null takes it away).
void setFocused(core::Object* object);
// The game's next step (the control or tool to use now): the next time the ring starts, it starts there
// instead of near the middle, if that object can take it then. Scene unload forgets it.
void offer(core::Object* object);
// While held, keys do not move or press the focus and the ring is hidden.
void hold(bool held);
bool held();
// Forgets focus and hold (scene unload).
void reset();
// Pixels at the top of the screen that something drawn over the game covers (an advert banner): the ring
// is kept below them, so it shows whole round a control partly under the strip. Empty: none.
void setTopCover(std::function<float()> pixels);
// Draws the ring; ui::install registers it.
void install(core::Engine& engine);

} // namespace ui::focus
