#pragma once
// Screwing in two phases. The group phase: the child drags parts (named "id-group") onto free slots of
// their group, by a copy that follows the finger; optionally a group takes parts only once the group
// before it is complete; when every slot is filled, Steps[0] (OnComplete[0] for the twin). The screw
// phase: the screwdriver is dragged onto the slots of group 0 (EndDragDriver) or group 1
// (EndDragDriver1) one after another, each screwing for 2 game seconds; then Steps[1].
//
// ScrewSetup and DragGroupTool are one implementation: ScrewCore, with a policy saying what the twin
// does differently (it hides nothing at start, offers no EnableScewDriver, drops instead of screwing
// sounds and does not stop the sounds after a screw).
//
// Units: hitValue world units (x and y only); the screwing 2 game seconds.
// Completion counts the slots of the ten groups only: endObjs guide the hand but nothing fills them.
#include <array>
#include <vector>

#include "kit/assembly/group_slots.h"
#include "kit/assembly/keys.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/call.h"

namespace kit::assembly {

struct ScrewPolicy {
    bool hidesAtStart;      // slots and parts hidden before the first frame
    bool driverScrewSound0; // EndDragDriver plays the screwing sound (after the drop)
    bool driverDropSound1;  // EndDragDriver1 plays the drop sound (instead of the screwing one)
    bool stopsSounds;       // HideScrewAnim stops the sounds first
};

class ScrewCore : public GroupSlots {
public:
    Objects dragObjs;
    Objects endObjs;
    float hitValue = 1;
    bool isDefaultStart = false;
    bool isOnebyone = false;
    core::Ref<core::Object> hand; // optional
    core::Ref<core::Object> runObj;
    core::Ref<anim::ParticleSystem> rewP; // optional
    core::Ref<core::Object> screwDriver;
    core::Ref<core::Object> screwDriverHit; // optional: the screwdriver itself
    Objects screwAnimObjs;
    std::vector<reflect::Actions> Steps; // one wired event per phase end
    core::Ref<core::Object> nextBtn;
    core::Ref<core::Object> moreBtn;
    core::Ref<core::Object> hAd; // optional
    // The sound front's particle clip of the screwing: a setting, with the design's fixed 10 as default.
    int screwSoundIndex = keys::kScrewSound;

    // Every field and operation but the wired actions (named by each twin) and EnableScewDriver.
    static void describe(reflect::Type<ScrewCore>& t);
    void start() override;
    void StartDrag();
    void BeginDragGroup(core::Object* obj);
    void Drag();
    void EndDragGroup();
    void EnableScewDriver();
    void BeginDragObj(core::Object* obj);
    void DragObj();
    void EndDragDriver();
    void EndDragDriver1();
    void BeginDrag(core::Object* obj);
    void LevelFinished1();
    void HideScrewAnim();
    void HideScrewAnim1();

    std::array<int, kGroups> groupObjCount{};
    std::array<bool, kGroups> isGroupPlaced{};
    int curId = -1;
    int curGId = -1;
    int count = 0;
    int curI = 0;

protected:
    explicit ScrewCore(ScrewPolicy policy) : policy_(policy) {}

private:
    void doHandAnim();
    void endCheck();
    void showPartAgain();
    void endDriver(int group, bool dropSound, bool screwSound, const char* hideOp);
    void hideScrew(int group);

    ScrewPolicy policy_;
    CopyDrag copy_;
    std::vector<bool> curFlags_; // the dragged part's group flags, taken at its begin
    ui::DragProtocol driverDrag_;
};

class ScrewSetup : public ScrewCore {
public:
    ScrewSetup() : ScrewCore({true, true, false, true}) {}
    static void describe(reflect::Type<ScrewSetup>& t);
};

class DragGroupTool : public ScrewCore {
public:
    DragGroupTool() : ScrewCore({false, false, true, false}) {}
    static void describe(reflect::Type<DragGroupTool>& t);
};

} // namespace kit::assembly
