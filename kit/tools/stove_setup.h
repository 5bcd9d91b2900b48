#pragma once
// A stove or a mixer. The child drags an object (by a copy) onto its place on the stove, presses the
// button: the mixer object shakes and a bar fills for 5 game seconds while the frying effect plays, the
// button taking no presses meanwhile; pressed again, the next wired step runs. StoveSetup and its fixed
// form DragControl (a plate dragged as it is, a three-plus-one mixer, a final group reveal) are one
// implementation with a policy.
//
// Units: the drop distance 4 world units (x and y only), the shake 0.07 world units, times game seconds.
// Steps are never run past their end (logged).
#include "kit/assembly/group_slots.h"
#include "kit/tools/drag_tool.h"

namespace kit::tools {

struct StovePolicy {
    bool fixedForm; // DragControl: sound 4, plate drag, fixed mixer, Steps[0] after the mixer
};

class StoveCore : public core::Component {
public:
    core::Ref<core::Object> arrow; // optional
    core::Ref<core::Object> hand;  // optional
    core::Ref<core::Object> loader;
    core::Ref<core::Object> bar;
    core::Ref<core::Object> nextBtn; // optional
    core::Ref<core::Object> doneBtn; // optional
    core::Ref<core::Object> moreBtn; // optional
    core::Ref<core::Object> runObj;
    core::Ref<core::Object> dragObj;
    core::Ref<core::Object> targetObj;
    core::Ref<core::Object> btn;
    core::Ref<core::Object> fryP;   // optional
    core::Ref<core::Object> mixerP; // optional
    Objects mixerItems;
    std::vector<render::SpriteRef> btnsprs; // optional: off, on
    std::vector<reflect::Actions> Steps;    // one wired event per stove stop
    // The sound front's particle clip played after the mixer starts: a setting, the design's 5 by default.
    int mixerSoundIndex = 5;

    static constexpr float kDropDistance = 4;
    static constexpr float kOnSeconds = 5;
    static constexpr float kShake = 0.07f;
    static constexpr int kFixedSound = 4;

    static void describe(reflect::Type<StoveCore>& t); // the fields both forms have
    void start() override;
    void update() override;

    void EnableDragObj();
    void BeginDragRunObj(core::Object* obj);
    void DragRunObj();
    void EndDragPlate();
    void EndDrag(); // EndDragCap of the fixed form
    void EnableStove();
    void StoveControl();
    void MixerControl();
    void ShowDoneBtn();
    void LevelFinished1();

    int soundIndex = 0; // StoveSetup's field
    int count = 0;
    bool isStoveOn = false;
    float posY = 0;
    core::Ref<core::Object> hAd;

protected:
    explicit StoveCore(StovePolicy policy) : policy_(policy) {}
    bool endCopy(bool thenStove);
    void runStep(int i);
    void setButton(int sprite);
    void switched(); // after a press of the knob or the blender: the other state, the hint away, a click

    StovePolicy policy_;
    kit::assembly::CopyDrag copy_;
    bool copyOwnPicture_ = true;
    float shakeTime_ = 0;
};

class StoveSetup : public StoveCore {
public:
    StoveSetup() : StoveCore({false}) {}
    static void describe(reflect::Type<StoveSetup>& t);
};

class DragControl : public StoveCore {
public:
    Objects groups;

    DragControl() : StoveCore({true}) {}
    static void describe(reflect::Type<DragControl>& t);
    void ShowFinalGroup();
};

} // namespace kit::tools
