#pragma once
// A drag tool's look while the child drags it: turned to its drag angle, its drag picture in place of its
// own (optional), its animator running (optional). Let go, the animator stops and the tool turns to its
// rest angle; on a miss it gets its own picture back, a placed tool keeps the drag picture.
//
// Units: angles degrees about the depth axis.
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace kit::tools {

class DragLook {
public:
    void take(core::Object& tool, float angleZ, const render::SpriteRef& dragPicture, core::Object* animator);
    void letGo(core::Object& tool, float restZ, core::Object* animator);
    void giveBack(core::Object& tool); // its own picture, if the drag picture replaced it
    void keep() { swapped_ = false; }  // the drag picture stays

private:
    render::SpriteRef own_;
    bool swapped_ = false;
};

// Switches the object's Animator (when it has one) on or off; nothing without an object.
void enableAnimator(core::Object* obj, bool on);

} // namespace kit::tools
