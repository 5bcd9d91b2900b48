/*
 * Pairs each drag object with the target of the same index, using the object's name as the link.
 * start() writes the indices into the names, ShowTool() opens dragging through isDragStart, and
 * BeginDrag() reads the name back into curIndex. EndDrag() uses curIndex to find the target, hit
 * part, animator and grid object, while drag_ handles the movement and look_ the appearance. A hit
 * goes to CommonStep(), which counts placed objects and ends in DoInvoke(), directly or after the
 * fly-out.
 */
#include "kit/tools/drag_tool_setup.h"

#include "kit/assembly/group_slots.h"
#include "kit/scenes/sound.h"
#include "kit/scenes/step_controls.h"
#include "kit/tools/keys.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

namespace {
// Gives null for an index outside the list, so callers can treat short or empty optional lists as
// "not set": for a list of 3, both 3 and -1 give null. The pointer refers into the vector and must
// not be kept across a change of its size.
template <class T>
T* entry(std::vector<T>& list, int i)
{
    const auto u = static_cast<std::size_t>(i);
    return i >= 0 && u < list.size() ? &list[u] : nullptr;
}
} // namespace

void DragToolSetup::describe(reflect::Type<DragToolSetup>& t)
{
    using T = DragToolSetup;
    t.field("soundIndex", &T::soundIndex)
        .field("hitValue", &T::hitValue)
        .field("startRotateZ", &T::startRotateZ)
        .field("defaultStart", &T::defaultStart)
        .field("isLastHide", &T::isLastHide)
        .field("isFirstMove", &T::isFirstMove)
        .field("isLastMove", &T::isLastMove)
        .field("ispopUp", &T::ispopUp)
        .field("hand", &T::hand)
        .field("nextBtn", &T::nextBtn)
        .field("moreBtn", &T::moreBtn)
        .field("hAd", &T::hAd)
        .field("dragParent", &T::dragParent)
        .field("rewP", &T::rewP)
        .field("dragObjs", &T::dragObjs)
        .field("endObjs", &T::endObjs)
        .field("dragHitObjs", &T::dragHitObjs)
        .field("dragSprs", &T::dragSprs)
        .field("animators", &T::animators)
        .field("gridObjs", &T::gridObjs)
        .field("movePoses", &T::movePoses)
        .field("panel", &T::panel)
        .field("OnComplete", &T::OnComplete)
        .op(keys::kStartTool, &T::StartTool)
        .op("ShowTool", &T::ShowTool)
        .op("BeginDrag", &T::BeginDrag)
        .op("onDrag", &T::OnDragOp)
        .op("EndDrag", &T::EndDrag)
        .op("CommonStep", &T::CommonStep)
        .op("PlayReveal", &T::PlayReveal)
        .op(keys::kDoInvoke, &T::DoInvoke)
        .op("setSounds", &T::setSounds)
        .op("LevelFinished1", &T::LevelFinished1);
}

void DragToolSetup::start()
{
    // A null entry is skipped but still uses up its index, so the later names keep matching their
    // targets.
    for (std::size_t i = 0; i < dragObjs.size(); ++i)
        if (dragObjs[i])
            dragObjs[i]->setName(std::to_string(i));
    ExtensionMethods::Active(endObjs, false);
    isPlaced_.assign(endObjs.size(), false);
    // If ShowTool() has already run, isDragStart is true and dragging must stay enabled.
    if (!isDragStart)
        ExtensionMethods::EnableDrag(object(), false);
    if (!defaultStart)
        return;
    if (isFirstMove && movePoses.size() >= 2 && movePoses[0] && movePoses[1])
        ExtensionMethods::moveTo(mover(), *movePoses[0], *movePoses[1], 1, object(), keys::kStartTool);
    else
        StartTool();
}

void DragToolSetup::StartTool() { ShowTool(); }

void DragToolSetup::ShowTool()
{
    object().setActive(true);
    // The fly-in replaces the pop-up. A scale of 0 is exchanged for 1, because a pop-up to size 0
    // would leave nothing to see.
    if (ispopUp && !isFirstMove) {
        const float s = object().transform().localScale().x;
        ExtensionMethods::popUp(object(), 0, s == 0 ? 1 : s, 1);
    }
    ExtensionMethods::VisibleObj(object(), true);
    ExtensionMethods::EnableDrag(object(), true);
    isDragStart = true;
    if (hand && !endObjs.empty() && endObjs[0] && !dragObjs.empty() && dragObjs[0])
        ExtensionMethods::arrowhandAnim(*hand, *dragObjs[0], *endObjs[0], 1);
}

void DragToolSetup::BeginDrag(core::Object* obj)
{
    // Refusing a second object during a drag keeps curIndex on the one being carried, which
    // EndDrag() relies on.
    if (!isDragStart || !obj || drag_.dragging())
        return;
    int index = -1;
    if (!kit::assembly::parseId(obj->name(), index) || !entry(endObjs, index) || !endObjs[index]) {
        core::log(object().path(), ": \"", obj->name(), "\" names no target; not taken");
        return;
    }
    if (index < static_cast<int>(isPlaced_.size()) && isPlaced_[static_cast<std::size_t>(index)])
        return; // placed already
    // curIndex, the hand and the preview are touched only after the protocol accepts the drag, so
    // a refused begin changes none of them.
    if (!drag_.begin(obj, ui::currentPointer(), dragParent.get()))
        return;
    curIndex = index;
    if (hand)
        ExtensionMethods::HideHand(*hand);
    const render::SpriteRef* picture = entry(dragSprs, index);
    look_.take(*obj, startRotateZ, picture ? *picture : render::SpriteRef{}, animatorOf(index));
    core::Object& place = *endObjs[static_cast<std::size_t>(index)];
    place.setActive(true);
    ExtensionMethods::setAlpha(place, kPreviewAlpha);
    obj->setAsLastSibling();
}

void DragToolSetup::OnDragOp()
{
    if (isDragStart)
        drag_.drag(ui::currentPointer());
}

void DragToolSetup::EndDrag()
{
    if (!isDragStart || !drag_.end(ui::currentPointer()))
        return;
    core::Object* obj = drag_.item();
    auto* placeRef = entry(endObjs, curIndex);
    if (!obj || !placeRef || !*placeRef) {
        drag_.restore();
        return;
    }
    core::Object& place = **placeRef;
    core::Object* hit = obj;
    if (auto* h = entry(dragHitObjs, curIndex); h && *h)
        hit = h->get();
    // Measured before restore() and letGo() act on the object, so neither can affect the result.
    // With hitValue 1, a distance of 0.99 places the object and exactly 1 is a miss.
    const float dist = ExtensionMethods::getDistance(*hit, place);
    drag_.restore();
    look_.letGo(*obj, 0, animatorOf(curIndex));
    // Ends the preview for both outcomes: a hit leaves the place fully visible, a miss hides it
    // below, and the next BeginDrag() sets the preview alpha again.
    ExtensionMethods::setAlpha(place, 1);
    if (dist < hitValue) {
        obj->setActive(false);
        if (auto* g = entry(gridObjs, curIndex); g && *g)
            (*g)->setActive(false);
        isPlaced_[static_cast<std::size_t>(curIndex)] = true;
        look_.keep();
        CommonStep();
        PlayReveal(&place);
    } else {
        look_.giveBack(*obj);
        place.setActive(false);
    }
}

core::Object* DragToolSetup::animatorOf(int index)
{
    const core::Ref<core::Object>* a = entry(animators, index);
    return a ? a->get() : nullptr;
}

void DragToolSetup::CommonStep()
{
    // With 3 targets the first two hits return early at 1 and 2; the third makes placed 3 and goes
    // on to the end.
    ++placed;
    if (placed < static_cast<int>(endObjs.size()))
        return;
    if (isLastHide)
        object().setActive(false);
    if (isLastMove && movePoses.size() >= 2 && movePoses[0] && movePoses[1])
        ExtensionMethods::moveTo(mover(), *movePoses[1], *movePoses[0], 1, object(), keys::kDoInvoke);
    else
        DoInvoke();
}

void DragToolSetup::PlayReveal(core::Object* obj)
{
    withSound([](SettingsManager& s) { s.RevealSnd(); });
    if (rewP && obj) {
        ExtensionMethods::SetPosition(rewP->object(), *obj);
        rewP->play();
    }
}

void DragToolSetup::DoInvoke() { OnComplete.invoke(); }

void DragToolSetup::setSounds()
{
    const int n = soundIndex;
    withSound([n](SettingsManager& s) { s.PlayAtOnce(n); });
}

void DragToolSetup::LevelFinished1() { kit::scenes::levelFinished(nextBtn.get(), moreBtn.get(), hAd.get()); }

} // namespace kit::tools
