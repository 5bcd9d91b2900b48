/*
 * Gives each Handled object a slot in one shared table and turns a HandleId back into a pointer
 * while that object lives. The constructor takes a slot and records its generation, the destructor
 * retires it, and resolveHandle() compares the two generations.
 */
#include "platform/core/handle.h"

#include <vector>

namespace core {
namespace {
struct Slot {
    Handled* target = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty
    std::vector<std::uint32_t> freeSlots;
};

SlotTable& table()
{
    static SlotTable instance;
    return instance;
}
} // namespace

Handled::Handled()
{
    SlotTable& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].target = this;
    id_ = {index, t.slots[index].generation};
}

Handled::~Handled()
{
    SlotTable& t = table();
    Slot& slot = t.slots[id_.index];
    slot.target = nullptr;
    // If slot 5 was at generation 1, its next owner gets {5, 2}, so an old {5, 1} resolves to null
    // instead of to the new object.
    ++slot.generation; // every Ref to this object now reads empty
    t.freeSlots.push_back(id_.index);
}

Handled* resolveHandle(HandleId id)
{
    const SlotTable& t = table();
    if (id.index == 0 || id.index >= t.slots.size())
        return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
}

} // namespace core
