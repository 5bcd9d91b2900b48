/*
 * Reads part names, keeps the filled flags of ten slot groups, and runs the drag in which a copy
 * stands in for the part. A parsed group number selects a slot list and the flag list of the same
 * index; the two are matched slot by slot, so the flags have to be sized by clearSlotFlags or
 * nameSlots before a search. CopyDrag reports the end of a drag, and its caller then measures from
 * the copy and decides whether to place or give up.
 */
#include "kit/assembly/group_slots.h"

#include <charconv>

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect.h"
#include "services/common/extension_methods.h"

namespace kit::assembly {

using services::common::ExtensionMethods;

bool parseId(std::string_view name, int& id)
{
    // std::from_chars accepts a leading minus, so the first character is checked here; "-4" would
    // otherwise be read as a number.
    if (name.empty() || name.front() < '0' || name.front() > '9')
        return false;
    int v = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    // The error code catches a number too large for an int, and the end pointer catches leftovers,
    // as in "4a".
    if (ec != std::errc() || end != name.data() + name.size())
        return false;
    id = v;
    return true;
}

bool parseIdGroup(std::string_view name, int& id, int& group)
{
    // Splits at the first dash. In "3-1-2" the second half is "1-2", which parseId refuses.
    const auto dash = name.find('-');
    if (dash == std::string_view::npos)
        return false;
    int i = 0, g = 0;
    if (!parseId(name.substr(0, dash), i) || !parseId(name.substr(dash + 1), g) || g >= kGroups)
        return false;
    // Written after both halves have passed, so a refusal leaves the caller's values as they were.
    id = i;
    group = g;
    return true;
}

void showPicture(core::Object& obj, const render::SpriteRef& spr, const core::Object* sizeOf)
{
    auto* image = obj.getComponent<ui::Image>();
    if (!image || !spr)
        return;
    image->setSprite(spr);
    auto* to = obj.getComponent<ui::Rect>();
    const auto* from = sizeOf ? sizeOf->getComponent<ui::Rect>() : nullptr;
    if (to && from)
        to->setSize(from->size());
}

void GroupSlots::describe(reflect::Type<GroupSlots>& t)
{
    t.field("group0EndObjs", &GroupSlots::group0EndObjs)
        .field("group1EndObjs", &GroupSlots::group1EndObjs)
        .field("group2EndObjs", &GroupSlots::group2EndObjs)
        .field("group3EndObjs", &GroupSlots::group3EndObjs)
        .field("group4EndObjs", &GroupSlots::group4EndObjs)
        .field("group5EndObjs", &GroupSlots::group5EndObjs)
        .field("group6EndObjs", &GroupSlots::group6EndObjs)
        .field("group7EndObjs", &GroupSlots::group7EndObjs)
        .field("group8EndObjs", &GroupSlots::group8EndObjs)
        .field("group9EndObjs", &GroupSlots::group9EndObjs);
}

namespace {
// The position in this table is the group number. slots() indexes it without a range check, so g
// must be 0 to kGroups - 1.
constexpr Objects GroupSlots::*kLists[kGroups] = {
    &GroupSlots::group0EndObjs, &GroupSlots::group1EndObjs, &GroupSlots::group2EndObjs, &GroupSlots::group3EndObjs,
    &GroupSlots::group4EndObjs, &GroupSlots::group5EndObjs, &GroupSlots::group6EndObjs, &GroupSlots::group7EndObjs,
    &GroupSlots::group8EndObjs, &GroupSlots::group9EndObjs};
} // namespace

Objects& GroupSlots::slots(int g) { return this->*kLists[g]; }

const Objects& GroupSlots::slots(int g) const { return this->*kLists[g]; }

int GroupSlots::slotCount() const
{
    int n = 0;
    for (int g = 0; g < kGroups; ++g)
        n += static_cast<int>(slots(g).size());
    return n;
}

void GroupSlots::clearSlotFlags()
{
    // Also fits each flag list to its slot list, so it has to run again when slots are added or
    // removed.
    for (int g = 0; g < kGroups; ++g)
        filled_[static_cast<std::size_t>(g)].assign(slots(g).size(), false);
}

void GroupSlots::nameSlots()
{
    clearSlotFlags();
    for (int g = 0; g < kGroups; ++g) {
        const Objects& list = slots(g);
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i])
                continue;
            // The index counts empty entries too, so a slot's name always matches its position in
            // the list and its flag.
            list[i]->setName(std::to_string(i) + "-" + std::to_string(g));
            ExtensionMethods::SetColor(*list[i], core::Color{1, 1, 1, 1});
        }
    }
}

void GroupSlots::hideSlots()
{
    for (int g = 0; g < kGroups; ++g)
        ExtensionMethods::Active(slots(g), false);
}

bool GroupSlots::groupComplete(int g) const
{
    const auto& flags = filled_[static_cast<std::size_t>(g)];
    for (bool f : flags)
        if (!f)
            return false;
    return true;
}

int GroupSlots::freeSlotNear(int g, const core::Object& at, float hit, const std::vector<bool>& flags) const
{
    const Objects& list = slots(g);
    // Stops at the shorter of the two lists, so flags that were not sized yet yield no slot
    // instead of a read past the end.
    for (std::size_t i = 0; i < list.size() && i < flags.size(); ++i)
        if (list[i] && !flags[i] && ExtensionMethods::getDistance(at, *list[i]) < hit)
            return static_cast<int>(i);
    return -1;
}

bool CopyDrag::begin(core::Object& part, core::Object* runObj, bool takePicture)
{
    // The drag protocol is asked first. If it refuses, the part, copy and picture of a drag
    // already running stay untouched.
    if (!runObj || !drag_.begin(runObj, ui::currentPointer()))
        return false;
    part_ = &part;
    run_ = runObj;
    picture = ExtensionMethods::GetSprite(part);
    startPos = part.transform().position();
    ExtensionMethods::SetRotation(*runObj, part);
    ExtensionMethods::SetScale(*runObj, part);
    if (takePicture)
        showPicture(*runObj, picture, &part);
    runObj->transform().setPosition(part.transform().position());
    runObj->setActive(true);
    return true;
}

void CopyDrag::follow() { drag_.drag(ui::currentPointer()); }

bool CopyDrag::end() { return drag_.end(ui::currentPointer()); }

void CopyDrag::hideCopy()
{
    if (run_)
        run_->setActive(false);
}

void CopyDrag::cancel()
{
    drag_.restore();
    hideCopy();
}

} // namespace kit::assembly
