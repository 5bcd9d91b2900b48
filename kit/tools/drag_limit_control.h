#pragma once
// A tool the child rubs over a picture inside a fixed rectangle. Each drag event, every layer under the
// tool's tip that can still change fades out (or in, in plus mode) by fadeValue, the bar grows with the
// average, particles spray and the character's eyes squeeze shut; at 98 % the phase ends (the layers
// settle, the bar resets, activities[phase] runs) and the next ShowTool starts the next phase on other
// layer lists (up to four phases).
//
// Units: the rectangle (leftL..rightL, downL..upL), hitValue and the 0.1 inset in world units; fadeValue
// alpha per hit; progress 0..1. The tool is kept inside the rectangle: dragging past a border leaves it
// 0.1 inside, and a tool resting outside (or on a border) is brought inside at its first drag instead
// of being stuck. Each event works on a snapshot of the layer list and stops at the phase end.
#include "kit/scenes/eye_blink_control.h"
#include <algorithm>

#include "kit/tools/drag_tool.h"
#include "services/common/extension_methods.h"

namespace kit::tools {

// The rubbing core: layers whose alphas move towards a goal under a tip, and the progress they make.
struct RubLayers {
    // One event's rub: every layer of `layers` closer than hit to tip that can still change moves by step
    // (towards 0, or 1 in plus mode; `opposite` moves the other way index by index). onHit runs after each
    // layer and returns false to stop the event (the phase ended).
    template <class OnHit>
    static void rub(const Objects& layers, const Objects& opposite, const core::Object& tip, float hit, float step,
                    bool plus, OnHit&& onHit);
    // 1 - mean alpha (minus mode) or the mean alpha (plus mode); 0 for no layers.
    static float progress(const Objects& layers, bool plus);
    // Whether any layer could still change in this mode.
    static bool canChange(const Objects& layers, bool plus);
};

class DragLimitControl : public core::Component {
public:
    core::Ref<core::Object> hand; // optional
    core::Ref<core::Object> loader;
    core::Ref<core::Object> bar;
    core::Ref<core::Object> toolHit;               // optional: the tool
    core::Ref<core::Object> myPart;                // optional
    core::Ref<anim::ParticleSystem> cleanParticle; // optional
    bool defaultStart = false;
    bool isResetPosition = false;
    bool isPlusMode = false;
    bool isParticleOnType = false;
    int soundIndex = 0;
    int particleEmitRate = 1;
    int activityCount = 0;
    float rightL = 1, leftL = -1, upL = 1, downL = -1;
    float fadeValue = 0.05f;
    float hitValue = 1;
    Objects dust;
    Objects dust1; // optional
    Objects enableObjs;
    Objects dustGroup, dustGroup1, dustGroup2;
    std::vector<core::Ref<kit::scenes::EyeBlinkControl>> eyes;
    std::vector<reflect::Actions> activities; // one wired event per phase end

    static constexpr float kDone = 0.98f;
    static constexpr float kInset = 0.1f;

    static void describe(reflect::Type<DragLimitControl>& t);
    void start() override;
    void StartTool() { ShowTool(); }
    void ShowTool();
    void BeginDragObj(core::Object* obj);
    void DragObj();
    void EndDragObj();
    void setSounds();
    void EyeClose();
    void EyeOpen();
    void ProgressEndCheck();
    void GotoActivity();

    bool isCleanStart = false;
    float scaleVal = 0;
    float dist = 0;
    int curId = -1;
    core::Vec3 startPos;

private:
    core::Vec3 clamped(core::Vec3 p) const;
    void endRub();

    ui::DragProtocol drag_;
};

template <class OnHit>
void RubLayers::rub(const Objects& layers, const Objects& opposite, const core::Object& tip, float hit, float step,
                    bool plus, OnHit&& onHit)
{
    const Objects snapshot = layers; // a wired action may change the lists mid-event
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        core::Object* layer = snapshot[i].get();
        if (!layer)
            continue;
        const float a = services::common::ExtensionMethods::getAlpha(*layer);
        if (plus ? a >= 1 : a <= 0)
            continue;
        if (services::common::ExtensionMethods::getDistance(tip, *layer) >= hit)
            continue;
        services::common::ExtensionMethods::setAlpha(*layer, std::clamp(a + (plus ? step : -step), 0.0f, 1.0f));
        if (i < opposite.size() && opposite[i]) {
            const float b = services::common::ExtensionMethods::getAlpha(*opposite[i]);
            services::common::ExtensionMethods::setAlpha(*opposite[i],
                                                         std::clamp(b + (plus ? -step : step), 0.0f, 1.0f));
        }
        if (!onHit())
            return;
    }
}

} // namespace kit::tools
