/*
 * Makes an object's canvas group ignore input for a quiet moment after the object is enabled or
 * Hold() is called, and for as long as the object itself is tweening. update() counts the moment
 * down, and apply() passes the result to the group each frame.
 */
#include "game/flow/tap_guard.h"

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace game {

void TapGuard::describe(reflect::Type<TapGuard>& t)
{
    t.field("quietSeconds", &TapGuard::quietSeconds).op("Hold", &TapGuard::Hold);
}

void TapGuard::awake()
{
    group = getComponent<ui::CanvasGroup>();
    if (!group)
        group = object().addComponent<ui::CanvasGroup>();
}

void TapGuard::onEnable() { Hold(); }

void TapGuard::Hold()
{
    // Starts the moment afresh rather than adding to what is left.
    quietLeft = quietSeconds;
    apply();
}

bool TapGuard::quiet() const { return quietLeft > 0 || tween::isTweening(object()); }

void TapGuard::update()
{
    // Real time: the moment is the same whether or not the game is paused.
    if (quietLeft > 0)
        quietLeft -= core::time().unscaledDeltaTime;
    apply();
}

void TapGuard::apply()
{
    if (group)
        group->interactable = !quiet();
}

// The search begins at the object itself, so the nearest guard wins.
TapGuard* TapGuard::above(core::Object& object)
{
    for (core::Object* o = &object; o; o = o->parent())
        if (auto* guard = o->getComponent<TapGuard>())
            return guard;
    return nullptr;
}

} // namespace game
