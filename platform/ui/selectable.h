#pragma once
// What buttons, toggles, sliders and scrollbars share: the interactable flag, the pressed state and the
// colour transition of a target graphic (normal, highlighted while a pressed pointer is over it, pressed,
// disabled). Pressing one makes it the event system's selected object.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace reflect {
template <class T>
class Type;
}

namespace ui {

class Graphic;

enum class Transition { None = 0, ColorTint = 1 };

class Selectable : public core::Component {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    core::Ref<Graphic> targetGraphic; // defaults to the graphic on this object
    core::Color normalColor = core::Color::white();
    core::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    core::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    core::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void describe(reflect::Type<Selectable>& t);

    // Its own flag and its visibility groups both allow it.
    bool isInteractable() const;
    void setInteractable(bool value) { interactable = value; }
    bool isPressed() const { return pointersDown_ > 0 && pointersInside_ > 0; }
    // Makes it the event system's selected object.
    void select();

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onPointerDown(const core::PointerEvent& e) override;
    void onPointerUp(const core::PointerEvent& e) override;
    void onPointerEnter(const core::PointerEvent& e) override;
    void onPointerExit(const core::PointerEvent& e) override;

protected:
    void applyTransition();

private:
    int pointersDown_ = 0;
    int pointersInside_ = 0;
};

} // namespace ui
