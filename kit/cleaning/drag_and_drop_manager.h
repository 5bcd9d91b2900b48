#pragma once
// Sorting by dragging: each item is dragged onto the target of its group (a box, a shelf, a fridge); a
// counter shows how many are placed out of how many; the first target can slide in at the start and out
// at the end. Optional rules: items in index order (one by one), stop after one placement (freeze).
//
// Units: a drop is taken strictly below 3.0 world units from its target; slides and the hand in game
// seconds. The last placed picture (curEndObj) belongs to this manager, not to the class, so it does not
// outlive its scene.
#include <string>
#include <vector>

#include "kit/cleaning/rub_core.h"
#include "platform/anim/particle_system.h"
#include "platform/core/component.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/ui/drag_protocol.h"
#include "platform/ui/text.h"

namespace kit::cleaning {

class DragAndDropManager : public core::Component {
public:
    static constexpr float kDropDistance = 3.0f; // world units

    Objects DragObjects;
    Objects DragHit;
    std::vector<std::string> ItemSeparator;
    Objects DragEndObjects;
    core::Ref<ui::Text> dragCountText;            // optional
    core::Ref<anim::ParticleSystem> StarParticle; // optional
    core::Ref<core::Object> HandArrow;            // optional
    int handStartObj = 0;
    core::Ref<core::Object> dragPopup;   // optional
    core::Ref<core::Object> OuterParent; // optional
    core::Ref<core::Object> InnerParent; // optional
    Objects dustbinMovePoses;            // outside, inside
    bool DragOnStart = true;
    bool TutorialMode = true;
    bool EndObjectVisible = true;
    bool hideEndObjects = true;
    bool Isonebyone = false;
    bool isFreezeMode = false;
    bool isFreeze = false;
    bool isStartMove = false;
    bool isEndMove = false;
    bool isLastHide = false;
    bool CustomEndMode = false;
    std::string LevelName;
    reflect::Actions onCompleteDrag;

    static void describe(reflect::Type<DragAndDropManager>& t);

    void start() override;
    void startSetup();
    void InitDragFunction();
    void beginDragItems(core::Object* obj);
    void onDragItems();
    void EndDragItems();

    int TotalDragItems = 0, RemainingItems = 0, CompletedItems = 0;
    int curDragID = -1, CurEndID = -1;
    std::vector<int> tempArr;
    std::vector<bool> isPlaced;
    int freezeCount = 1, curFreezeCount = 0;
    core::Ref<core::Object> curEndObj;
    bool finished() const { return finished_; }

private:
    void endCheck();
    void slide(bool in);

    ui::DragProtocol drag_;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace kit::cleaning
