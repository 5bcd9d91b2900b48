#pragma once
// The kit's slot groups, once: up to ten groups of slots (group0EndObjs ... group9EndObjs), a slot of
// group g taking any part of group g, with one filled flag per slot; and the copy drag that carries a
// part's picture to them while the part stays where it is. The screwing, group-drag and drag-manager
// components build on these.
//
// Part names carrying an id and a group ("3-1": part 3 of group 1) are read strictly: two decimal numbers
// joined by one "-", the group 0..9; anything else is refused and logged by the caller.
// Distances in world units (x and y only).
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/ui/drag_protocol.h"

namespace kit::assembly {

using Objects = std::vector<core::Ref<core::Object>>;
inline constexpr int kGroups = 10;

// "id-group", both non-negative decimal numbers, the group below kGroups.
bool parseIdGroup(std::string_view name, int& id, int& group);
// The whole name is a non-negative decimal number that fits an int.
bool parseId(std::string_view name, int& id);

// Shows spr on obj's UI image keeping obj's own box (the kit's SetSprite sizes it to the sprite instead);
// with `sizeOf`, obj takes that object's box size first. Nothing happens without an image or a sprite.
void showPicture(core::Object& obj, const render::SpriteRef& spr, const core::Object* sizeOf = nullptr);

class GroupSlots : public core::Component {
public:
    Objects group0EndObjs, group1EndObjs, group2EndObjs, group3EndObjs, group4EndObjs;
    Objects group5EndObjs, group6EndObjs, group7EndObjs, group8EndObjs, group9EndObjs;

    static void describe(reflect::Type<GroupSlots>& t); // the ten slot lists

    Objects& slots(int g);
    const Objects& slots(int g) const;
    std::vector<bool>& filled(int g) { return filled_[static_cast<std::size_t>(g)]; }
    int slotCount() const; // of all ten groups
    // One clear flag per slot of every group.
    void clearSlotFlags();
    // Names slot i of group g "i-g", tints it white and clears its flag.
    void nameSlots();
    void hideSlots();
    // Every slot of the group filled; a group without slots counts as complete.
    bool groupComplete(int g) const;
    // The first slot of group g, in list order, closer than hit to `at` whose flag in `flags` is clear;
    // -1 when there is none.
    int freeSlotNear(int g, const core::Object& at, float hit, const std::vector<bool>& flags) const;

private:
    std::array<std::vector<bool>, kGroups> filled_;
};

// A drag by a copy: the part stays (the caller decides whether it turns invisible) and `runObj` takes its
// rotation, scale and picture and follows the finger that began, through the kit's drag protocol.
class CopyDrag {
public:
    // False (nothing changes) without a part or runObj, without a pointer, or while another finger drags.
    bool begin(core::Object& part, core::Object* runObj, bool takePicture = true);
    void follow();
    // True once for the finger that began: the caller then measures and places or gives up.
    bool end();
    // Hides the copy (after a place or a miss).
    void hideCopy();
    void cancel();

    core::Object* part() const { return part_.get(); }
    core::Object* copy() const { return run_.get(); }
    render::SpriteRef picture; // the part's picture at the begin
    core::Vec3 startPos;       // the part's world position at the begin
    bool open() const { return drag_.dragging(); }

private:
    ui::DragProtocol drag_;
    core::Ref<core::Object> part_;
    core::Ref<core::Object> run_;
};

} // namespace kit::assembly
