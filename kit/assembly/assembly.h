#pragma once
// The kit's assembly components: slot groups and the copy drag (group_slots.h), screwing and its group
// drag twin (screw_setup.h) and the drag-onto-target manager (simple_drag_manager.h).
//
//   kit::assembly::registerTypes();   // app/modules.cpp, with the other modules
namespace kit::assembly {

void registerTypes();

} // namespace kit::assembly
