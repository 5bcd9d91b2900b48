/*
 * Holds an on/off state and mirrors it in the enabled flag of a check graphic. A click goes
 * through setIsOn, which stores and shows the new state before it runs the wired actions, so they
 * already see it.
 */
#include "platform/ui/toggle.h"

#include "platform/reflect/type.h"
#include "platform/ui/graphic.h"
#include "platform/ui/value_actions.h"

namespace ui {

void Toggle::describe(reflect::Type<Toggle>& t)
{
    t.base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("SetIsOn", &Toggle::setIsOn);
}

void Toggle::awake()
{
    Selectable::awake();
    showGraphic();
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    isOn_ = on;
    showGraphic();
}

void Toggle::setIsOn(bool on)
{
    // Without this, an action that sets the toggle to the same state again would recurse.
    if (on == isOn_)
        return;
    setIsOnWithoutNotify(on);
    invokeWithValue(onValueChanged, on);
}

void Toggle::onPointerClick(const core::PointerEvent&)
{
    if (isInteractable())
        setIsOn(!isOn_);
}

void Toggle::showGraphic()
{
    if (Graphic* g = graphic.get())
        g->setEnabled(isOn_);
}

} // namespace ui
