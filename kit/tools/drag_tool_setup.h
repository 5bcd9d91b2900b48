#pragma once
// A set of drag objects, each with its own target: dragging one shows a faint preview of its place
// (alpha 0.5), a release closer than hitValue places it (alpha 1, reveal), a miss puts it back; when every
// target is placed the panel flies out (optional) and OnComplete runs.
//
// Units: hitValue world units (x and y only), startRotateZ degrees, moves game seconds. Objects are found
// by the index in their name ("0", "1", ... given before the first frame); a name that is not an index of
// the lists is refused and logged. Preview alphas are absolute, so a begin without an end cannot leave a
// place half faded.
#include "kit/tools/drag_tool.h"

namespace kit::tools {

class DragToolSetup : public core::Component {
public:
    int soundIndex = 0;
    float hitValue = 1;
    float startRotateZ = 0;
    bool defaultStart = false;
    bool isLastHide = false;
    bool isFirstMove = false;
    bool isLastMove = false;
    bool ispopUp = false;
    core::Ref<core::Object> hand;         // optional
    core::Ref<core::Object> nextBtn;      // optional
    core::Ref<core::Object> moreBtn;      // optional
    core::Ref<core::Object> hAd;          // optional
    core::Ref<core::Object> dragParent;   // optional
    core::Ref<anim::ParticleSystem> rewP; // optional
    Objects dragObjs;
    Objects endObjs;
    Objects dragHitObjs;                     // optional, per object
    std::vector<render::SpriteRef> dragSprs; // optional, per object
    Objects animators;                       // optional, per object
    Objects gridObjs;                        // optional, per object
    Objects movePoses;                       // 0 off-screen, 1 on-screen
    core::Ref<core::Object> panel;           // optional: the tool itself
    reflect::Actions OnComplete;

    static constexpr float kPreviewAlpha = 0.5f;

    static void describe(reflect::Type<DragToolSetup>& t);
    void start() override;
    void StartTool();
    void ShowTool();
    void BeginDrag(core::Object* obj);
    void OnDragOp();
    void EndDrag();
    void CommonStep();
    void PlayReveal(core::Object* obj);
    void DoInvoke();
    void setSounds();
    void LevelFinished1();

    bool isDragStart = false;
    int placed = 0;
    int curIndex = -1;

private:
    core::Object& mover() { return panel ? *panel : object(); }
    ui::DragProtocol drag_;
    core::Object* animatorOf(int index);
    DragLook look_;
    std::vector<bool> isPlaced_;
};

} // namespace kit::tools
