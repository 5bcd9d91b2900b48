/*
 * Runs the wired actions from a pointer click or from click(), which also needs the button active
 * and enabled, and selects it first.
 */
#include "platform/ui/button.h"

#include "platform/reflect/type.h"

namespace ui {

void Button::describe(reflect::Type<Button>& t)
{
    t.base<Selectable>().field("onClick", &Button::onClick).op("Click", &Button::click);
}

void Button::onPointerClick(const core::PointerEvent&)
{
    if (isInteractable())
        onClick.invoke();
}

void Button::click()
{
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    select();
    onClick.invoke();
}

} // namespace ui
