// DressupManagerWOVideoAd: dragging props onto the model, reward badges and the finish.
#include <algorithm>
#include <charconv>

#include "kit/dressup/dressup_manager.h"
#include "kit/dressup/keys.h"
#include "kit/dressup/obj_manager.h"
#include "kit/dressup/object_steps.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/ads/ads.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer.h"
#include "services/common/common_manager.h"
#include "services/common/extension_methods.h"

namespace kit::dressup {

using services::common::CommonManager;
using services::common::ExtensionMethods;
using services::common::SettingsManager;
namespace wk = kit::scenes::keys;

namespace {

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The prop index a slot's name holds, or `fallback` when the name is not a whole number.
int nameNumber(const core::Object& o, int fallback)
{
    const std::string& n = o.name();
    int v = 0;
    // The number must take up the whole name: "12" gives 12, while "12a", an empty name or a value
    // too large for int gives the fallback. "-3" does parse, and dropOn turns it down later.
    const auto [end, err] = std::from_chars(n.data(), n.data() + n.size(), v);
    return err == std::errc() && end == n.data() + n.size() ? v : fallback;
}

// The top canvas above obj: drawn there, a dragged prop is above every panel and outside their masks.
core::Object* canvasOf(core::Object& obj)
{
    core::Object* found = nullptr;
    // The climb goes on after a hit, so with nested canvases the outermost wins. The result is
    // null when neither obj nor a parent has a canvas.
    for (core::Object* o = &obj; o; o = o->parent())
        if (o->getComponent<ui::Canvas>())
            found = o;
    return found;
}

} // namespace

// Hands the prop to drag_, which OnDragProp then moves and EndDrag closes. obj may be the slot or
// its button, since managerOf also looks one parent up. isDragable comes from the page set-up:
// resetSlots turns it on and ShowPanel3Props turns it off for nonDragableIds.
void DressupManagerWOVideoAd::BeginDrag(core::Object* obj)
{
    if (!obj || finished)
        return; // the panels are closing: props no longer move
    curObj = obj;
    ObjManager* m = managerOf(obj);
    if (!m || !m->isDragable)
        return;
    core::Object* layer = dragParent ? dragParent.get() : canvasOf(*obj);
    if (!drag_.begin(obj, ui::currentPointer(), layer))
        return;
    startPos = obj->transform().position();
}

void DressupManagerWOVideoAd::OnDragProp() { drag_.drag(ui::currentPointer()); }

// Decides the drop by the distance between the dragged prop and the current part, not by what lies
// under the pointer. A runtime part gets a new object made from the prop's sprite; other parts go
// through dropOn. A drop with no part, no record or after the finish changes nothing but still
// reaches the restore.
void DressupManagerWOVideoAd::EndDrag()
{
    if (!drag_.end(ui::currentPointer()))
        return;
    core::Object* obj = drag_.item();
    ObjManager* m = managerOf(obj);
    kit::scenes::withSound([](SettingsManager& s) { s.StopSounds(); });
    core::Object* part = curPartID >= 0 && curPartID < static_cast<int>(modelParts.size())
                             ? modelParts[static_cast<std::size_t>(curPartID)].get()
                             : nullptr;
    if (obj && m && part && !finished) {
        // fillSlots writes the prop id into the button's name, so the name is read first and myID
        // serves when the name is not a number.
        const int a = nameNumber(*obj, m->myID);
        // Measured before drag_.restore(); afterwards the prop would be back in its slot and the
        // distance would say nothing about the drop.
        const float d = ExtensionMethods::getDistance(*part, *obj);
        // This path does not pass through dropOn, so no choice is stored for the part and its own
        // sprite stays as it was. It still counts towards completion.
        if (isRuntimeObjCreateMode && curPartID == runtimeObjPartId) {
            if (d < runObjHitVal && extra) {
                CommonManager::CreateObject(*extra, ExtensionMethods::GetSprite(*obj), obj->transform().position(),
                                            *part, 50);
                PlayReveal(obj);
                checkCompletion();
            }
        } else if (d < hitValue) {
            dropOn(a);
        }
    }
    // Hit or miss, the prop goes back to its slot, under its old parent (inside the scrolling panel).
    drag_.restore();
}

// Applies prop a to the current part: it checks the index, changes the look by a wipe or a pop,
// then stores the choice and updates the progress. curPartID must name an existing, non-null part;
// EndDrag has checked that and it is not checked again here.
void DressupManagerWOVideoAd::dropOn(int a)
{
    core::Object& part = *modelParts[static_cast<std::size_t>(curPartID)];
    const bool colour = isColourPart(curPartID);
    // Colour parts index modelPropsClrs and other parts modelPropsSpr, so the valid range depends
    // on the part. With 5 colours, prop 7 on a colour part is logged and ignored even if a sprite
    // 7 exists.
    const std::size_t count = colour ? modelPropsClrs.size() : modelPropsSpr.size();
    if (a < 0 || static_cast<std::size_t>(a) >= count) {
        core::log("DressupManagerWOVideoAd: ", object().path(), ": prop ", a, " is not one of the ", count,
                  " props of part ", curPartID);
        return;
    }
    const auto ai = static_cast<std::size_t>(a);
    // The eye colour goes on extra in addition to the part's own change below; a prop beyond the
    // end of eyeClrs just skips this step.
    if (isEyeClrChangeMode && curPartID == eyeChangPartId && extra && ai < eyeClrs.size())
        ExtensionMethods::SetColor(*extra, eyeClrs[ai]);
    const auto pi = static_cast<std::size_t>(curPartID);
    core::Object* extraPart = pi < extras.size() ? extras[pi].get() : nullptr;
    core::Object* extraDummy = pi < extraDummyies.size() ? extraDummyies[pi].get() : nullptr;
    auto giveSprite = [&] {
        ExtensionMethods::SetSprite(part, modelPropsSpr[ai], 100, true);
        if (extraPart)
            ExtensionMethods::SetSprite(*extraPart, modelPropsSpr[ai], 100, true);
    };
    // The wipe's callbacks receive no part number, so wipeTarget finds the part through this
    // field. It has to be set before the ValueUpdate calls.
    wipePart_ = curPartID;
    // With a dummy, the part's fill starts at 0 and grows to 1 over kWipeTime while the dummy
    // keeps showing the previous look. The fill drops to 0 before the new sprite or colour is set,
    // so the new look does not flash up whole.
    if (core::Object* dummy = dummyOf(curPartID)) {
        ExtensionMethods::SetFill(part, 0);
        dummy->setActive(true);
        if (extraPart && extraDummy) {
            ExtensionMethods::SetFill(*extraPart, 0);
            extraDummy->setActive(true);
        }
        if (colour) {
            ExtensionMethods::SetColor(part, modelPropsClrs[ai]);
            ExtensionMethods::ValueUpdate(part, 0, 1, kWipeTime, object(), keys::kFillUpdate, keys::kHideDummyColor);
        } else {
            ExtensionMethods::ValueUpdate(part, 0, 1, kWipeTime, object(), keys::kFillUpdate, keys::kHideDummy);
            if (extraPart)
                ExtensionMethods::ValueUpdate(*extraPart, 0, 1, kWipeTime, object(), keys::kFillUpdateExtra,
                                              keys::kHideExtrDummy);
            giveSprite();
        }
    } else {
        // Parts listed in dressPartIds change in place, without the pop.
        if (!contains(dressPartIds, curPartID)) {
            ExtensionMethods::popUp(part, 0, 1, kPopTime);
            if (extraPart)
                ExtensionMethods::popUp(*extraPart, 0, 1, kPopTime);
        }
        // A colour part without a dummy takes its colour at once, so what shows is what is saved.
        if (colour)
            ExtensionMethods::SetColor(part, modelPropsClrs[ai]);
        else
            giveSprite();
    }
    restartParticles();
    PlayReveal(&part);
    // The stored value is the index into the prop lists, not the place on the page, so savedProp
    // can use it without knowing the page.
    if (isSpriteSetMode && savable())
        prefs::store().setInt(wk::decorKey(levelMode, curPartID), a);
    if (isNeededToReception && pi < CommonManager::dress.size()) {
        CommonManager::dress[pi] = modelPropsSpr[ai];
        core::log(keys::kReceptionLog, curPartID);
    }
    // In this mode a single accepted drop is enough for the done button; otherwise every part must
    // have had one.
    if (isAdditionlDressup)
        LevelDone();
    else
        checkCompletion();
}

// Marks the current part and recounts the flags instead of adding one, so dropping a second prop
// on the same part does not count twice. With 5 parts, four different parts done give 4 and the
// button waits for the fifth.
void DressupManagerWOVideoAd::checkCompletion()
{
    if (curPartID >= 0 && curPartID < static_cast<int>(isPartsCompleted.size()))
        isPartsCompleted[static_cast<std::size_t>(curPartID)] = true;
    noOfPartCompleted = static_cast<int>(std::count(isPartsCompleted.begin(), isPartsCompleted.end(), true));
    // The flags are empty until start() sizes them, and stay empty on a dummy level; without the
    // first test, 0 of 0 would count as complete.
    if (!isPartsCompleted.empty() && noOfPartCompleted == static_cast<int>(isPartsCompleted.size()))
        LevelDone();
}

// Switches the particle object off and on again so that a burst still running does not carry over.
// Callers do this before PlayReveal, which moves the particles and plays them.
void DressupManagerWOVideoAd::restartParticles()
{
    if (!rewardParticle)
        return;
    rewardParticle->object().setActive(false);
    rewardParticle->object().setActive(true);
}

// The sound plays even when there are no particles or no object to place them on.
void DressupManagerWOVideoAd::PlayReveal(core::Object* obj)
{
    kit::scenes::withSound([](SettingsManager& s) { s.RevealSnd(); });
    if (!rewardParticle || !obj)
        return;
    rewardParticle->object().transform().setPosition(obj->transform().position());
    rewardParticle->play();
}

// Picks one of four parallel lists for the part being wiped. The extra lists may be shorter than
// modelParts, so an index past the end gives null and the callbacks then do nothing.
core::Object* DressupManagerWOVideoAd::wipeTarget(bool extraLayer, bool dummy) const
{
    const auto pi = static_cast<std::size_t>(wipePart_);
    if (wipePart_ < 0)
        return nullptr;
    const Objects& list = extraLayer ? (dummy ? extraDummyies : extras) : (dummy ? modelPartsDummy : modelParts);
    return pi < list.size() ? list[pi].get() : nullptr;
}

void DressupManagerWOVideoAd::FillUpdate(float v)
{
    if (core::Object* p = wipeTarget(false, false))
        ExtensionMethods::SetFill(*p, v);
}

void DressupManagerWOVideoAd::FillUpdateExtra(float v)
{
    if (core::Object* p = wipeTarget(true, false))
        ExtensionMethods::SetFill(*p, v);
}

// Runs when the sprite wipe ends. The dummy takes the new sprite and stays active, so the next
// drop on this part wipes over the look chosen here.
void DressupManagerWOVideoAd::HideDummy()
{
    core::Object* part = wipeTarget(false, false);
    core::Object* dummy = wipeTarget(false, true);
    if (part && dummy)
        ExtensionMethods::SetSprite(*dummy, ExtensionMethods::GetSprite(*part), 100, false);
}

void DressupManagerWOVideoAd::HideExtrDummy()
{
    // The sprite is read from the main part, not from the extra layer: dropOn gave both the same
    // one.
    core::Object* part = wipeTarget(false, false);
    core::Object* dummy = wipeTarget(true, true);
    if (part && dummy)
        ExtensionMethods::SetSprite(*dummy, ExtensionMethods::GetSprite(*part), 100, false);
}

// Unlike the sprite version, this switches the dummy off after copying the colour; dropOn switches
// it on again for the next wipe.
void DressupManagerWOVideoAd::HideDummyColor()
{
    core::Object* part = wipeTarget(false, false);
    core::Object* dummy = wipeTarget(false, true);
    if (part && dummy) {
        ExtensionMethods::SetColor(*dummy, ExtensionMethods::GetColor(*part));
        dummy->setActive(false);
    }
}

void DressupManagerWOVideoAd::OnClick(core::Object* obj)
{
    curObj = obj;
    if (ObjManager* m = managerOf(obj); m && !m->isDragable)
        core::log(keys::kClickLog, m->myID);
}

// Duplicates move through dupObj_ and dupStart_ instead of drag_, so they keep their parent and
// EndDrag has no part in them.
void DressupManagerWOVideoAd::BeginDragDublicateObj(core::Object* obj)
{
    if (!obj || finished)
        return;
    dupObj_ = obj;
    dupStart_ = obj->transform().position();
}

void DressupManagerWOVideoAd::OnDragDublicateObj()
{
    if (dupObj_)
        ExtensionMethods::getMousePosition(*dupObj_);
}

void DressupManagerWOVideoAd::EndDragDublicateObj()
{
    core::Object* obj = dupObj_.get();
    // Cleared at once, so a late drag event finds nothing to move.
    dupObj_ = nullptr;
    if (!obj)
        return;
    const auto pi = static_cast<std::size_t>(runtimeObjPartId);
    core::Object* part = runtimeObjPartId >= 0 && pi < modelParts.size() ? modelParts[pi].get() : nullptr;
    // A duplicate let go farther than runObjHitVal from the runtime part returns to where this
    // drag began; at exactly that distance it stays. A missing part counts as a miss.
    if (!part || core::distance(part->transform().position(), obj->transform().position()) > runObjHitVal)
        obj->transform().setPosition(dupStart_);
    else
        kit::scenes::withSound([](SettingsManager& s) { s.DropSnd(); });
}

void DressupManagerWOVideoAd::ShowRewardedVideo(core::Object* badge)
{
    ObjManager* bm = badge ? badge->getComponent<ObjManager>() : nullptr;
    // A negative myID marks a badge that unlockReward has already used up.
    if (!bm || bm->myID < 0 || finished) {
        core::log("DressupManagerWOVideoAd: no locked prop under this badge");
        return;
    }
    curRewardBtn = badge;
    ads::RewardedSdk& videos = ads::rewardedSdk();
    if (!videos.isReady()) {
        core::log("DressupManagerWOVideoAd: no rewarded video ready; prop ", bm->myID, " stays locked");
        return;
    }
    // The prop is taken now: if the child pages on while the video plays, the badge may lock another prop
    // by the time it ends, and only the tapped one is earned.
    const int prop = bm->myID;
    core::Ref<DressupManagerWOVideoAd> self(this);
    core::Ref<core::Object> tapped(badge);
    videos.show("", [self, tapped, prop](ads::ShowResult result) {
        // Any result other than Finished, such as a skipped video, leaves the prop locked and
        // writes nothing.
        if (result != ads::ShowResult::Finished) {
            core::log("DressupManagerWOVideoAd: rewarded video ", ads::toString(result), "; prop ", prop,
                      " stays locked");
            return;
        }
        // The manager may be gone when the video ends, so the reference is tested before use;
        // tapped may be empty as well, and unlockReward accepts that.
        if (self)
            self->unlockReward(prop, tapped.get());
    });
}

// Unlocks whatever prop the last tapped badge covers at the time of the call, whereas the video
// callback uses the prop number taken at the tap.
void DressupManagerWOVideoAd::RewardUnlock()
{
    core::Object* badge = curRewardBtn.get();
    ObjManager* bm = badge ? badge->getComponent<ObjManager>() : nullptr;
    if (!bm) {
        core::log("DressupManagerWOVideoAd: no badge was tapped; nothing to unlock");
        return;
    }
    unlockReward(bm->myID, badge);
}

// Works in two stages: the reward is first recorded and stored, then the badge is taken off if it
// still covers this prop. A null badge or one that has moved to another prop therefore does not
// lose the reward.
void DressupManagerWOVideoAd::unlockReward(int prop, core::Object* badge)
{
    const auto it = std::find(rewardIds.begin(), rewardIds.end(), prop);
    if (prop < 0 || it == rewardIds.end()) {
        core::log("DressupManagerWOVideoAd: prop ", prop, " is not a reward; nothing is written");
        return;
    }
    // Rewards are stored by position in rewardIds, not by prop number: with ids 4, 9, 15, prop 9
    // uses key 1. Reordering the list would attach stored unlocks to other props.
    const auto j = static_cast<std::size_t>(it - rewardIds.begin());
    // Grows the list without touching flags already set, so the write below is in range even if
    // initiate() has not sized it.
    if (rewardChecks.size() < rewardIds.size())
        rewardChecks.resize(rewardIds.size(), 0);
    rewardChecks[j] = 1;
    if (savable())
        prefs::store().setInt(wk::rewardKey(levelMode, static_cast<int>(j)), 1);
    ObjManager* bm = badge ? badge->getComponent<ObjManager>() : nullptr;
    if (!bm || bm->myID != prop)
        return; // the badge has moved on: the prop opens the next time its page is shown
    // Read before the links are cleared below; after that the badge no longer leads to its prop.
    core::Object* locked = bm->link();
    restartParticles();
    PlayReveal(locked ? locked : badge);
    badge->setName(keys::kUsedReward);
    badge->setActive(false);
    if (rewardBtnsParent)
        badge->setParent(rewardBtnsParent.get());
    // Undoes the lock made by placeBadges: dragging comes back, and both links go, so that
    // resetSlots does not handle this badge through the slot again.
    if (locked) {
        ExtensionMethods::EnableDrag(*locked, true);
        if (ObjManager* pm = managerOf(locked))
            pm->setLink(nullptr);
    }
    bm->setLink(nullptr);
    // ShowRewardedVideo refuses a badge with this id. placeBadges gives it a new id, name and
    // links when it reuses the badge.
    bm->myID = -1;
    if (curRewardBtn.get() == badge)
        curRewardBtn = nullptr;
}

void DressupManagerWOVideoAd::VideoAdAvailable()
{
    core::log(keys::kVideoLog);
    isVideoAdAvailable = true;
}

// Offers the done button; the level ends when LevelFinished runs.
void DressupManagerWOVideoAd::LevelDone()
{
    if (!finished)
        show(doneBtn.get(), true);
}

void DressupManagerWOVideoAd::LevelFinished()
{
    if (finished)
        return; // a second press during the closing: OnComplete runs once
    // Set before OnComplete, so a listener that calls back in here returns at once, and BeginDrag
    // and LevelDone are blocked from now on.
    finished = true;
    // A prop still in the hand goes back to its slot before the panels close, as otherwise it
    // would be left on the drag layer.
    if (drag_.dragging())
        drag_.restore();
    kit::scenes::withSound([](SettingsManager& s) { s.BtnClickSnd(); });
    show(doneBtn.get(), false);
    trigger(panel2.get(), keys::kOut);
    trigger(panel3.get(), keys::kOut);
    // The scrolling panels have no closing animation: they go.
    show(panel2S.get(), false);
    show(panel3S.get(), false);
    ExtensionMethods::EnableDrag(object(), false);
    if (isLastHide)
        object().setActive(false);
    OnComplete.invoke();
    const auto pi = static_cast<std::size_t>(runtimeObjPartId);
    // Passes on how many children the runtime part has at the finish.
    if (isRuntimeObjCreateMode && runtimeObjPartId >= 0 && pi < modelParts.size() && modelParts[pi])
        CommonManager::objCount = modelParts[pi]->childCount();
}

// Closes the panels without setting finished or calling OnComplete, so the dress-up can still go
// on afterwards.
void DressupManagerWOVideoAd::HidePanels()
{
    kit::scenes::withSound([](SettingsManager& s) { s.BtnClickSnd(); });
    show(doneBtn.get(), false);
    trigger(panel2.get(), keys::kOut);
    trigger(panel3.get(), keys::kOut);
}

void DressupManagerWOVideoAd::LevelFinished1()
{
    show(nextBtn.get(), true);
    show(winParticle.get(), true);
    kit::scenes::withSound([](SettingsManager& s) { s.LevelFinishSnd(); });
}

} // namespace kit::dressup
