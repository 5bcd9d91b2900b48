/*
 * Shows and hides scene objects by starting tweens on them. A name is looked up first, then the
 * overload taking the object decides whether anything may start, and spinIn() or spinOut() sets
 * the start pose and launches the animation. An animated close leaves the object active until a
 * completion callback, named by its op, deactivates it. Slides share startPos, filled by
 * SetPosition() as a slide-out begins and emptied by HideMeMove() at its end, so the next slide-in
 * starts from the object's own place.
 */
#include "services/ads/panel_handler.h"

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/settings.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "services/ads/admob_ads.h"
#include "services/ads/parental_gate.h"

namespace services {
namespace {

// Generation and index together form the key, so an object that reuses an index gets a key of its
// own. Generation 2 with index 5 gives 8589934597; the widening must come before the shift by 32.
std::uint64_t keyOf(const core::Object& o)
{
    const core::HandleId id = o.handleId();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

float* axisOf(core::Vec3& v, const std::string& axis)
{
    if (axis == "x")
        return &v.x;
    if (axis == "y")
        return &v.y;
    if (axis == "z")
        return &v.z;
    return nullptr;
}

void fade(core::Object& panel, float from, float to)
{
    auto* image = panel.getComponent<ui::Image>();
    if (!image)
        return;
    image->setRendererAlpha(from);
    // The tween outlives this call, so it holds a Ref and checks it on every update in case the
    // image has gone.
    core::Ref<ui::Image> target(image);
    tween::value(panel, from, to, PanelHandler::kAnimationSeconds)
        .ease(tween::Ease::linear)
        .realTime()
        .onUpdate([target](float a) {
            if (ui::Image* i = target.get())
                i->setRendererAlpha(a);
        });
}

} // namespace

void PanelHandler::describe(reflect::Type<PanelHandler>& t)
{
    // The tweens below call HideMe, SetPosition and HideMeMove through these strings, so an op
    // renamed here must be renamed there too. The casts pick one of the overloads sharing a name.
    t.field("privacyPanel", &PanelHandler::privacyPanel)
        .field("moregamePanel", &PanelHandler::moregamePanel)
        .field("bigAdPanel", &PanelHandler::bigAdPanel)
        .field("learnMorePanel", &PanelHandler::learnMorePanel)
        .op("ShowPanel", static_cast<void (PanelHandler::*)(std::string)>(&PanelHandler::ShowPanel))
        .op("HidePanel", static_cast<void (PanelHandler::*)(std::string)>(&PanelHandler::HidePanel))
        .op("ShowObj", static_cast<void (PanelHandler::*)(core::Object*)>(&PanelHandler::ShowObj))
        .op("HideObj", static_cast<void (PanelHandler::*)(core::Object*)>(&PanelHandler::HideObj))
        .op("HideMe", &PanelHandler::HideMe)
        .op("SetPosition", &PanelHandler::SetPosition)
        .op("HideMeMove", &PanelHandler::HideMeMove);
}

core::Object* PanelHandler::ChoosePanel(const std::string& panelName) const
{
    if (panelName == "Privacy")
        return privacyPanel.get();
    if (panelName == "Moregame")
        return moregamePanel.get();
    if (panelName == "BigAd")
        return bigAdPanel.get();
    if (panelName == "Learn")
        return learnMorePanel.get();
    return nullptr;
}

void PanelHandler::ShowPanel(std::string panelName)
{
    if (AdmobAds* ads = AdmobAds::Instance.get())
        ads->RemoveBannerAd();
    if (core::Object* panel = ChoosePanel(panelName))
        ShowPanel(*panel);
    else
        core::log("ShowPanel: no panel named \"", panelName, "\" on this screen");
}

void PanelHandler::HidePanel(std::string panelName)
{
    if (core::Object* panel = ChoosePanel(panelName))
        HidePanel(*panel);
    else
        core::log("HidePanel: no panel named \"", panelName, "\" on this screen");
}

// Start values are set at once and both tweens run linearly over the same time: 0.2 s in, the body
// is at half size and turned by 90 degrees.
void PanelHandler::spinIn(core::Object& body, core::Object* fading)
{
    body.transform().setLocalScale({0, 0, 0});
    body.transform().setLocalEulerAngles({0, 0, 180});
    tween::rotateToZ(body, 0, kAnimationSeconds).ease(tween::Ease::linear).realTime();
    tween::scaleTo(body, {1, 1, 1}, kAnimationSeconds).ease(tween::Ease::linear).realTime();
    if (fading)
        fade(*fading, 0, 1);
}

void PanelHandler::spinOut(core::Object& body, core::Object& hidden, core::Object* fading)
{
    body.transform().setLocalScale({1, 1, 1});
    body.transform().setLocalEulerAngles({0, 0, 0});
    tween::rotateToZ(body, 180, kAnimationSeconds).ease(tween::Ease::linear).realTime();
    // Only the scale tween carries the callback, so HideMe runs once per close, on the whole panel
    // or on the single object.
    tween::scaleTo(body, {0, 0, 0}, kAnimationSeconds)
        .ease(tween::Ease::linear)
        .realTime()
        .onComplete("HideMe", object(), core::Ref<core::Object>(&hidden));
    if (fading)
        fade(*fading, 1, 0);
}

void PanelHandler::ShowPanel(core::Object& panel)
{
    // A panel still closing is active as well, so showing it then changes nothing and the close
    // runs to its end.
    if (panel.activeSelf())
        return;
    panel.setActive(true);
    core::Object* body = panel.child(0);
    if (!body)
        return;
    spinIn(*body, &panel);
}

void PanelHandler::HidePanel(core::Object& panel)
{
    core::Object* body = panel.child(0);
    if (!body) {
        panel.setActive(false);
        return;
    }
    if (tween::isTweening(*body))
        return; // still opening or closing: a second press acts once
    spinOut(*body, panel, &panel);
}

void PanelHandler::ShowObj(core::Object* obj)
{
    if (!obj || obj->activeSelf())
        return;
    obj->setActive(true);
    spinIn(*obj, nullptr);
}

void PanelHandler::HideObj(core::Object* obj)
{
    if (!obj || tween::isTweening(*obj))
        return;
    spinOut(*obj, *obj, nullptr);
}

// moveAmount is the coordinate to start from, not a distance: for an object at (1, 2, 0), axis y
// and 10, the slide runs from (1, 10, 0) to (1, 2, 0). The current position is taken as the
// resting place.
void PanelHandler::ShowObj(core::Object& obj, const std::string& axis, tween::Ease easeType, float moveAmount,
                           float time)
{
    if (obj.activeSelf())
        return;
    core::Vec3 home = obj.transform().position();
    core::Vec3 from = home;
    float* coordinate = axisOf(from, axis);
    if (!coordinate) {
        core::log("ShowObj: no axis \"", axis, "\" (x, y or z)");
        return;
    }
    *coordinate = moveAmount;
    obj.setActive(true);
    tween::moveTo(obj, home, time).from(from).ease(easeType);
}

void PanelHandler::HideObj(core::Object& obj, const std::string& axis, tween::Ease easeType, float moveAmount,
                           float time)
{
    // Mid-slide the position is only a point on the way; reading it then would record the wrong
    // place to come back to.
    if (tween::isTweening(obj))
        return;
    core::Vec3 to = obj.transform().position();
    float* coordinate = axisOf(to, axis);
    if (!coordinate) {
        core::log("HideObj: no axis \"", axis, "\" (x, y or z)");
        return;
    }
    *coordinate = moveAmount;
    core::Ref<core::Object> ref(&obj);
    tween::moveTo(obj, to, time)
        .ease(easeType)
        .onStart("SetPosition", object(), ref)
        .onComplete("HideMeMove", object(), ref);
    SetPosition(&obj); // also now: a slide-in before the tween's first step finds the right place
}

void PanelHandler::HideMe(core::Object* obj)
{
    if (obj)
        obj->setActive(false);
}

void PanelHandler::SetPosition(core::Object* obj)
{
    // Called twice for one slide-out, at once and at the tween's start; the first record stands.
    if (obj && !startPos.contains(keyOf(*obj)))
        startPos[keyOf(*obj)] = obj->transform().position();
}

void PanelHandler::HideMeMove(core::Object* obj)
{
    if (!obj)
        return;
    // The record is erased after use because SetPosition() keeps an existing one: an object moved
    // between two slides would otherwise return to its old place.
    if (auto it = startPos.find(keyOf(*obj)); it != startPos.end()) {
        obj->transform().setPosition(it->second);
        startPos.erase(it);
    }
    obj->setActive(false);
}

// ---- PanelControl

void PanelControl::describe(reflect::Type<PanelControl>& t)
{
    t.field("panelHndlr", &PanelControl::panelHndlr)
        .field("privacyPanel", &PanelControl::privacyPanel)
        .field("moregamePanel", &PanelControl::moregamePanel)
        .field("bigAdPanel", &PanelControl::bigAdPanel)
        .op("ShowPanel", &PanelControl::ShowPanel);
}

void PanelControl::ShowPanel(std::string panelName)
{
    // Names are matched against this component's own panels and the object overload is called, so
    // the handler's table and its banner removal are not involved.
    core::Object* panel = nullptr;
    if (panelName == "Privacy")
        panel = privacyPanel.get();
    else if (panelName == "Moregame")
        panel = moregamePanel.get();
    else if (panelName == "BigAd")
        panel = bigAdPanel.get();
    if (!panel || !panelHndlr) {
        core::log("PanelControl: no panel named \"", panelName, "\" on this screen");
        return;
    }
    panelHndlr->ShowPanel(*panel);
}

// ---- RateUsControl

void RateUsControl::describe(reflect::Type<RateUsControl>& t)
{
    t.field("bundleIdentifier", &RateUsControl::bundleIdentifier).op("RateUs", &RateUsControl::RateUs);
}

void RateUsControl::start()
{
    url = device::setting("store.detailsPrefix") + (bundleIdentifier.empty() ? device::packageId() : bundleIdentifier);
}

void RateUsControl::RateUs()
{
    // A press may come before start() has built the address. Once built it is kept, so a later
    // change of bundleIdentifier has no effect here.
    if (url.empty())
        start();
    openLinkThroughGate(url);
}

} // namespace services
