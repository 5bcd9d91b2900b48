#pragma once
// The event system: every frame it takes the input module's pointers, finds what lies under each (user
// interface first, then 2D colliders; see raycast.h), and delivers pointer events to components through
// the core::Component virtuals, each to the nearest object that handles it (see pointer_events.h):
//
//   press     onPointerDown   the object under the pointer (or its nearest handler) when it goes down
//   release   onPointerUp     the object that got the press, wherever the pointer is now
//   click     onPointerClick  on release, to the click handler found when the pointer went down, if the
//                             pointer goes up over that same handler
//   enter     onPointerEnter  each object the pressed pointer comes over (the object and its parents)
//   exit      onPointerExit   each object it leaves, and all of them when it lifts
//   drag      onBeginDrag once the pointer has moved dragThreshold pixels, onDrag on each move after,
//             onEndDrag on release; to the pressed object or its nearest parent that handles drag. When
//             that is not the pressed object (a button inside a scroll view), the pressed object gets its
//             release at once and no click.
//
// Each pointer (the mouse, every finger) has its own state, so one finger can hold a button while another
// taps. Events reach only objects whose visibility groups are interactable. The system is a module
// singleton run by ui::install(); the "EventSystem" component is optional and only carries settings.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

// One pointer this frame, as the input module reports it.
struct PointerSample {
    int id = 0;          // 0 for the mouse, else the finger
    core::Vec2 position; // pixels, y down
    bool began = false;  // went down this frame
    bool ended = false;  // went up (or was cancelled) this frame
};

class EventSystem : public core::Component {
public:
    static constexpr float kDefaultDragThreshold = 10; // pixels

    float dragThreshold = kDefaultDragThreshold;

    static void describe(reflect::Type<EventSystem>& t);
    void awake() override;

    // The last pressed selectable (button, toggle, slider, scrollbar); null after a press elsewhere.
    // Button operations read it as the pressed object.
    static core::Object* currentSelected();
    static void setSelected(core::Object* object);

    static float dragThresholdPixels();
    static void setDragThresholdPixels(float pixels);

    // One frame of pointer events. install() calls it with the input module's pointers each frame; a
    // pointer that was down and is missing from the list counts as released where it was last seen.
    static void process(const std::vector<PointerSample>& pointers);
    // Forgets presses, drags, hovers and the selection without sending events (scene unload).
    static void reset();

    // The object a pointer is pressed on (after bubbling), or null.
    static core::Object* pressedObject(int pointerId);
    static bool isDragging(int pointerId);
    // Whether the pointer is down (pressed and not yet released; true while its release is delivered).
    static bool isPointerDown(int pointerId);
};

} // namespace ui
