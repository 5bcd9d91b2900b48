#pragma once
// The kit's tool components: drag tools (drag_tool.h, mix_tool_control.h, drag_tool_setup.h), the
// scooping manager (drag_tool_manager.h), the stove and mixer (stove_setup.h) and the bounded rubbing
// tool (drag_limit_control.h).
//
//   kit::tools::registerTypes();   // app/modules.cpp, with the other modules
namespace kit::tools {

void registerTypes();

} // namespace kit::tools
