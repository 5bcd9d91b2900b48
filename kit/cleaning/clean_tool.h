#pragma once
// One draggable cleaning tool that finishes one job: a rubbing tool that wipes dirt away, one that makes
// something appear (plus mode), one that knocks loose pieces off so they fall (pieces mode, each piece a
// 2D physics body that starts switched off), a zoom tool dropped on hidden spots, or a shampoo bottle
// that squirts paste onto spots which the child then rubs in with a finger. The bar fills while it works;
// when it is full the tool puts itself away and raises OnComplete, once.
//
// CleanToolSetup is the full member; CleanToolControl is its twin without the start angle, the arrow, the
// enabled objects and the end picture (its shampoo bottle is dropped on the paste parent).
//
// Units: hitValue world units (strictly below); fadeValue alpha per drag event (pieces mode: dwell per drag
// event, a piece falls once its dwell has reached 1.0); angles degrees about the depth axis; times game
// seconds; vibration real milliseconds (honours the "Vibrate" setting, stops when the tool is disabled).
#include <cstdint>
#include <vector>

#include "kit/cleaning/held_look.h"
#include "kit/cleaning/rub_core.h"
#include "kit/scenes/dream_control.h"
#include "kit/scenes/eye_blink_control.h"
#include "platform/anim/particle_system.h"
#include "platform/core/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/ui/drag_protocol.h"

namespace kit::cleaning {

class CleanTool : public core::Component {
public:
    static constexpr float kLoadingEnd = kStepDone;
    static constexpr float kRigBodyHitTime = 1.0f; // dwell at which a piece comes loose
    static constexpr float kFingerReach = 0.5f;    // world units, the finger stage
    static constexpr float kSquirtSeconds = 0.7f;  // per paste
    static constexpr std::int64_t kVibrateMs = 10000;

    int cleanId = 0; // 1 shampoo bottle (2 during its finger stage), 5 zoom tool, else a rubbing tool
    bool isRigBodyMode = false;
    bool isPlusMode = false;
    Objects dust;
    Objects dust1; // optional, entries optional
    float hitValue = 1;
    float fadeValue = 0.05f;
    core::Ref<core::Object> toolHit; // optional
    core::Ref<core::Object> loader, bar;
    core::Ref<core::Object> hand;
    core::Ref<core::Object> arrow; // optional
    core::Ref<core::Object> startPos;
    bool defaultStart = false;
    bool isFirstMove = false;
    bool isLastHide = false;
    bool isLastMove = false;
    core::Ref<core::Object> myPopup;               // optional
    render::SpriteRef dragSpr;                     // optional
    core::Ref<core::Object> animator;              // optional
    core::Ref<core::Object> dragParent;            // optional
    core::Ref<anim::ParticleSystem> cleanParticle; // optional
    int particleEmitRate = 1;
    bool isParticleOnType = false;
    int soundIndex = 0;
    bool isVibrate = false;
    core::Ref<core::Object> myPart; // optional
    std::vector<core::Ref<kit::scenes::EyeBlinkControl>> eyes;
    core::Ref<kit::scenes::DreamControl> dreamCtrl; // optional
    core::Ref<anim::ParticleSystem> rewP;
    core::Ref<core::Object> shamppastParent;
    core::Ref<core::Object> bloodParent;
    core::Ref<core::Object> animShamp;
    core::Ref<core::Object> runObj;
    reflect::Actions OnComplete;
    core::Ref<core::Object> nextBtn, moreBtn;
    core::Ref<core::Object> hAd; // optional

    static void describe(reflect::Type<CleanTool>& t);

    void start() override;
    void onDisable() override;

    void StartCleanTool();
    void BeginDrag();
    void onDragTool(); // "onDrag"
    void EndDrag();
    void EndDragZoom();
    void BeginDragShamp(core::Object* obj);
    void onDragShamp();
    void EndDragShamp();
    void BeginDragfinger();
    void onDragFinger();
    void EndDragFinger();
    void LevelFinished1();
    void DoInvoke1();

    // Run-time state.
    bool isCleanStart = false;
    float scaleVal = 0;
    float dustRigCount = 0;
    int curStep = 0;
    std::vector<float> dustHitTimes;
    Objects shampPastes, bloods;
    bool fingerStage() const { return fingerOpen_; }

protected:
    // What the twins do differently.
    virtual bool isSetup() const = 0;
    virtual void onShown() {}
    virtual void turnForDrag() = 0;
    virtual void turnBack() = 0;
    virtual void onDone() {}
    float startRotZ = 0;

private:
    void ShowTool();
    void setSounds();
    void stopVibrating();
    void EyeClose();
    void EyeOpen();
    void ProgressEndCheck();
    void DoInvoke();
    void endDragNow();
    void setProgress(float p);
    void AnimShamp();
    HeldLook look() const;
    routine::Routine DestroyRigObj(std::size_t n);
    core::Object* shampooTarget() const;

    ui::DragProtocol drag_;
    core::Ref<core::Object> curObj;
    core::Ref<core::Object> curHitObj;
    core::Ref<core::Object> endObj;
    render::SpriteRef mySpr;
    std::vector<core::Ref<physics::Rigidbody2D>> dustRigs;
    bool held_ = false; // between an accepted drag-begin and its end
    bool vibrating_ = false;
    bool fingerOpen_ = false; // the finger stage is running
    bool squirting_ = false;
};

class CleanToolSetup : public CleanTool {
public:
    float rotZ = 0;
    render::SpriteRef endSpr; // optional
    Objects enableObjs;

    static void describe(reflect::Type<CleanToolSetup>& t);
    void awake() override;

protected:
    bool isSetup() const override { return true; }
    void onShown() override;
    void turnForDrag() override;
    void turnBack() override;
    void onDone() override;
};

class CleanToolControl : public CleanTool {
public:
    static void describe(reflect::Type<CleanToolControl>& t);

protected:
    bool isSetup() const override { return false; }
    void turnForDrag() override;
    void turnBack() override;
};

} // namespace kit::cleaning
