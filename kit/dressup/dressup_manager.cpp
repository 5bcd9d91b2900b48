// DressupManagerWOVideoAd: set-up, saved choices, the part panel and the prop panel's pages.
#include "kit/dressup/dressup_manager.h"

#include <algorithm>
#include <cctype>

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
#include "platform/device/settings.h"
#include "platform/prefs/prefs.h"
#include "platform/routine/invoke.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "services/common/common_manager.h"
#include "services/common/extension_methods.h"

namespace kit::dressup {

using services::common::CommonManager;
using services::common::ExtensionMethods;
using services::common::SettingsManager;
namespace wk = kit::scenes::keys;

namespace {

// Kept inside a function so that it is built on first use, whatever the order in which other
// files' statics are set up.
core::Ref<DressupManagerWOVideoAd>& instanceRef()
{
    static core::Ref<DressupManagerWOVideoAd> ref;
    return ref;
}

float heightOf(core::Object& o)
{
    auto* r = o.getComponent<ui::Rect>();
    return r ? r->size().y : 0.0f;
}

// Positions a slot by its anchor when it has a Rect, followed by a layout so the new value takes
// effect. Without a Rect the same numbers become the local position and z is set to 0. anchoredOf
// reads back by the same rule.
void setAnchored(core::Object& o, core::Vec2 at)
{
    if (auto* r = o.getComponent<ui::Rect>()) {
        r->anchoredPosition = at;
        r->layout();
    } else {
        o.transform().setLocalPosition({at.x, at.y, 0});
    }
}

core::Vec2 anchoredOf(core::Object& o)
{
    auto* r = o.getComponent<ui::Rect>();
    return r ? r->anchoredPosition : o.transform().localPosition().xy();
}

// Bounds-checked lookup that gives null for a negative or too large index, as lists filled in the
// scene may be shorter than modelParts. The pointer is valid until the list is resized.
template <class T>
const T* at(const std::vector<T>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

} // namespace

void DressupManagerWOVideoAd::describe(reflect::Type<DressupManagerWOVideoAd>& t)
{
    using M = DressupManagerWOVideoAd;
    // The strings are what outside data and callbacks use, so they must stay as they are even when
    // a member is renamed; OnDrag, for one, already maps to OnDragProp. The ops under keys::
    // constants use the same constants that dropOn passes to ValueUpdate and that the paging
    // methods pass to routine::invoke.
    t.field("isDummyLevel", &M::isDummyLevel)
        .field("nextBtn", &M::nextBtn)
        .field("doneBtn", &M::doneBtn)
        .field("winParticle", &M::winParticle)
        .field("panel2", &M::panel2)
        .field("panel3", &M::panel3)
        .field("panel2S", &M::panel2S)
        .field("panel3S", &M::panel3S)
        .field("p2BtnUp", &M::p2BtnUp)
        .field("p2BtnDown", &M::p2BtnDown)
        .field("p3BtnUp", &M::p3BtnUp)
        .field("p3BtnDown", &M::p3BtnDown)
        .field("p3BtnUpS", &M::p3BtnUpS)
        .field("p3BtnDownS", &M::p3BtnDownS)
        .field("panel2G1", &M::panel2G1)
        .field("panel2G2", &M::panel2G2)
        .field("Panel3PropsParent", &M::Panel3PropsParent)
        .field("extra", &M::extra)
        .field("rewardBtnsParent", &M::rewardBtnsParent)
        .field("panel2Content", &M::panel2Content)
        .field("panel3Content", &M::panel3Content)
        .field("dragParent", &M::dragParent)
        .field("panel3PropsCount", &M::panel3PropsCount)
        .field("runtimeObjPartId", &M::runtimeObjPartId)
        .field("eyeChangPartId", &M::eyeChangPartId)
        .field("hitValue", &M::hitValue)
        .field("runObjHitVal", &M::runObjHitVal)
        .field("levelMode", &M::levelMode)
        .field("isRewardAvailable", &M::isRewardAvailable)
        .field("isScrollAvailable", &M::isScrollAvailable)
        .field("defaultStart", &M::defaultStart)
        .field("isSpriteSetMode", &M::isSpriteSetMode)
        .field("isSpriteGetMode", &M::isSpriteGetMode)
        .field("AutoButtonPosition", &M::AutoButtonPosition)
        .field("isLastHide", &M::isLastHide)
        .field("isRuntimeObjCreateMode", &M::isRuntimeObjCreateMode)
        .field("isEyeClrChangeMode", &M::isEyeClrChangeMode)
        .field("isruntimePropSprChangeMode", &M::isruntimePropSprChangeMode)
        .field("isAdditionlDressup", &M::isAdditionlDressup)
        .field("isNeededToReception", &M::isNeededToReception)
        .field("rewardBtnOffset", &M::rewardBtnOffset)
        .field("rewardParticle", &M::rewardParticle)
        .field("modelParts", &M::modelParts)
        .field("modelPartsDummy", &M::modelPartsDummy)
        .field("extras", &M::extras)
        .field("extraDummyies", &M::extraDummyies)
        .field("p3Groups", &M::p3Groups)
        .field("propsGaps", &M::propsGaps)
        .field("rewardIds", &M::rewardIds)
        .field("nonDragableIds", &M::nonDragableIds)
        .field("IndividualPropSize", &M::IndividualPropSize)
        .field("dressPartIds", &M::dressPartIds)
        .field("colorPartIds", &M::colorPartIds)
        .field("modelPropsSpr", &M::modelPropsSpr)
        .field("panel3PropsSpr", &M::panel3PropsSpr)
        .field("modelPropsClrs", &M::modelPropsClrs)
        .field("eyeClrs", &M::eyeClrs)
        .field("OnComplete", &M::OnComplete)
        .field("bgMove", &M::bgMove)
        .op("StartDressup", &M::StartDressup)
        .op("ShowPanel2", &M::ShowPanel2)
        .op("ShowPanel2Group", &M::ShowPanel2Group)
        .op("ShowPanel2Content", &M::ShowPanel2Content)
        .op("ShowPanel3Content", &M::ShowPanel3Content)
        .op("Scroll2", &M::Scroll2)
        .op("Scroll3", &M::Scroll3)
        .op("ShowPanel3Props", &M::ShowPanel3Props)
        .op("BeginDrag", &M::BeginDrag)
        .op("OnDrag", &M::OnDragProp)
        .op("EndDrag", &M::EndDrag)
        .op("OnClick", &M::OnClick)
        .op("BeginDragDublicateObj", &M::BeginDragDublicateObj)
        .op("OnDragDublicateObj", &M::OnDragDublicateObj)
        .op("EndDragDublicateObj", &M::EndDragDublicateObj)
        .op("ShowRewardedVideo", &M::ShowRewardedVideo)
        .op("RewardUnlock", &M::RewardUnlock)
        .op("VideoAdAvailable", &M::VideoAdAvailable)
        .op("LevelDone", &M::LevelDone)
        .op("LevelFinished", &M::LevelFinished)
        .op("HidePanels", &M::HidePanels)
        .op("LevelFinished1", &M::LevelFinished1)
        .op(keys::kFillUpdate, &M::FillUpdate)
        .op(keys::kFillUpdateExtra, &M::FillUpdateExtra)
        .op(keys::kHideDummy, &M::HideDummy)
        .op(keys::kHideExtrDummy, &M::HideExtrDummy)
        .op(keys::kHideDummyColor, &M::HideDummyColor)
        .op(keys::kEnableScroll, &M::EnableScroll);
}

DressupManagerWOVideoAd* DressupManagerWOVideoAd::instance() { return instanceRef().get(); }

// The manager that woke last is the one instance() returns; an earlier one is simply replaced.
void DressupManagerWOVideoAd::awake() { instanceRef() = this; }

// Guards both the writing and the reading of choices and rewards, so a level outside these limits
// neither stores anything nor picks up a value from a key it does not own.
bool DressupManagerWOVideoAd::savable() const
{
    return wk::isDressupMode(levelMode) && static_cast<int>(modelParts.size()) <= wk::kDressupParts &&
           static_cast<int>(rewardIds.size()) <= wk::kDressupRewards;
}

void DressupManagerWOVideoAd::start()
{
    // Slot counts first: the default of a part never saved depends on the variant's page size.
    P3PropsCount = Panel3PropsParent ? Panel3PropsParent->childCount() : 0;
    // Counts all children of the scrolling content. firstPropOf uses it as the page size, so it
    // has to be known before the first applySaved().
    p3ContentPropsCount = panel3Content ? panel3Content->object().childCount() : 0;
    if ((isSpriteSetMode || isRewardAvailable) && !savable())
        core::log("DressupManagerWOVideoAd: ", object().path(), ": kind '", levelMode,
                  "' is not one the Workshop's reset knows (or has more than ", wk::kDressupParts, " parts or ",
                  wk::kDressupRewards, " rewards); its choices and rewards are not saved");
    // A dummy level just shows the stored look: no panels, slots, rewards or completion flags are
    // set up.
    if (isDummyLevel) {
        if (isSpriteGetMode)
            applySaved();
        return;
    }
    rewardBtnOffset = {0.6f, -0.4f};
    // A video must be loading by the time the child taps a badge (the SDK starts loading once).
    if (isRewardAvailable)
        ads::rewardedSdk().initialize(device::setting("ads.rewardedGameId"), false);
    // One flag per part, which checkCompletion counts; the size must match modelParts for the
    // level to be able to complete.
    isPartsCompleted.assign(modelParts.size(), false);
    // All panel variants start hidden, and ShowPanel2 and ShowPanel3Props show the one in use.
    // This has to come before StartDressup, which opens the first panel.
    for (core::Object* p : {panel2.get(), panel2S.get(), panel3.get(), panel3S.get()})
        show(p, false);
    initiate();
    if (defaultStart)
        StartDressup();
    // fillSlots centres its stack on the parent's origin when positions are not automatic, so the
    // parent is put at zero.
    if (!AutoButtonPosition && Panel3PropsParent)
        setAnchored(*Panel3PropsParent, {0, 0});
}

// Collects the slots and spare badges of the panel variant in use, fills gaps in the panel sprites
// and loads the reward flags. ShowPanel3Props depends on all of these lists, so this runs before
// any panel opens.
void DressupManagerWOVideoAd::initiate()
{
    if (isruntimePropSprChangeMode)
        Grade = prefs::store().getInt(wk::kGrade, 1);
    if (isSpriteGetMode)
        applySaved();
    panel3PropsImg.clear();
    core::Object* slots =
        isScrollAvailable ? (panel3Content ? &panel3Content->object() : nullptr) : Panel3PropsParent.get();
    // Children without an Image are left out, so a slot's index here can differ from its child
    // index.
    if (slots)
        for (core::Object* c : slots->children())
            if (c->getComponent<ui::Image>())
                panel3PropsImg.emplace_back(c);
    scrollable = isScrollAvailable;
    // The badges move to the panel variant in use, so that they show and hide with it.
    core::Object* badgeHome = isScrollAvailable ? panel3S.get() : panel3.get();
    if (rewardBtnsParent && badgeHome)
        rewardBtnsParent->setParent(badgeHome);
    rewardBtns.clear();
    if (rewardBtnsParent)
        for (core::Object* b : rewardBtnsParent->children()) {
            rewardBtns.emplace_back(b);
            b->setActive(false); // spares show only over a locked prop
        }
    // Panel sprites share their index with modelPropsSpr. A missing one falls back to the model
    // sprite, so a level needs separate panel art just where it differs.
    if (panel3PropsSpr.size() < modelPropsSpr.size())
        panel3PropsSpr.resize(modelPropsSpr.size());
    for (std::size_t i = 0; i < modelPropsSpr.size(); ++i)
        if (!panel3PropsSpr[i])
            panel3PropsSpr[i] = modelPropsSpr[i];
    // In automatic mode CommonManager does the layout, so it gets the start height, up to four
    // slots, the panel and the slot parent here; fillSlots later replaces the slots with those
    // filled.
    if (AutoButtonPosition && Panel3PropsParent) {
        CommonManager::parentStartY = anchoredOf(*Panel3PropsParent).y;
        CommonManager::Btns.clear();
        for (std::size_t i = 0; i < panel3PropsImg.size() && i < 4; ++i)
            CommonManager::Btns.push_back(panel3PropsImg[i]);
        CommonManager::panel3 = panel3;
        CommonManager::resize = Panel3PropsParent;
    }
    if (isSpriteGetMode)
        applySaved();
    // All rewards start locked, and stored flags are laid over that. The key is the position in
    // rewardIds, as in unlockReward.
    rewardChecks.assign(rewardIds.size(), 0);
    if (isRewardAvailable && savable())
        for (std::size_t j = 0; j < rewardIds.size(); ++j)
            rewardChecks[j] = prefs::store().getInt(wk::rewardKey(levelMode, static_cast<int>(j)), 0);
}

bool DressupManagerWOVideoAd::isColourPart(int part) const { return contains(colorPartIds, part); }

core::Object* DressupManagerWOVideoAd::dummyOf(int part) const
{
    const auto* d = at(modelPartsDummy, part);
    return d ? d->get() : nullptr;
}

// Props are laid out in one list, with the same number reserved for each part: with 6 per part,
// part 2 starts at prop 12. ShowPanel3Props computes its first prop with the same product, so the
// two must change together.
int DressupManagerWOVideoAd::firstPropOf(int part) const
{
    // A scrolling panel's pages hold as many props as it has slots, so a part's first prop is there.
    return part * (isScrollAvailable ? p3ContentPropsCount : panel3PropsCount);
}

// Gives the prop to show for a part, or -1 when there is none. With 20 props and 6 per part, part
// 2 with nothing stored gives 12, and a stored 25 is logged and also gives 12. Part 4 with nothing
// stored gives -1, because its first prop, 24, is past the end.
int DressupManagerWOVideoAd::savedProp(int part) const
{
    const int count = static_cast<int>(isColourPart(part) ? modelPropsClrs.size() : modelPropsSpr.size());
    const int fallback = firstPropOf(part);
    const int k = savable() ? prefs::store().getInt(wk::decorKey(levelMode, part), fallback) : fallback;
    if (k >= 0 && k < count)
        return k;
    core::log("DressupManagerWOVideoAd: ", object().path(), ": stored prop ", k, " of part ", part,
              " is not one of the ", count, " props; showing prop ", fallback);
    return fallback >= 0 && fallback < count ? fallback : -1;
}

// Puts the stored look on each part. The dummy gets it too, so the first wipe starts from what is
// on screen. Parts that are null or have no valid prop keep the look from the scene.
void DressupManagerWOVideoAd::applySaved()
{
    for (int i = 0; i < static_cast<int>(modelParts.size()); ++i) {
        core::Object* part = modelParts[static_cast<std::size_t>(i)].get();
        if (!part)
            continue;
        const int k = savedProp(i);
        if (k < 0)
            continue;
        const auto ki = static_cast<std::size_t>(k);
        core::Object* dummy = dummyOf(i);
        if (isColourPart(i)) {
            if (dummy)
                ExtensionMethods::SetColor(*dummy, modelPropsClrs[ki]);
            ExtensionMethods::SetColor(*part, modelPropsClrs[ki]);
            // Colour parts are finished here, because k indexes the colour list and may not be a
            // valid sprite index.
            continue;
        }
        if (dummy)
            ExtensionMethods::SetSprite(*dummy, modelPropsSpr[ki], 100, false);
        core::log(keys::kSavedLog, k);
        ExtensionMethods::SetSprite(*part, modelPropsSpr[ki], 100, true);
        // A part's back layer took the same sprite when it was chosen: so it shows again.
        const auto pi = static_cast<std::size_t>(i);
        if (pi < extras.size() && extras[pi])
            ExtensionMethods::SetSprite(*extras[pi], modelPropsSpr[ki], 100, true);
        if (pi < extraDummyies.size() && extraDummyies[pi])
            ExtensionMethods::SetSprite(*extraDummyies[pi], modelPropsSpr[ki], 100, false);
    }
}

// With isAdditionlDressup the done button is there from the start, so the level can be left
// without dropping anything.
void DressupManagerWOVideoAd::StartDressup()
{
    if (isAdditionlDressup)
        show(doneBtn.get(), true);
    ShowPanel2();
}

// Shows one variant of the part panel and hides the other. The opening trigger goes to the plain
// panel alone.
void DressupManagerWOVideoAd::ShowPanel2()
{
    if (isScrollAvailable) {
        show(panel2S.get(), true);
        show(panel2.get(), false);
    } else {
        show(panel2S.get(), false);
        show(panel2.get(), true);
        trigger(panel2.get(), keys::kIn);
    }
}

void DressupManagerWOVideoAd::ShowPanel2Group(int n)
{
    // Any other number leaves the groups as they are but still plays the click.
    if (n == 1 || n == 0) {
        show(panel2G2.get(), n == 1);
        show(panel2G1.get(), n == 0);
    }
    kit::scenes::withSound([](SettingsManager& s) { s.BtnClickSnd(); });
}

namespace {

// Jumps the content to its first page at 0 or its second at y, and shows the button that leads to
// the other page. Without content, the buttons still switch.
void page(ui::Rect* content, float y, bool second, core::Object* up, core::Object* down)
{
    if (content) {
        content->anchoredPosition.y = second ? y : 0;
        content->layout();
    }
    show(down, !second);
    show(up, second);
}

} // namespace

void DressupManagerWOVideoAd::ShowPanel2Content(int n)
{
    // Moving the content can make the scroll bar report a value. Scroll2 and Scroll3 ignore it
    // until EnableScroll runs after kScrollPause, so it cannot overrule the buttons set here. Both
    // panels share this flag.
    scrollable = false;
    page(panel2Content.get(), kPanel2Page, n != 0, p2BtnUp.get(), p2BtnDown.get());
    routine::invoke(*this, keys::kEnableScroll, kScrollPause);
    kit::scenes::withSound([](SettingsManager& s) { s.BtnClickSnd(); });
}

void DressupManagerWOVideoAd::ShowPanel3Content(int n)
{
    scrollable = false;
    page(panel3Content.get(), kPanel3Page, n != 0, p3BtnUpS.get(), p3BtnDownS.get());
    routine::invoke(*this, keys::kEnableScroll, kScrollPause);
    kit::scenes::withSound([](SettingsManager& s) { s.BtnClickSnd(); });
}

void DressupManagerWOVideoAd::EnableScroll() { scrollable = true; }

// Sorts the bar's value into 2 below 0.3, 0 above 0.7 and 1 between; the limits themselves give 1.
// followBar then hides the down button at 2 and the up button at 0, and shows both at 1. A value
// of 0.1 thus leaves just the up button.
int DressupManagerWOVideoAd::ValueCheck(float value) const
{
    if (value < 0.3f)
        return 2;
    if (value > 0.7f)
        return 0;
    return 1;
}

namespace {

void followBar(int check, core::Object* up, core::Object* down)
{
    show(up, check != 0);
    show(down, check != 2);
}

} // namespace

void DressupManagerWOVideoAd::Scroll2(float value)
{
    if (scrollable)
        followBar(ValueCheck(value), p2BtnUp.get(), p2BtnDown.get());
}

void DressupManagerWOVideoAd::Scroll3(float value)
{
    if (scrollable)
        followBar(ValueCheck(value), p3BtnUpS.get(), p3BtnDownS.get());
}

// Finds the record on the object itself or one level up, because a slot's button may be a child of
// the object that carries it. It looks no higher, and null is a valid answer that callers must
// test.
ObjManager* DressupManagerWOVideoAd::managerOf(core::Object* obj) const
{
    if (!obj)
        return nullptr;
    if (auto* m = obj->getComponent<ObjManager>())
        return m;
    return obj->parent() ? obj->parent()->getComponent<ObjManager>() : nullptr;
}

core::Object* DressupManagerWOVideoAd::slotParent() const
{
    return isScrollAvailable ? (panel3Content ? &panel3Content->object() : nullptr) : Panel3PropsParent.get();
}

// Clears the slots before a page is filled. Slots are reused for every part, so badges, links,
// drag locks and visibility from the last page would otherwise show up on the next one.
void DressupManagerWOVideoAd::resetSlots()
{
    for (const auto& slot : panel3PropsImg) {
        ObjManager* m = managerOf(slot.get());
        if (!m)
            continue;
        // The link runs both ways, and both ends are cleared. The badge goes back to the spares,
        // so placeBadges can hand it out again.
        if (core::Object* badge = m->link()) {
            badge->setActive(false);
            if (rewardBtnsParent)
                badge->setParent(rewardBtnsParent.get());
            if (ObjManager* bm = badge->getComponent<ObjManager>())
                bm->setLink(nullptr);
            m->setLink(nullptr);
        }
        core::Object* btn = m->btn ? m->btn.get() : slot.get();
        m->isDragable = true;
        ExtensionMethods::EnableDrag(*btn, true);
        // Each slot starts hidden; fillSlots switches on the ones that get a sprite, and
        // placeBadges skips those left off.
        btn->setActive(false);
    }
}

// A partID of 0 or more opens that part at its first page; -1 turns to the next page and -2 to the
// previous one. Another negative value redraws the current page. Each call rebuilds the slots from
// scratch, in the order reset, fill, badges, non-draggable props.
void DressupManagerWOVideoAd::ShowPanel3Props(int partID)
{
    if (partID >= 0) {
        if (partID >= static_cast<int>(modelParts.size())) {
            core::log("DressupManagerWOVideoAd: ", object().path(), " has no part ", partID);
            return;
        }
        curP3GID = 0;
        curPartID = partID;
        if (const auto* move = at(bgMove, partID))
            move->invoke();
    } else {
        const std::string* groups = at(p3Groups, curPartID);
        // Each character of the group string is one page. The max below keeps the upper limit at 0
        // for an empty string, since std::clamp needs its limits in order.
        const int pages = groups ? static_cast<int>(groups->size()) : 1;
        // The page buttons only show where a page exists; a stray press stays on the pages there are.
        curP3GID = std::clamp(curP3GID + (partID == -1 ? 1 : partID == -2 ? -1 : 0), 0, std::max(0, pages - 1));
    }
    resetSlots();
    int first = 0;
    // A scrolling panel has no groups: it offers all its slots at once, and slots without a sprite
    // stay hidden.
    if (isScrollAvailable) {
        curItemCount = static_cast<int>(panel3PropsImg.size());
        first = p3ContentPropsCount * curPartID;
    } else {
        curItemCount = 0;
        first = panel3PropsCount * curPartID;
        const std::string* groups = at(p3Groups, curPartID);
        // Adds up the pages before the current one and takes the current digit as the count. With
        // groups "453", part 1, 12 props per part and page index 2, first is 12 + 4 + 5 = 21 and
        // the count is 3, so props 21 to 23 show. A character that is not a digit counts as 0.
        for (int g = 0; groups && g <= curP3GID && g < static_cast<int>(groups->size()); ++g) {
            const char c = (*groups)[static_cast<std::size_t>(g)];
            const int n = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
            if (g < curP3GID)
                first += n;
            else
                curItemCount = n;
        }
        if (!groups)
            core::log("DressupManagerWOVideoAd: ", object().path(), " has no prop groups for part ", curPartID);
    }
    // The order matters: fillSlots gives the slots their ids and switches them on, and the badges
    // and the non-draggable test below read those ids.
    fillSlots(first);
    placeBadges();
    for (int i = 0; i < curItemCount && i < static_cast<int>(panel3PropsImg.size()); ++i)
        if (ObjManager* m = managerOf(panel3PropsImg[static_cast<std::size_t>(i)].get()))
            if (contains(nonDragableIds, m->myID))
                m->isDragable = false;
    if (isScrollAvailable) {
        show(panel3S.get(), true);
        if (panel3S)
            if (auto* a = panel3S->getComponent<anim::Animator>(); a && a->hasState(keys::kPane3Anim))
                a->play(keys::kPane3Anim);
    } else {
        const std::string* groups = at(p3Groups, curPartID);
        show(p3BtnUp.get(), curP3GID > 0);
        show(p3BtnDown.get(), groups && curP3GID + 1 < static_cast<int>(groups->size()));
        show(panel3.get(), true);
        // The opening animation plays when a part is chosen, not when its pages are turned.
        if (partID >= 0)
            trigger(panel3.get(), keys::kIn);
    }
    kit::scenes::withSound([](SettingsManager& s) { s.BtnClickSnd(); });
}

// Puts the props from first onwards into the slots and then arranges them. curPartID and
// curItemCount must already be set, since the gap, size and number of slots come from them.
void DressupManagerWOVideoAd::fillSlots(int first)
{
    const float* gapOf = at(propsGaps, curPartID);
    const float gap = gapOf ? *gapOf : 0;
    if (levelMode == "Bag" && Grade == 4 && IndividualPropSize.size() > 2)
        IndividualPropSize[2] = static_cast<int>(kBagSlot);
    const int* sizeOf = at(IndividualPropSize, curPartID);
    const float size = sizeOf ? static_cast<float>(*sizeOf) : 100.0f;
    Objects filled;
    // Each filled slot adds its height and a gap, so starting at minus one gap leaves gaps just
    // between slots. Three slots of height 100 with gap 10 give -10 + 330 = 320.
    float total = -gap;
    for (int i = 0; i < curItemCount && i < static_cast<int>(panel3PropsImg.size()); ++i) {
        const int id = first + i;
        const auto* spr = at(panel3PropsSpr, id);
        // Prop ids without a sprite leave their slot hidden and out of the stack, so the slots
        // that remain close up.
        if (!spr || !*spr)
            continue;
        core::Object* slot = panel3PropsImg[static_cast<std::size_t>(i)].get();
        ObjManager* m = managerOf(slot);
        if (!slot || !m)
            continue;
        core::Object& btn = m->btn ? *m->btn : *slot;
        if (AutoButtonPosition)
            CommonManager::SetSpriteG(btn, *spr);
        else
            CommonManager::SetSprite(btn, *spr, size);
        if (const auto* c = at(modelPropsClrs, id))
            ExtensionMethods::SetColor(btn, *c);
        m->myID = id;
        // The id is kept twice: EndDrag reads it from the name, while the badges and the
        // non-draggable test read myID. The two must agree.
        btn.setName(std::to_string(id));
        btn.setActive(true);
        filled.emplace_back(slot);
        total += heightOf(*slot) + gap;
    }
    if (AutoButtonPosition) {
        // CommonManager arranges the filled slots in this mode, so the stacking below is skipped.
        CommonManager::Btns = filled;
        CommonManager::checkHeight();
        return;
    }
    if (isScrollAvailable || filled.empty())
        return;
    // A vertical stack centred on the panel.
    core::Object& s0 = *filled[0];
    // The first slot's centre lies half its height below the top of the stack. With the total of
    // 320 above, it is at (320 - 100) / 2 = 110.
    setAnchored(s0, {0, (total - heightOf(s0)) / 2});
    for (std::size_t i = 1; i < filled.size(); ++i) {
        core::Object& prev = *filled[i - 1];
        core::Object& s = *filled[i];
        const core::Vec2 p = anchoredOf(prev);
        // Centres are half of both heights plus the gap apart, which also works for slots of
        // different heights. The example goes on to 110 - 100 - 10 = 0 and then -110, so the stack
        // reaches from 160 to -160.
        setAnchored(s, {p.x, p.y - (heightOf(s) + heightOf(prev)) / 2 - gap});
    }
}

// Puts a spare badge over each prop on the page that is listed in rewardIds and not yet unlocked.
// With rewards 4 and 9 and props 6 to 11 showing, only 9 can get one. It relies on resetSlots
// having returned the previous page's badges.
void DressupManagerWOVideoAd::placeBadges()
{
    if (!isRewardAvailable)
        return;
    rewardBtnCount = 0;
    core::Object* parent = slotParent();
    for (int i = 0; i < curItemCount && i < static_cast<int>(panel3PropsImg.size()); ++i) {
        core::Object* slot = panel3PropsImg[static_cast<std::size_t>(i)].get();
        ObjManager* m = managerOf(slot);
        if (!m)
            continue;
        core::Object& prop = m->btn ? *m->btn : *slot;
        if (!prop.activeSelf())
            continue;
        const auto it = std::find(rewardIds.begin(), rewardIds.end(), m->myID);
        if (it == rewardIds.end())
            continue;
        const auto j = static_cast<std::size_t>(it - rewardIds.begin());
        // The flag is looked up by position in rewardIds, the index under which unlockReward set
        // it.
        if (j < rewardChecks.size() && rewardChecks[j] != 0)
            continue;
        if (rewardBtnCount >= static_cast<int>(rewardBtns.size()) ||
            !rewardBtns[static_cast<std::size_t>(rewardBtnCount)]) {
            core::log("DressupManagerWOVideoAd: ", object().path(), ": more locked props on this page than the ",
                      rewardBtns.size(), " badges; prop ", m->myID, " stays open");
            break;
        }
        core::Object& badge = *rewardBtns[static_cast<std::size_t>(rewardBtnCount)];
        ObjManager* bm = badge.getComponent<ObjManager>();
        // A badge without a record gets one on first use and keeps it for later pages.
        if (!bm)
            bm = badge.addComponent<ObjManager>();
        if (parent)
            badge.setParent(parent);
        badge.setName(std::string(keys::kRewardPrefix) + std::to_string(m->myID));
        bm->myID = m->myID;
        // Linked both ways: unlockReward goes from the badge to its prop, and resetSlots from the
        // slot to its badge. The badge points at the button, and the slot's own record points at
        // the badge.
        bm->setLink(&prop);
        m->setLink(&badge);
        badge.setActive(true);
        // Brought to the end of its siblings so that it is drawn over the prop.
        badge.setAsLastSibling();
        const core::Vec3 offset{rewardBtnOffset.x, rewardBtnOffset.y, 0};
        // World positions are used because badge and prop may have different parents. A prop at
        // (2, 1) with offset (0.6, -0.4) puts the badge at (2.6, 0.6).
        badge.transform().setPosition(prop.transform().position() + offset);
        // Stops the drag until the reward is earned; unlockReward or the next resetSlots turns it
        // on again.
        ExtensionMethods::EnableDrag(prop, false);
        if (core::Object* lock = badge.child(0)) {
            // The badge's first child is moved back by the offset, so it lies on the prop while
            // the badge sits to the side. It is zeroed first because badges are reused, and the
            // shift would otherwise add up from page to page.
            lock->transform().setLocalPosition({0, 0, 0});
            lock->transform().setPosition(lock->transform().position() - offset);
            auto* lr = lock->getComponent<ui::Rect>();
            auto* pr = prop.getComponent<ui::Rect>();
            // Takes the prop's size so that it covers the whole prop, whatever prop the badge was
            // on before.
            if (lr && pr)
                lr->setSize(pr->size());
        }
        ++rewardBtnCount;
    }
}

} // namespace kit::dressup
