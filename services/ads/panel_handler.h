#pragma once
// Pop-up panels of the kit: PanelHandler opens a panel with its body (first child) spinning and growing
// into view while the panel's image fades in, closes it the reverse way, and slides single objects in and
// out along one axis. PanelControl forwards panel names to a PanelHandler. RateUsControl opens the app's
// store page (through the parental gate). All animations take 0.4 s of real time unless given a time, so
// that panels open and close while the game is paused.
#include <string>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/tween/ease.h"

namespace services {

class PanelHandler : public core::Component {
public:
    static constexpr float kAnimationSeconds = 0.4f; // real seconds

    core::Ref<core::Object> privacyPanel;
    core::Ref<core::Object> moregamePanel;
    core::Ref<core::Object> bigAdPanel;
    core::Ref<core::Object> learnMorePanel;

    static void describe(reflect::Type<PanelHandler>& t);

    // By name ("Privacy", "Moregame", "BigAd", "Learn"); another name is logged and ignored.
    void ShowPanel(std::string panelName);
    void HidePanel(std::string panelName);
    void ShowPanel(core::Object& panel);
    void HidePanel(core::Object& panel);
    void ShowObj(core::Object* obj);
    void HideObj(core::Object* obj);
    // Slides along "x", "y" or "z" (world units) over `time` game seconds.
    void ShowObj(core::Object& obj, const std::string& axis, tween::Ease easeType, float moveAmount, float time);
    void HideObj(core::Object& obj, const std::string& axis, tween::Ease easeType, float moveAmount, float time);

    // Tween callbacks.
    void HideMe(core::Object* obj);
    void SetPosition(core::Object* obj);
    void HideMeMove(core::Object* obj);

    // The panel a name selects, or null.
    core::Object* ChoosePanel(const std::string& panelName) const;

private:
    void spinIn(core::Object& body, core::Object* fading);
    void spinOut(core::Object& body, core::Object& hidden, core::Object* fading);

    // Where each sliding object stood when its slide-out began, by object.
    std::unordered_map<std::uint64_t, core::Vec3> startPos;
};

class PanelControl : public core::Component {
public:
    core::Ref<PanelHandler> panelHndlr;
    core::Ref<core::Object> privacyPanel;
    core::Ref<core::Object> moregamePanel;
    core::Ref<core::Object> bigAdPanel;

    static void describe(reflect::Type<PanelControl>& t);

    void ShowPanel(std::string panelName);
};

class RateUsControl : public core::Component {
public:
    std::string bundleIdentifier; // the app's package id in the store; empty: this build's

    static void describe(reflect::Type<RateUsControl>& t);

    void start() override;
    void RateUs();

    const std::string& storeUrl() const { return url; }

private:
    std::string url;
};

} // namespace services
