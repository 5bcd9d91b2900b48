/*
 * Changes a tool's angle, picture and animation at pick-up; letGo undoes the angle and animation,
 * while giveBack separately restores the picture.
 */
#include "kit/tools/drag_look.h"

#include "kit/assembly/group_slots.h"
#include "platform/anim/animator.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using services::common::ExtensionMethods;

void enableAnimator(core::Object* obj, bool on)
{
    if (!obj)
        return;
    if (auto* a = obj->getComponent<anim::Animator>())
        a->setEnabled(on);
}

void DragLook::take(core::Object& tool, float angleZ, const render::SpriteRef& dragPicture, core::Object* animator)
{
    ExtensionMethods::SetRotation(tool, 0, 0, angleZ);
    swapped_ = false;
    if (dragPicture) {
        // Saved before the drag picture goes on, since afterwards the tool no longer shows its
        // own.
        own_ = ExtensionMethods::GetSprite(tool);
        kit::assembly::showPicture(tool, dragPicture);
        swapped_ = true;
    }
    enableAnimator(animator, true);
}

void DragLook::letGo(core::Object& tool, float restZ, core::Object* animator)
{
    enableAnimator(animator, false);
    ExtensionMethods::SetRotation(tool, 0, 0, restZ);
}

void DragLook::giveBack(core::Object& tool)
{
    // Without a swap, or with no picture saved, the tool keeps what it shows.
    if (swapped_ && own_)
        kit::assembly::showPicture(tool, own_);
    swapped_ = false;
}

} // namespace kit::tools
