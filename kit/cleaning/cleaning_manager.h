#pragma once
// A cleaning activity on one screen: a drag phase (loose items onto the drop target of their group, with
// a counter) then a cleaning phase (the tools come out one at a time in cleaningOrder; each is rubbed over
// its dirt until its bar is full). A wall clock shows the device's time. Either phase can be left out.
//
// Units: distances world units (a drop below 2.0 of its target; tool reaches 1.5, 3.0 and 3.5); alpha
// steps per drag event; times game seconds; clock angles degrees about the depth axis.
// Lists are never read past their end; the cleaning order is checked when the cleaning phase starts (a
// digit naming no tool is logged and left out) and each phase ends once.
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

class CleaningManager : public core::Component {
public:
    static constexpr float kDropDistance = 2.0f; // world units
    static constexpr int kNoRule = -1;

    Objects DragObjects;
    Objects DragHit;
    std::vector<std::string> dragItemsSeperator;
    Objects DragEndObjs;
    core::Ref<ui::Text> dragCountText;
    core::Ref<anim::ParticleSystem> StarParticle; // optional
    core::Ref<core::Object> handArrow;            // optional
    core::Ref<core::Object> dragItemPopup;        // optional
    core::Ref<core::Object> popup;
    Objects CleanObjects;
    Objects CleanHit;                                           // entries optional
    std::vector<core::Ref<anim::ParticleSystem>> CleanParticle; // entries optional
    Objects CleanPopup;                                         // entries optional
    Objects cleanIconBtn;
    core::Ref<core::Object> cleanObjPanel; // optional
    Objects dust1;
    Objects sprayWater;
    Objects dirtyMud;
    Objects floorWater;
    Objects dummy;
    core::Ref<core::Object> loader;
    core::Ref<core::Object> bar;
    core::Ref<core::Object> secondStick, MinuteStick, HourStick;
    std::string cleaningOrder;
    int showerMode = 0;
    int soundStartIndex = 0;
    bool isDragObjAtStart = true;
    bool isPopupAvailable = false;
    bool isSelfStart = true;
    bool proceedToClean = true;
    bool isIconClean = false;
    reflect::Actions onCompleteDragItem;
    reflect::Actions onCompleteCleaning;

    static void describe(reflect::Type<CleaningManager>& t);

    void start() override;

    void beginDragItems(core::Object* obj);
    void onDragItems();
    void EndDragItems();
    void BeginClean(core::Object* obj);
    void onDragClean(); // "onDrag"
    void EndClean();
    void startCleaningProcess();
    void EnableObj(int n);
    void GetDate();

    // Run-time state.
    int dragCount = 0;
    int curDragID = -1;
    int curEndID = -1;
    std::vector<int> tempArr;  // group sizes
    std::vector<int> tempArr2; // the checked cleaning order
    std::vector<bool> rub;     // per tool id: out and armed
    int curBtn = 0;
    int curID = -1;
    float scaleVal = 0;
    int hours = 0, mins = 0, secs = 0;
    bool dragFinished() const { return dragDone_; }
    bool cleaningFinished() const { return cleanDone_; }

private:
    void InitGame();
    void checkDragItemEnd();
    void EnableBtn();
    void ProgressEndCheck();
    void checkCleaningEnd();
    void setSounds(int n);
    void showParticle(int id, bool on);
    // The rub rule of a tool id, false for ids that only follow the pointer.
    bool ruleFor(int id, RubRule& rule) const;
    bool validTool(int id) const { return id >= 0 && static_cast<std::size_t>(id) < CleanObjects.size(); }

    ui::DragProtocol itemDrag_;
    ui::DragProtocol toolDrag_;
    core::Ref<core::Object> curObj;
    core::Ref<core::Object> curCleanHit;
    bool dragDone_ = false;
    bool cleanStarted_ = false;
    bool cleanDone_ = false;
};

} // namespace kit::cleaning
