#pragma once
// A cleaning screen with several tools that come out one at a time in cleaningOrder, each with its own
// reach, strength and particles: rubbing tools, a shampoo bottle whose drop squirts paste onto a row of
// spots, a finger rub that works the paste in, and a zoom tool dropped on spots. After the last tool the
// panel is put away and OnComplete is raised, once.
//
// Units: hitValues world units (strictly below); fadeValues alpha per drag event; the bottle is dropped
// strictly below 7.0 world units from the paste parent; the finger reaches 1.0; times game seconds.
#include <string>
#include <vector>

#include "kit/cleaning/held_look.h"
#include "kit/cleaning/rub_core.h"
#include "platform/anim/particle_system.h"
#include "platform/core/component.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/ui/drag_protocol.h"

namespace kit::cleaning {

class CleanControl : public core::Component {
public:
    static constexpr float kBottleDrop = 7.0f;  // world units
    static constexpr float kFingerReach = 1.0f; // world units
    static constexpr float kFingerFade = 0.01f;
    static constexpr float kZoomReach = 1.5f;
    static constexpr float kSquirtSeconds = 0.5f;
    static constexpr int kParticlesPerAct = 3;

    Objects cleanObjs;
    std::string cleaningOrder;
    int cleanId = 0;
    std::vector<float> hitValues, fadeValues;
    std::vector<bool> isParticleOnTypes;
    std::vector<core::Ref<anim::ParticleSystem>> cleanParticles; // entries optional
    Objects cleanObjHit;                                         // entries optional
    std::vector<render::SpriteRef> cleanObjDragSprs;             // entries optional
    Objects cleanObjAnimators;                                   // entries optional
    Objects popups;                                              // entries optional
    Objects cleanIconBtn;
    std::vector<int> soundIds;
    Objects dustMinus, dustMinus1, dustPlus, shampMinus, dustMinus2;
    core::Ref<core::Object> shamppastParent; // optional
    Objects shampPastes;
    core::Ref<core::Object> animShamp;
    core::Ref<core::Object> runObj;
    core::Ref<anim::ParticleSystem> rewP;
    core::Ref<core::Object> hand;
    core::Ref<core::Object> loader, bar;
    core::Ref<core::Object> panel;
    bool isIconClean = false;
    bool isPopupAvailable = false;
    bool isDefaultStart = false;
    bool isLastHide = false;
    reflect::Actions OnComplete;
    core::Ref<core::Object> nextBtn, moreBtn;
    core::Ref<core::Object> hAd; // optional

    static void describe(reflect::Type<CleanControl>& t);

    void start() override;
    void StartClean();
    void EnableObj(int n);
    void BeginDrag(core::Object* obj);
    void onDragTool(); // "onDrag"
    void EndDrag();
    void EndDragZoom();
    void BeginDragShamp(core::Object* obj);
    void onDragShamp();
    void EndDragShamp();
    void onDragFinger();
    void LevelFinished();

    std::vector<int> cleanOrderAry;
    std::vector<bool> rub;
    int curStep = 0;
    int curID = -1;
    float scaleVal = 0;
    bool finished() const { return finished_; }
    bool pasteReady() const { return pasteReady_; }

private:
    void EnableBtn();
    void ProgressEndCheck();
    void checkCleaningEnd();
    void endDragNow();
    bool ruleFor(int id, RubRule& rule) const;
    HeldLook lookOf(int id) const;
    bool takeStepTool(core::Object* obj); // true when the step's tool is now held
    bool armed(int id) const;
    int stepTool() const;
    float valueOf(const std::vector<float>& list, int id, float fallback) const;

    ui::DragProtocol drag_;
    core::Ref<core::Object> curObj;
    core::Ref<core::Object> curObjHit;
    render::SpriteRef mySpr;
    bool held_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool squirting_ = false;
    bool pasteReady_ = false; // the squirt is done and the finger rub is the step
};

} // namespace kit::cleaning
