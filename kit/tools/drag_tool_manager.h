#pragma once
// Scooping: the child drags one tool over a row of items; the first item the tip touches rides on the tip
// (one at a time), and a release over the drop place puts it into the next empty slot with a reveal.
// A counter shows filled slots over the number of slots; when every slot is filled the tool goes
// (optionally flying out with moveObj) and OnComplete runs. In the individual mode each slot is its own
// drop place.
//
// Units: pickHitValue and dropHitHitValue world units (x and y only); moves game seconds. Fewer items
// than slots is logged at start (the activity could never finish).
#include "kit/tools/drag_tool.h"
#include "platform/ui/text.h"

namespace kit::tools {

class DragToolManager : public core::Component {
public:
    core::Ref<core::Object> hand;    // optional
    core::Ref<core::Object> nextBtn; // optional
    core::Ref<core::Object> moreBtn; // optional
    core::Ref<core::Object> hAd;     // optional
    core::Ref<core::Object> dropPos;
    core::Ref<core::Object> moveObj; // optional without isFirstMove / isLastMove
    core::Ref<core::Object> toolObj;
    core::Ref<core::Object> toolHitObj;
    core::Ref<anim::ParticleSystem> rewP; // optional
    core::Ref<ui::Text> countTxt;         // optional
    bool isDefaultStart = false;
    bool isFirstMove = false;
    bool isLastMove = false;
    bool isLastHide = false;
    bool isIndividualEndHitMode = false;
    float pickHitValue = 1;
    float dropHitHitValue = 1;
    Objects items;
    Objects endItems;
    Objects movePoses; // 0 off-screen, 1 on-screen
    reflect::Actions OnComplete;

    static void describe(reflect::Type<DragToolManager>& t);
    void start() override;
    void StartDragTool();
    void ToolBeginDrag();
    void ToolDrag();
    void ToolEndDrag();
    void UpdateCountTxt();
    void PlayReveal(core::Object* obj);
    void HitActivity();
    void DoInvoke();
    void DishCooked();
    void LevelFinished1();

    int curStep = 0;
    int totalCount = 0; // the number of slots
    bool isCatched = false;
    bool isFirst = false;
    core::Vec3 toolstartPos; // local
    core::Vec3 pos;          // world: where the tool returns to
    std::vector<bool> isPlaced;
    float dist = 0;

private:
    bool moves() const { return moveObj && movePoses.size() >= 2 && movePoses[0] && movePoses[1]; }
    ui::DragProtocol drag_;
    render::SpriteRef curSpr_;
};

} // namespace kit::tools
