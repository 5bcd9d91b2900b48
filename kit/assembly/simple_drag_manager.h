#pragma once
// The kit's drag-onto-target controller. The scene wires the kinds it needs to its items' pointer events:
// each item to its own place (BeginDrag/Drag/EndDrag: endObjs[id]); to any free slot of its group
// (BeginDragGroup/EndDragGroup, items named "id-group"; levelMode "Can" keeps the item and paints the
// slot with its picture); onto the model showing its picture there (EndDragModel); the item itself onto
// the model (BeginDragObj/DragObj/EndDragModelObj); food to the mouth, one 5-second bite at a time and
// only the food wanted (EndDragFeed); a dress item (BeginDragRunObj/EndDragDress).
//
// Completion (OnComplete) comes once every place is filled: each own place and each slot counts once, so
// a second drop on a filled place is refused and model drops or bites do not count towards it. A direct
// drop on the model and each finished bite raise OnComplete too.
//
// Units: hitValue world units (x and y only); the bite 5 game seconds.
#include <string>
#include <vector>

#include "kit/assembly/group_slots.h"
#include "platform/anim/particle_system.h"
#include "platform/reflect/call.h"

namespace kit::assembly {

class SimpleDragManager : public GroupSlots {
public:
    Objects dragObjs;
    core::Ref<core::Object> dragObjsParent; // optional
    int dragObjsCount = 0;
    core::Ref<core::Object> dragObjsEndparent; // optional
    Objects endObjs;
    float hitValue = 1;
    std::string levelMode;
    core::Ref<core::Object> model;
    core::Ref<core::Object> mouth;
    core::Ref<core::Object> animFood;
    int curFoodId = 0;
    core::Ref<anim::ParticleSystem> rewP; // optional
    core::Ref<core::Object> hand;         // optional
    core::Ref<core::Object> runObj;
    core::Ref<core::Object> trayL; // optional
    core::Ref<core::Object> trayR; // optional
    bool isDefaultStart = false;
    reflect::Actions OnComplete;

    static constexpr float kBiteSeconds = 5;
    static constexpr float kDressDistance = 4; // world units

    static void describe(reflect::Type<SimpleDragManager>& t);
    void start() override;

    void StartDrag();
    void BeginDrag(core::Object* obj);
    void BeginDragGroup(core::Object* obj);
    void BeginDragRunObj(core::Object* obj);
    void Drag();
    void EndDrag();
    void EndDragGroup();
    void EndDragModel();
    void EndDragFeed();
    void EndDragDress();
    void BeginDragObj(core::Object* obj);
    void DragObj();
    void EndDragModelObj();
    void FeedEndCheck();

    int curId = -1;
    int curGId = -1;
    int count = 0;       // successes of every kind
    int placedCount = 0; // places filled (own places and slots)
    bool isEating = false;
    float dist = 0;
    std::vector<bool> isEndPlaced; // per own place

private:
    bool beginCopy(core::Object* obj, bool takePicture, bool invisible);
    void failure();
    void reward(core::Object& at);
    void endCheck();
    void DoInvoke();
    bool isCan() const { return levelMode == "Can"; }

    CopyDrag copy_;
    std::vector<bool> curFlags_;
    ui::DragProtocol direct_;
};

} // namespace kit::assembly
