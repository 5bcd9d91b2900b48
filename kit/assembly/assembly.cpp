/*
 * Registers the three concrete assembly components with the reflection registry, using the class
 * name of each as its key.
 */
#include "kit/assembly/assembly.h"

#include "kit/assembly/screw_setup.h"
#include "kit/assembly/simple_drag_manager.h"
#include "platform/reflect/registry.h"

namespace kit::assembly {

void registerTypes()
{
    reflect::registerType<ScrewSetup>("ScrewSetup");
    reflect::registerType<DragGroupTool>("DragGroupTool");
    reflect::registerType<SimpleDragManager>("SimpleDragManager");
}

} // namespace kit::assembly
