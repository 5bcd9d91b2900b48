#pragma once
// The kit's drag protocol, once. A controller's drag-begin, drag and drag-end operations (bound to an
// object's pointer events by an EventTrigger) hand the pointer to a DragProtocol it owns:
//
//   void SceneActivity::BeginDrag(core::Object* obj) { drag_.begin(obj, ui::currentPointer(), dragParent.get()); }
//   void SceneActivity::onDragOp()                   { drag_.drag(ui::currentPointer()); }
//   void SceneActivity::EndDrag()
//   {
//       if (!drag_.end(ui::currentPointer()))
//           return;                                  // not the finger that picked it up
//       if (core::distance(drag_.item()->transform().position().xy(), target->transform().position().xy()) < hit)
//           place(*drag_.item());
//       else
//           drag_.restore();                         // a miss: back where it was
//   }
//
// begin remembers the item's world position, parent and sibling index and puts it under the drag parent
// (keeping its world position), so it draws on top; each drag puts it at the pointer, depth world units in
// front of the main camera (the canvas plane by default, as the kit's getMousePosition does); restore puts
// it back under its old parent, at its old sibling index and world position.
//
// One drag at a time: while one is open, another pointer's begin is refused (a second finger cannot steal
// or duplicate the item), and drag or end events of any pointer but the one that began are ignored, as are
// drag and end events without an accepted begin. A drag whose pointer is no longer down (its object was
// hidden mid-drag, so no end came) is restored before a new begin is taken.
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/pointer.h"

namespace core {
class Object;
struct PointerEvent;
} // namespace core

namespace ui {

class DragProtocol {
public:
    float depth = kCanvasDepth; // world units in front of the main camera the item follows at

    // Picks the item up for the event's pointer; false (nothing changes) without an item or event, or while
    // another drag is open.
    bool begin(core::Object* item, const core::PointerEvent* event, core::Object* dragParent = nullptr);
    // Moves the item to the pointer; false (nothing moves) unless it is the pointer of the open drag.
    bool drag(const core::PointerEvent* event);
    // Closes the drag of that pointer and leaves the item where it is (under the drag parent); false
    // (nothing changes) unless it is the pointer of the open drag. Then place the item or restore() it.
    bool end(const core::PointerEvent* event);
    // Puts the item of the last begin back: old parent, sibling index and world position; closes an open
    // drag. Does nothing when there is none (or its item is gone).
    void restore();

    bool dragging() const { return open_; }
    int pointerId() const { return open_ ? pointerId_ : -1; }
    // The item of the open or last drag (null once destroyed).
    core::Object* item() const { return item_.get(); }
    core::Vec3 startPosition() const { return startPosition_; } // world units
    core::Object* startParent() const { return startParent_.get(); }
    int startSiblingIndex() const { return startSibling_; }

private:
    bool isOurs(const core::PointerEvent* event) const;

    core::Ref<core::Object> item_;
    core::Ref<core::Object> startParent_;
    core::Vec3 startPosition_;
    int startSibling_ = 0;
    bool reparented_ = false;
    bool open_ = false;
    int pointerId_ = -1;
};

} // namespace ui
