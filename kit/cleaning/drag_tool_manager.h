#pragma once
// Sorting with a tool (tongs, a net, a hand): the child drags the tool over an item to pick it up (its
// picture rides on the tool) and then onto the first target to put it down; the item's picture appears in
// the next free place of the target. The tool carries one item at a time.
//
// Units: an item is picked up strictly below 0.5 world units from the tool's point and put down strictly
// below 2.0 from the first target; pop-ins and pop-outs in game seconds.
#include <string>
#include <vector>

#include "kit/cleaning/rub_core.h"
#include "platform/anim/particle_system.h"
#include "platform/core/component.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/ui/drag_protocol.h"
#include "platform/ui/text.h"

namespace kit::cleaning {

class DragAndDropWithToolManager : public core::Component {
public:
    static constexpr float kPickDistance = 0.5f; // world units
    static constexpr float kDropDistance = 2.0f;

    Objects DragObjects;
    Objects DragHit;
    Objects DragEndObjects;
    std::vector<std::string> ItemSeparator;
    core::Ref<anim::ParticleSystem> StarParticle; // optional
    core::Ref<core::Object> HandArrow;            // optional
    bool DragOnStart = true;
    bool hideEndObjects = true;
    bool TutorialMode = true;
    core::Ref<core::Object> DragTool;
    core::Ref<core::Object> ToolHit; // optional
    core::Ref<core::Object> hitObjOnTool;
    core::Ref<ui::Text> countTxt; // optional
    reflect::Actions onCompleteDrag;

    static void describe(reflect::Type<DragAndDropWithToolManager>& t);

    void start() override;
    void beginDragTool(core::Object* obj);
    void onDragTool();
    void EndDragTool();

    int TotalDragItems = 0, RemainingItems = 0, CompletedItems = 0;
    bool isCatched = false;
    bool isFirst = false;
    render::SpriteRef curSpr;
    std::vector<int> tempArr;
    bool finished() const { return finished_; }

private:
    void startTool();
    void endCheck();

    ui::DragProtocol drag_;
    bool finished_ = false;
};

} // namespace kit::cleaning
