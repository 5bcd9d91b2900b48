#pragma once
// A toggle: each tap flips isOn; the check graphic shows while it is on.
#include "platform/reflect/call.h"
#include "platform/ui/selectable.h"

namespace ui {

class Toggle : public Selectable {
public:
    core::Ref<Graphic> graphic;      // the check mark, enabled while on
    reflect::Actions onValueChanged; // an action without argument receives the new isOn

    static void describe(reflect::Type<Toggle>& t);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on); // runs onValueChanged when it changes
    void setIsOnWithoutNotify(bool on);

    void awake() override;
    void onPointerClick(const core::PointerEvent& e) override;

private:
    void showGraphic();
    bool isOn_ = true;
};

} // namespace ui
