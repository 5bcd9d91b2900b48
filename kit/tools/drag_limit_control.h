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
// of being stuck. The rubbing is kit/cleaning's rub core: an event stops at the phase end, and the phase
// ends after the event.
#include "kit/cleaning/rub_core.h"
#include "kit/scenes/eye_blink_control.h"
#include "kit/tools/drag_tool.h"

namespace kit::tools {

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

} // namespace kit::tools
