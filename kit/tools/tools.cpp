/*
 * Binds each tool component to the string name under which the reflection registry knows it; the
 * name has to match the one used by whoever looks the type up.
 */
#include "kit/tools/tools.h"

#include "kit/tools/drag_limit_control.h"
#include "kit/tools/drag_tool.h"
#include "kit/tools/drag_tool_manager.h"
#include "kit/tools/drag_tool_setup.h"
#include "kit/tools/mix_tool_control.h"
#include "kit/tools/stove_setup.h"
#include "platform/reflect/registry.h"

namespace kit::tools {

void registerTypes()
{
    reflect::registerType<DragToolControl>("DragToolControl");
    reflect::registerType<DragToolSingleSetup>("DragToolSingleSetup");
    reflect::registerType<DragToolControlWAnim>("DragToolControlWAnim");
    reflect::registerType<MixToolControl>("MixToolControl");
    reflect::registerType<DragToolSetup>("DragToolSetup");
    reflect::registerType<DragToolManager>("DragToolManager");
    // StoveCore gets no entry: its constructor is protected, and both forms pull in its fields
    // through base<StoveCore>().
    reflect::registerType<StoveSetup>("StoveSetup");
    reflect::registerType<DragControl>("DragControl");
    reflect::registerType<DragLimitControl>("DragLimitControl");
}

} // namespace kit::tools
