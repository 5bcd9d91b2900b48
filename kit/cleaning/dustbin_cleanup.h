#pragma once
// Tidying up into dustbins: the items are the children of DragObjectParent, the dustbins the children of
// this object named "Dustbin" (each may have a "Lid" child that opens while an item is held near its
// dustbin), and the first dustbin can drive away at the end between the "DustBinInPos" and
// "DustBinOutPos" marks. A missed item glides back to where it lay.
//
// Units: a drop is taken, and a lid opens, strictly below 3.0 world units from the dustbin; the lid turns
// 40 degrees (the other way with ReverseOpen) in 1 game second; the glide back takes 0.3 game seconds.
#include <string>
#include <vector>

#include "kit/cleaning/rub_core.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/tween/tween.h"
#include "platform/ui/drag_protocol.h"
#include "platform/ui/text.h"

namespace kit::cleaning {

class DustbinCleanup : public core::Component {
public:
    static constexpr float kDropDistance = 3.0f; // world units
    static constexpr float kLidDegrees = 40;
    static constexpr float kLidSeconds = 1;
    static constexpr float kBackSeconds = 0.3f;

    core::Ref<core::Object> DragObjectParent;
    core::Ref<core::Object> DragEndObjectParent;  // optional
    std::vector<std::string> ItemSeparator;       // empty: one group of every item
    core::Ref<ui::Text> dragCountText;            // optional
    core::Ref<anim::ParticleSystem> StarParticle; // optional
    core::Ref<core::Object> HandArrow;            // optional
    int handStartObj = 0;
    core::Ref<core::Object> dragPopup; // optional
    core::Ref<core::Object> OuterParent;
    core::Ref<audio::AudioSource> lidSound; // optional: the clank of a lid that starts to open
    bool DragOnStart = true;
    bool TutorialMode = true;
    bool EndObjectVisible = true;
    bool hideEndObjects = true;
    bool isFreezeMode = false;
    bool isFreeze = false;
    bool isEndMove = false;
    bool isLastHide = false;
    bool isSelfOff = false;
    bool CanLidAnimMode = true;
    bool ReverseOpen = false;
    bool CustomEndMode = false;
    std::string LevelName;
    reflect::Actions onCompleteDrag;

    static void describe(reflect::Type<DustbinCleanup>& t);

    void awake() override;
    void start() override;
    void InitDragFunction();
    void beginDragItems(core::Object* obj);
    void onDragItems();
    void EndDragItems();
    void selfOFF();

    // Taken from the scene tree before the first frame.
    Objects DragObjects, DragEndObjects, DragHit, dustbinMovePoses, lids;
    core::Ref<core::Object> DustbinLid;
    int TotalDragItems = 0, RemainingItems = 0, CompletedItems = 0;
    int curDragID = -1, CurEndID = -1;
    std::vector<int> tempArr;
    int freezeCount = 1, curFreezeCount = 0;
    core::Ref<core::Object> curEndObj;
    bool finished() const { return finished_; }

private:
    void turnLid(std::size_t bin, float degrees);

    ui::DragProtocol drag_;
    std::vector<core::Vec3> homes_; // world positions the items lay at, so a re-grab mid-glide still goes home
    std::vector<float> lidAngles_;  // the angle each lid is turning to: one lid tween at a time
    std::vector<tween::TweenId> lidTweens_;
    std::vector<tween::TweenId> backTweens_;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace kit::cleaning
