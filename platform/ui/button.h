#pragma once
// A button: a tap (press and release over it) runs its wired actions while it is interactable.
#include "platform/reflect/call.h"
#include "platform/ui/selectable.h"

namespace ui {

class Button : public Selectable {
public:
    reflect::Actions onClick;

    static void describe(reflect::Type<Button>& t);

    void onPointerClick(const core::PointerEvent& e) override;
    // Runs onClick as a tap would: only while interactable, with the button as the selected object.
    void click();
};

} // namespace ui
