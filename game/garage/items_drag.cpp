#include "game/garage/items_drag.h"

#include "game/garage/assembly_manager.h"
#include "game/garage/part_index.h"
#include "game/garage/sound_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"

namespace game {

namespace {
constexpr const char* kPartTag = "TruckPart";
}

void ItemsDrag::describe(reflect::Type<ItemsDrag>& t) { t.field("isStop", &ItemsDrag::isStop); }

void ItemsDrag::setListScrolling(bool enabled)
{
    if (AssemblyManager* manager = AssemblyManager::Instance.get())
        if (ui::ScrollRect* list = manager->PartsScroller.get())
            list->setEnabled(enabled);
}

void ItemsDrag::onPointerDown(const core::PointerEvent&)
{
    isDone = false;
    presses += 1;
    pressId = ++allPresses;
    startPos = transform().position();
    if (!object().compareTag(kPartTag))
        return;
    if (SoundManager* sounds = SoundManager::Instance.get(); sounds && sounds->PickSound)
        sounds->PickSound->play();
    childNumber = object().siblingIndex();
    object().setAsLastSibling(); // drawn over the other icons while held
    tempScale = transform().localScale();
    setListScrolling(false); // so the drag does not scroll the list
    int index = 0;
    if (!garage::parsePartIndex(object().name(), index))
        return; // no outline to show; the list scrolls again on release
    if (AssemblyManager* manager = AssemblyManager::Instance.get())
        manager->HighLightPart(index);
    const core::Vec3 grow{kGrowBy, kGrowBy, kGrowBy};
    tween::scaleTo(object(), tempScale + grow, 0.5f).ease(tween::Ease::linear);
}

void ItemsDrag::onDrag(const core::PointerEvent& e)
{
    isDone = false;
    if (isStop)
        return;
    core::Vec3 p = transform().position();
    transform().setPosition({e.worldPosition.x, e.worldPosition.y, p.z});
    if (auto* animation = getComponent<anim::Animation>())
        animation->stop();
    if (auto* animator = getComponent<anim::Animator>())
        animator->setEnabled(false);
}

void ItemsDrag::onPointerUp(const core::PointerEvent&) { Released(presses); }

routine::Routine ItemsDrag::Released(unsigned press)
{
    // Physics runs at 50 Hz and frames at 60: a drop can land between two steps. The contact with the
    // outline is looked for in the next step before the drop is judged, so a part let go right on its
    // outline is fitted rather than sent home.
    if (core::time().timeScale > 0)
        co_await routine::nextPhysicsStep();
    if (press != presses)
        co_return; // pressed again meanwhile: that press decides
    if (!collide) {
        isDone = true;
        if (object().compareTag(kPartTag)) {
            object().setSiblingIndex(childNumber);
            tween::scaleTo(object(), tempScale, 0.5f).ease(tween::Ease::easeOutBounce);
        }
    }
    // Another icon picked up while this drop waited for its step now owns the outline and the list.
    if (pressId != allPresses)
        co_return;
    if (AssemblyManager* manager = AssemblyManager::Instance.get())
        manager->HidePart();
    setListScrolling(true);
}

void ItemsDrag::update()
{
    if (!isDone)
        return;
    const core::Vec3 at = transform().position();
    const core::Vec3 to = startPos - at;
    const float distance = to.length();
    const float step = kHomeSpeed * core::time().deltaTime;
    if (distance <= step) {
        transform().setPosition(startPos);
        isDone = false;
    } else {
        transform().setPosition(at + to * (step / distance));
    }
}

void ItemsDrag::onTriggerEnter(const core::Contact& contact)
{
    core::Object* other = contact.other.get();
    if (!other || other->name() != object().name())
        return;
    collide = true;
    if (auto* box = getComponent<physics::BoxCollider2D>())
        box->setEnabled(false);
    setListScrolling(true);
    if (AssemblyManager* manager = AssemblyManager::Instance.get())
        manager->PartMatch(&object(), other);
}

} // namespace game
