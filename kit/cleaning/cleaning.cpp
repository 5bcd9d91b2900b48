/*
 * Enters the kit's component types into the reflection registry, each under the string by which it
 * can then be looked up.
 */
#include "kit/cleaning/cleaning.h"

#include "kit/cleaning/clean_control.h"
#include "kit/cleaning/clean_tool.h"
#include "kit/cleaning/cleaning_manager.h"
#include "kit/cleaning/drag_and_drop_manager.h"
#include "kit/cleaning/drag_tool_manager.h"
#include "kit/cleaning/dustbin_cleanup.h"
#include "platform/reflect/registry.h"

namespace kit::cleaning {

void registerTypes()
{
    // Each string equals its class name, so renaming a class needs a decision on whether its
    // registered name changes with it.
    reflect::registerType<CleaningManager>("CleaningManager");
    reflect::registerType<CleanToolSetup>("CleanToolSetup");
    reflect::registerType<CleanToolControl>("CleanToolControl");
    reflect::registerType<CleanControl>("CleanControl");
    reflect::registerType<DragAndDropManager>("DragAndDropManager");
    reflect::registerType<DustbinCleanup>("DustbinCleanup");
    reflect::registerType<DragAndDropWithToolManager>("DragAndDropWithToolManager");
}

} // namespace kit::cleaning
