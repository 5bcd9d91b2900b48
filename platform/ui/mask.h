#pragma once
// Clips everything below its object to its layout rectangle, for drawing and for pointer hits (the
// viewport of a scroll view).
#include "platform/core/component.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class Mask : public core::Component {
public:
    bool showMaskGraphic = true; // draw the mask object's own graphic

    static void describe(reflect::Type<Mask>& t);
};

// Whether a world point is inside every enabled mask above the object (its own mask excluded).
bool insideMasks(const core::Object& object, core::Vec2 world);

} // namespace ui
