/*
 * Sorts dragged items into dustbins whose lids turn open while an item is near. awake builds the
 * lists from child objects, start records the items' home positions and names them by group, and
 * InitDragFunction opens the drag and shows the counter. beginDragItems stores the group and index
 * of the held item in curDragID and CurEndID, which EndDragItems uses to find the bin, the end
 * object and the home position. Lists indexed by bin (DragHit, lids, lidAngles_, lidTweens_) and
 * by item (DragObjects, homes_, backTweens_) must keep matching lengths and order.
 */
#include "kit/cleaning/dustbin_cleanup.h"

#include "kit/cleaning/drag_core.h"
#include "kit/cleaning/keys.h"
#include "kit/scenes/counter.h"
#include "kit/scenes/sound.h"
#include "platform/core/log.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::cleaning {

using kit::scenes::withSound;
using services::common::ExtensionMethods;
using services::common::SettingsManager;

namespace {
constexpr const char* kWho = "DustbinCleanup";
constexpr float kSlideSeconds = 1;
constexpr const char* kCountSeparator = " / ";

// Looks at direct children only and returns the first exact match, or null, which callers have to
// check.
core::Object* childNamed(const core::Object& parent, const char* name)
{
    for (core::Object* c : parent.children())
        if (c->name() == name)
            return c;
    return nullptr;
}
} // namespace

void DustbinCleanup::describe(reflect::Type<DustbinCleanup>& t)
{
    t.field("DragObjectParent", &DustbinCleanup::DragObjectParent)
        .field("DragEndObjectParent", &DustbinCleanup::DragEndObjectParent)
        .field("ItemSeparator", &DustbinCleanup::ItemSeparator)
        .field("dragCountText", &DustbinCleanup::dragCountText)
        .field("StarParticle", &DustbinCleanup::StarParticle)
        .field("HandArrow", &DustbinCleanup::HandArrow)
        .field("handStartObj", &DustbinCleanup::handStartObj)
        .field("dragPopup", &DustbinCleanup::dragPopup)
        .field("OuterParent", &DustbinCleanup::OuterParent)
        .field("lidSound", &DustbinCleanup::lidSound)
        .field("DragOnStart", &DustbinCleanup::DragOnStart)
        .field("TutorialMode", &DustbinCleanup::TutorialMode)
        .field("EndObjectVisible", &DustbinCleanup::EndObjectVisible)
        .field("hideEndObjects", &DustbinCleanup::hideEndObjects)
        .field("isFreezeMode", &DustbinCleanup::isFreezeMode)
        .field("isFreeze", &DustbinCleanup::isFreeze)
        .field("isEndMove", &DustbinCleanup::isEndMove)
        .field("isLastHide", &DustbinCleanup::isLastHide)
        .field("isSelfOff", &DustbinCleanup::isSelfOff)
        .field("CanLidAnimMode", &DustbinCleanup::CanLidAnimMode)
        .field("ReverseOpen", &DustbinCleanup::ReverseOpen)
        .field("CustomEndMode", &DustbinCleanup::CustomEndMode)
        .field("LevelName", &DustbinCleanup::LevelName)
        .field("onCompleteDrag", &DustbinCleanup::onCompleteDrag)
        .op("InitDragFunction", &DustbinCleanup::InitDragFunction)
        .op("beginDragItems", &DustbinCleanup::beginDragItems)
        .op("onDragItems", &DustbinCleanup::onDragItems)
        .op("EndDragItems", &DustbinCleanup::EndDragItems)
        .op("selfOFF", &DustbinCleanup::selfOFF);
}

// Must run before start, which reads these lists. Clearing first lets a repeated call rebuild them
// instead of adding every child again.
void DustbinCleanup::awake()
{
    DragObjects.clear();
    DragEndObjects.clear();
    DragHit.clear();
    lids.clear();
    if (DragObjectParent)
        for (core::Object* c : DragObjectParent->children())
            DragObjects.emplace_back(c);
    if (DragEndObjectParent)
        for (core::Object* c : DragEndObjectParent->children())
            DragEndObjects.emplace_back(c);
    for (core::Object* c : object().children())
        if (c->name() == keys::kDustbin) {
            DragHit.emplace_back(c);
            // Added even when the bin has no lid, as a null entry, so that lids[b] stays the lid
            // of DragHit[b]; turnLid skips the null.
            lids.emplace_back(childNamed(*c, keys::kLid));
        }
    // Index 0 is the outside position and index 1 the inside one; either can be null, which
    // EndDragItems checks before the slide.
    dustbinMovePoses = {childNamed(object(), keys::kDustBinOutPos), childNamed(object(), keys::kDustBinInPos)};
    DustbinLid = lids.empty() ? nullptr : lids[0];
    lidAngles_.assign(DragHit.size(), 0);
    lidTweens_.assign(DragHit.size(), {});
    backTweens_.assign(DragObjects.size(), {});
}

void DustbinCleanup::start()
{
    homes_.clear();
    // Taken before any drag can move an item. A null item gets a zero vector as a filler so that
    // homes_ keeps the item indexes.
    for (auto& item : DragObjects)
        homes_.push_back(item ? item->transform().position() : core::Vec3{});
    prepareItems(DragObjects, DragEndObjects, hideEndObjects);
    // No sizes: every item is of one group.
    const std::vector<std::string> sizes =
        ItemSeparator.empty() ? std::vector<std::string>{std::to_string(DragObjects.size())} : ItemSeparator;
    groupItems(kWho, sizes, DragObjects, DragHit, tempArr);
    if (!OuterParent)
        core::log(kWho, ": ", object().path(), " has no OuterParent; items are dragged under their own parent");
    if (DragOnStart)
        InitDragFunction();
}

void DustbinCleanup::InitDragFunction()
{
    // openItems adds to the counters, so a second start, for instance through the registered op
    // after DragOnStart, would double them.
    if (started_)
        return;
    started_ = true;
    openItems(DragObjects, TotalDragItems, RemainingItems);
    if (TutorialMode) {
        const auto i = static_cast<std::size_t>(handStartObj);
        // The sign is tested before the index is used, since a negative handStartObj turns into a
        // huge unsigned number. An index out of range just means no hand hint.
        core::Object* item = handStartObj >= 0 && i < DragObjects.size() ? DragObjects[i].get() : nullptr;
        if (!HandArrow)
            core::log(keys::kHandMissing);
        else if (item && !DragHit.empty() && DragHit[0]) {
            HandArrow->setActive(true);
            ExtensionMethods::arrowhandAnim(*HandArrow, *item, *DragHit[0], 1);
        }
        if (dragPopup)
            dragPopup->setActive(true);
    }
    kit::scenes::showCount(dragCountText.get(), CompletedItems, static_cast<long>(DragObjects.size()), kCountSeparator);
}

void DustbinCleanup::beginDragItems(core::Object* obj)
{
    if (isFreeze || finished_)
        return;
    if (TutorialMode && HandArrow)
        ExtensionMethods::HideHand(*HandArrow);
    if (DragObjects.empty()) {
        core::log(keys::kDragObjectNotSet);
        return;
    }
    ItemName n;
    // The index comes from the object's name and is used on backTweens_ below, so it has to be
    // inside the list; an object with any other name is not picked up.
    if (!obj || !readItemName(*obj, n) || n.index < 0 || static_cast<std::size_t>(n.index) >= DragObjects.size())
        return;
    if (!drag_.begin(obj, ui::currentPointer(), OuterParent.get()))
        return;
    // A re-grab while it glides home: the glide stops and the item follows the finger from where it is.
    tween::stop(backTweens_[static_cast<std::size_t>(n.index)]);
    // Stored only after drag_.begin has accepted the pointer. Setting them earlier would let a
    // refused second touch overwrite the group and index of the item already being dragged.
    curDragID = n.group;
    CurEndID = n.index;
}

// lidAngles_ holds the angle a lid is heading for, not its present one. Drag events ask for the
// same angle again and again, and the early return keeps those calls from restarting the turn.
void DustbinCleanup::turnLid(std::size_t bin, float degrees)
{
    if (!CanLidAnimMode || bin >= lids.size() || !lids[bin] || lidAngles_[bin] == degrees)
        return;
    // An angle of 0 means closed, so the sound plays when a lid starts to open and not when it
    // closes.
    if (lidSound && lidAngles_[bin] == 0)
        lidSound->play();
    lidAngles_[bin] = degrees;
    // The earlier turn is stopped first, or a lid sent back halfway would be driven by two tweens
    // at once.
    tween::stop(lidTweens_[bin]);
    lidTweens_[bin] = ExtensionMethods::RotateToZ(*lids[bin], *lids[bin], degrees, kLidSeconds);
}

void DustbinCleanup::onDragItems()
{
    if (isFreeze || DragObjects.empty() || !drag_.drag(ui::currentPointer()))
        return;
    core::Object* item = drag_.item();
    const float open = ReverseOpen ? kLidDegrees : -kLidDegrees;
    // Uses the same distance as the drop but not the group, so a lid also opens for an item its
    // bin will not take. A bin left behind is sent back to 0 in the same pass.
    for (std::size_t b = 0; b < DragHit.size(); ++b)
        if (DragHit[b] && item)
            turnLid(b, distanceBetween(*item, *DragHit[b]) < kDropDistance ? open : 0);
}

void DustbinCleanup::EndDragItems()
{
    if (!drag_.end(ui::currentPointer()))
        return;
    core::Object* item = drag_.item();
    // Saved before drag_.restore puts the item back in its place; the star effect, the target
    // search and the glide home all need the point of release.
    const core::Vec3 dropped = item ? item->transform().position() : core::Vec3{};
    if (!isFreeze && item && !DragHit.empty()) {
        if (findTarget(DragHit, dropped.xy(), curDragID, kDropDistance) >= 0) {
            if (StarParticle) {
                StarParticle->object().transform().setPosition(dropped);
                StarParticle->play();
            } else {
                core::log(keys::kStarNotSet);
            }
            item->setActive(false);
            // The count rises only in freeze mode. With freezeCount 2 the second placement sets
            // isFreeze, which blocks further pick-ups, and the count returns to 0 for the next
            // round.
            if (isFreezeMode && ++curFreezeCount >= freezeCount) {
                isFreeze = true;
                curFreezeCount = 0;
            }
            if (dragPopup)
                dragPopup->setActive(false);
            // CurEndID is the item's own index, so item 3 reveals end object 3 whichever bin took
            // it.
            const auto idx = static_cast<std::size_t>(CurEndID);
            if (EndObjectVisible) {
                if (idx < DragEndObjects.size() && DragEndObjects[idx]) {
                    DragEndObjects[idx]->setActive(true);
                    curEndObj = DragEndObjects[idx];
                } else if (!DragEndObjects.empty()) {
                    core::log(keys::kDragEndNotSet);
                }
            }
            if (CustomEndMode && LevelName == keys::kFridge && curEndObj)
                ExtensionMethods::SetColor(*curEndObj, core::Color{1, 1, 1, 1});
            withSound([](SettingsManager& s) { s.RevealSnd(); });
            countPlaced(CompletedItems, RemainingItems, dragCountText.get(), static_cast<long>(DragObjects.size()),
                        kCountSeparator);
        }
        // Tested after the placement has been counted, so the release that places the last item
        // also finishes. finished_ keeps the slide and the callbacks from running twice.
        if (!finished_ && CompletedItems >= static_cast<int>(DragObjects.size())) {
            core::log(keys::kDragFinished);
            finished_ = true;
            // Slides the first bin from the inside position to the outside one. DragHit[0] can be
            // read here because the enclosing test has ruled out an empty list.
            if (isEndMove && dustbinMovePoses.size() == 2 && dustbinMovePoses[0] && dustbinMovePoses[1] && DragHit[0])
                ExtensionMethods::moveTo(*DragHit[0], *dustbinMovePoses[1], *dustbinMovePoses[0], kSlideSeconds,
                                         object(), keys::kSelfOff);
            if (!onCompleteDrag.empty()) {
                ExtensionMethods::EnableDrag(object(), false);
                // Hiding comes before the callbacks, so with isLastHide they run while this object
                // is already inactive.
                if (isLastHide)
                    object().setActive(false);
                onCompleteDrag.invoke();
            }
        }
    }
    // Runs after every accepted release, placed or not, so no lid stays open; lids already at 0
    // are left alone by turnLid.
    for (std::size_t b = 0; b < DragHit.size(); ++b)
        turnLid(b, 0);
    // Back under its own parent at its own place, gliding from where it was let go to where it lay.
    drag_.restore();
    const auto idx = static_cast<std::size_t>(CurEndID);
    // A placed item was switched off above and so does not glide. For the others restore has
    // already moved the item home, so it is set back to the release point first; without that the
    // glide would have no distance to cover.
    if (item && idx < homes_.size() && item->activeSelf()) {
        item->transform().setPosition(dropped);
        backTweens_[idx] = tween::moveTo(*item, homes_[idx], kBackSeconds).ease(tween::Ease::linear);
    }
}

// Does nothing unless isSelfOff is set, so the object can also stay active after a call.
void DustbinCleanup::selfOFF()
{
    if (isSelfOff)
        object().setActive(false);
}

} // namespace kit::cleaning
