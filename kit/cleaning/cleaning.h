#pragma once
// The kit's cleaning and sorting components: the two-phase cleaning activity (cleaning_manager.h), one
// tool per job (clean_tool.h), the multi-tool screen (clean_control.h) and the sorting managers
// (drag_and_drop_manager.h, dustbin_cleanup.h, drag_tool_manager.h), over one rubbing core (rub_core.h)
// and one sorting-drag core (drag_core.h). Names and log texts: keys.h.
//
//   kit::cleaning::registerTypes();   // app/modules.cpp, with the other modules
namespace kit::cleaning {

void registerTypes();

} // namespace kit::cleaning
