/*
 * Runs one prop panel from opening to completion. start hides the panel, puts the stored prop on
 * the part in isSpriteGetMode and opens the panel itself only for isDefaultStart. BeginDrag, Drag
 * and EndDrag share drag_, curObj and curId: the first claims the pointer and picks the prop, the
 * last measures the drop and applies partSprs[curId] on a hit. FromDone sets done_, which stops
 * further drops, and the closing steps then follow one another by name through tweens until
 * OnComplete runs.
 */
#include "kit/dressup/simple_dressup.h"

#include <charconv>

#include "kit/dressup/keys.h"
#include "kit/scenes/keys.h"
#include "kit/scenes/sound.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "services/common/extension_methods.h"

namespace kit::dressup {

using services::common::ExtensionMethods;
using services::common::SettingsManager;
namespace wk = kit::scenes::keys;

namespace {

// The whole name must be a number: "12" gives 12, while "12a" and an empty name fail. "12a" still
// writes 12 to out before failing, so callers may use out only when the result is true.
bool integerName(const core::Object& o, int& out)
{
    const std::string& n = o.name();
    const auto [end, err] = std::from_chars(n.data(), n.data() + n.size(), out);
    return err == std::errc() && end == n.data() + n.size() && !n.empty();
}

// Gives null for a negative index, one past the end or an empty entry, so callers need a single
// check. The pointer leads into the list and must not be kept across SetPanelPropsSpr, which
// refills partSprs.
const render::SpriteRef* at(const std::vector<render::SpriteRef>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)]
               ? &list[static_cast<std::size_t>(i)]
               : nullptr;
}

// The prop button's visibility: its group's alpha when it has one, else its picture's.
void fade(core::Object& o, float alpha)
{
    if (auto* g = o.getComponent<ui::CanvasGroup>()) {
        g->alpha = alpha;
    } else if (auto* img = o.getComponent<ui::Image>()) {
        // Only the alpha of the copied colour changes, so the picture keeps its tint.
        core::Color c = img->color;
        c.a = alpha;
        img->setColor(c);
    }
}

} // namespace

void SimpleDressup::describe(reflect::Type<SimpleDressup>& t)
{
    using S = SimpleDressup;
    // Operations registered through keys constants are the ones the tweens below call by name; a
    // name changed on one side only would break that step of the chain.
    t.field("hand", &S::hand)
        .field("nextBtn", &S::nextBtn)
        .field("moreBtn", &S::moreBtn)
        .field("doneBtn", &S::doneBtn)
        .field("hAd", &S::hAd)
        .field("runObj", &S::runObj)
        .field("part", &S::part)
        .field("partDummy", &S::partDummy)
        .field("endAnimObj", &S::endAnimObj)
        .field("extra", &S::extra)
        .field("rewP", &S::rewP)
        .field("hitValue", &S::hitValue)
        .field("isDefaultStart", &S::isDefaultStart)
        .field("isSpriteGetMode", &S::isSpriteGetMode)
        .field("isSpriteSetMode", &S::isSpriteSetMode)
        .field("isLastHide", &S::isLastHide)
        .field("isPopMode", &S::isPopMode)
        .field("isSprChangeMode", &S::isSprChangeMode)
        .field("isFirstMove", &S::isFirstMove)
        .field("levelMode", &S::levelMode)
        .field("panelProps", &S::panelProps)
        .field("movePoses", &S::movePoses)
        .field("partSprs", &S::partSprs)
        .field("dragSprs", &S::dragSprs)
        .field("partTotalSprs", &S::partTotalSprs)
        .field("OnComplete", &S::OnComplete)
        .op("StartPanel", &S::StartPanel)
        .op(keys::kStartHand, &S::StartHand)
        .op("SetPanelPropsSpr", &S::SetPanelPropsSpr)
        .op("BeginDrag", &S::BeginDrag)
        .op("Drag", &S::Drag)
        .op("EndDrag", &S::EndDrag)
        .op(keys::kFillUpdate, &S::FillUpdate)
        .op(keys::kHideDummy, &S::HideDummy)
        .op("FromDone", &S::FromDone)
        .op(keys::kDoLevelEnd, &S::DoLevelEnd)
        .op(keys::kDoInvoke, &S::DoInvoke)
        .op("PlayReveal", &S::PlayReveal)
        .op("LevelEnd", &S::LevelEnd);
}

// Gates each read and write of the stored prop and style; for a kind it rejects, reads fall back
// to prop 0 or kDefaultStyle.
bool SimpleDressup::savable() const { return wk::isDressupMode(levelMode); }

void SimpleDressup::start()
{
    // Must come before StartPanel at the end, which shows the panel again; reversed, a
    // default-start panel would stay hidden.
    object().setActive(false);
    if ((isSpriteSetMode || isSpriteGetMode || isSprChangeMode) && !savable())
        core::log("SimpleDressup: ", object().path(), ": kind '", levelMode,
                  "' is not one the Workshop's reset knows; its choice is neither saved nor read");
    // The saved prop is an index into the panel's props: in the stored style when the panel takes one.
    if (isSprChangeMode)
        SetPanelPropsSpr();
    // Needs partSprs as SetPanelPropsSpr left it, since the stored index counts within the current
    // style. With four props, a stored 6 falls back to 0.
    if (isSpriteGetMode && part) {
        int k = savable() ? prefs::store().getInt(wk::decorKey(levelMode), 0) : 0;
        if (!at(partSprs, k)) {
            core::log("SimpleDressup: ", object().path(), ": stored prop ", k, " is not one of the ", partSprs.size(),
                      " props; showing prop 0");
            k = 0;
        }
        // Looked up again because prop 0 may be absent too; the part then keeps the picture it
        // has.
        if (const render::SpriteRef* s = at(partSprs, k)) {
            // The dummy gets the same sprite because the first drop shows it as it is, without
            // copying the part's picture.
            if (partDummy)
                ExtensionMethods::SetSprite(*partDummy, *s, 100, false);
            ExtensionMethods::SetSprite(*part, *s, 100, true);
        }
    }
    if (isDefaultStart)
        StartPanel();
}

void SimpleDressup::StartPanel()
{
    object().setActive(true);
    // Entry 1 of movePoses is the open position and entry 0 the exit used by DoLevelEnd. Without a
    // usable entry 1 the hand starts at once.
    if (isFirstMove && movePoses.size() > 1 && movePoses[1])
        ExtensionMethods::moveToEffect(object(), object(), *movePoses[1], tween::Ease::spring, kFlyTime, object(),
                                       keys::kStartHand);
    else
        StartHand();
    // Covers a panel opened before start has run, and tries again when the earlier call found no
    // style that fits.
    if (isSprChangeMode && !styled_)
        SetPanelPropsSpr();
}

void SimpleDressup::StartHand()
{
    if (hand && part) {
        hand->setActive(true);
        ExtensionMethods::arrowhandAnim(*hand, object(), *part, kHandTime);
    }
}

void SimpleDressup::SetPanelPropsSpr()
{
    const int n = static_cast<int>(panelProps.size());
    const int total = static_cast<int>(partTotalSprs.size());
    int style = savable() ? prefs::store().getInt(wk::styleKey(levelMode), kDefaultStyle) : kDefaultStyle;
    if (n == 0)
        return;
    // partTotalSprs holds consecutive blocks of n sprites, one block per style. With n = 4 and 12
    // sprites, style 2 takes 8 to 11; style 3 would need 16, so style 1 (4 to 7) is used. With 6
    // sprites style 1 does not fit either and style 0 takes 0 to 3.
    auto fits = [&](int s) { return s >= 0 && (s + 1) * n <= total; };
    if (!fits(style)) {
        core::log("SimpleDressup: ", object().path(), ": style ", style, " needs props ", style * n, " to ",
                  style * n + n - 1, " of ", total, "; using style ", fits(kDefaultStyle) ? kDefaultStyle : 0);
        style = fits(kDefaultStyle) ? kDefaultStyle : 0;
        if (!fits(style))
            return; // not even one style's worth: the panel keeps the props it has
    }
    styleId = style;
    // Set only once a style fits, so StartPanel can tell a filled panel from a failed attempt.
    styled_ = true;
    partSprs.assign(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        const render::SpriteRef& s = partTotalSprs[static_cast<std::size_t>(styleId * n + i)];
        // Filled even when the button is null, which keeps prop i at index i.
        partSprs[static_cast<std::size_t>(i)] = s;
        if (core::Object* b = panelProps[static_cast<std::size_t>(i)].get())
            ExtensionMethods::ChangSprite(*b, s);
    }
}

void SimpleDressup::BeginDrag(core::Object* obj)
{
    if (!obj || done_ || !runObj)
        return;
    // The claim comes before any state changes, so a refused second finger leaves the first drag's
    // curObj and curId untouched.
    if (!drag_.begin(runObj.get(), ui::currentPointer()))
        return; // another finger holds the drag copy
    if (hand)
        ExtensionMethods::HideHand(*hand);
    curObj = obj;
    // Hidden by alpha rather than deactivated; EndDrag brings it back with alpha 1.
    fade(*obj, 0);
    curSpr = ExtensionMethods::GetSprite(*obj);
    int id = 0;
    // The button's name is its prop index: a button named "3" picks entry 3 of both dragSprs and
    // partSprs.
    if (integerName(*obj, id))
        curId = id;
    startPos = obj->transform().position();
    runObj->transform().setPosition(startPos);
    runObj->transform().setRotation(obj->transform().rotation());
    runObj->transform().setLocalScale(obj->transform().localScale());
    // dragSprs is optional; without an entry for this prop the copy shows the button's own
    // picture.
    const render::SpriteRef* d = at(dragSprs, curId);
    ExtensionMethods::ChangSprite(*runObj, d ? *d : curSpr);
    runObj->setActive(true);
}

void SimpleDressup::Drag() { drag_.drag(ui::currentPointer()); }

void SimpleDressup::EndDrag()
{
    // A pointer that does not hold the drag changes nothing here.
    if (!drag_.end(ui::currentPointer()))
        return;
    // done_ is checked again because Done can be pressed during a drag: the prop is then not
    // applied, but the button and the copy are still reset below.
    if (runObj && part && !done_) {
        // Depth is ignored. With hitValue 1, an offset of (0.3, 0.4) gives 0.5 and hits; a
        // distance of exactly 1 misses, as the test is strict.
        dist = core::distance(runObj->transform().position().xy(), part->transform().position().xy());
        const render::SpriteRef* chosen = at(partSprs, curId);
        if (dist < hitValue && !chosen)
            core::log("SimpleDressup: ", object().path(), ": prop ", curId, " has no sprite for the part");
        if (dist < hitValue && chosen) {
            if (extra)
                extra->setActive(false);
            if (partDummy) {
                // isFirst turns true with the first drop, so this branch serves the later ones:
                // the dummy takes the part's old picture, which must happen before the part gets
                // the new sprite below.
                if (isFirst) {
                    ExtensionMethods::SetSprite(*partDummy, ExtensionMethods::GetSprite(*part), 100, true);
                } else {
                    isFirst = true;
                    partDummy->setActive(true);
                }
                // Emptied first so the new picture does not flash at full size before the tween
                // fills it from 0 to 1 through FillUpdate; HideDummy then removes the old one.
                ExtensionMethods::SetFill(*part, 0);
                ExtensionMethods::ValueUpdate(*part, 0, 1, kWipeTime, object(), keys::kFillUpdate, keys::kHideDummy);
            } else if (isPopMode) {
                ExtensionMethods::popUp(*part, 0, 1, kPopTime);
            }
            if (endAnimObj) {
                endAnimObj->setActive(true);
                if (auto* a = endAnimObj->getComponent<anim::Animator>(); a && a->hasState(keys::kEndAnim))
                    a->play(keys::kEndAnim);
                if (const render::SpriteRef* d = at(dragSprs, curId))
                    ExtensionMethods::ChangSprite(*endAnimObj, *d);
            }
            ExtensionMethods::ChangSprite(*part, *chosen);
            // Saves the index within the panel, not within partTotalSprs: prop 1 of style 2 with
            // four props is stored as 1, not 9, and start resolves it after loading the style.
            if (isSpriteSetMode && savable())
                prefs::store().setInt(wk::decorKey(levelMode), curId);
            PlayReveal(part.get());
            if (doneBtn)
                doneBtn->setActive(true);
        }
    }
    // From here on hits and misses are treated alike: the button reappears and the copy is hidden.
    if (curObj)
        fade(*curObj, 1);
    // The copy goes; the prop button never moved.
    drag_.restore();
    if (runObj)
        runObj->setActive(false);
}

void SimpleDressup::FillUpdate(float val)
{
    if (part)
        ExtensionMethods::SetFill(*part, val);
}

void SimpleDressup::HideDummy()
{
    if (partDummy)
        partDummy->setActive(false);
    if (endAnimObj)
        endAnimObj->setActive(false);
}

void SimpleDressup::FromDone()
{
    if (done_)
        return; // a second press while the panel shrinks: OnComplete runs once
    // Set before the shrink begins, so BeginDrag refuses new drags while the panel is closing.
    done_ = true;
    if (doneBtn)
        doneBtn->setActive(false);
    if (hand)
        ExtensionMethods::HideHand(*hand);
    ExtensionMethods::scaleTo(object(), 0, 0, 0, kShrinkTime, object(), keys::kDoLevelEnd);
}

void SimpleDressup::DoLevelEnd()
{
    ExtensionMethods::EnableDrag(object(), false);
    // Exactly one branch leads to OnComplete: directly, or through DoInvoke after the flight to
    // movePoses[0].
    if (isLastHide && !movePoses.empty() && movePoses[0])
        ExtensionMethods::moveToEffect(object(), object(), *movePoses[0], tween::Ease::spring, kFlyTime, object(),
                                       keys::kDoInvoke);
    else
        OnComplete.invoke();
}

void SimpleDressup::DoInvoke()
{
    // Hidden before OnComplete, so a handler that shows the panel again is not undone.
    object().setActive(false);
    OnComplete.invoke();
}

void SimpleDressup::PlayReveal(core::Object* obj)
{
    // The sound plays even when there is no particle system or object to place it on.
    kit::scenes::withSound([](SettingsManager& s) { s.RevealSnd(); });
    if (!rewP || !obj)
        return;
    rewP->object().transform().setPosition(obj->transform().position());
    rewP->play();
}

void SimpleDressup::LevelEnd()
{
    if (nextBtn)
        nextBtn->setActive(true);
    kit::scenes::withSound([](SettingsManager& s) { s.LevelFinishSnd(); });
    if (hAd)
        hAd->setActive(true);
    if (moreBtn)
        moreBtn->setActive(true);
}

} // namespace kit::dressup
