#pragma once
// The record on each prop slot of a dress-up's prop panel and on each reward badge: which prop it shows
// (or locks), whether it may be dragged, and the link between a locked prop and its badge.
// myStartPos is a local position (canvas units under a layout rectangle).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "services/common/common_manager.h"

namespace kit::dressup {

class ObjManager : public core::Component, public services::common::ItemIds {
public:
    core::Ref<core::Object> btn;
    int myID = 0; // prop index; on a badge the prop it locks, -1 once used
    core::Vec3 myStartPos;
    bool isDragable = false;
    std::vector<core::Ref<core::Object>> myParts; // entry 0: a prop's badge, a badge's prop

    static void describe(reflect::Type<ObjManager>& t);

    void awake() override;
    void setItemIds(int id, int group) override;

    // The linked badge or prop (entry 0 of myParts), or null.
    core::Object* link() const;
    void setLink(core::Object* other);
};

} // namespace kit::dressup
