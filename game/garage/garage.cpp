/*
 * Hands the garage's six component classes to the reflection registry, each under a string spelled
 * like its class, so renaming a class leaves its registered name as it was until the string
 * changes too.
 */
#include "game/garage/garage.h"

#include "game/garage/assembly_manager.h"
#include "game/garage/items_drag.h"
#include "game/garage/sound_manager.h"
#include "game/garage/tool_collider.h"
#include "game/garage/tool_drag.h"
#include "game/garage/tool_drag1.h"
#include "platform/reflect/registry.h"

namespace game::garage {

void registerTypes()
{
    reflect::registerType<AssemblyManager>("AssemblyManager");
    reflect::registerType<SoundManager>("SoundManager");
    reflect::registerType<ItemsDrag>("ItemsDrag");
    reflect::registerType<ToolDrag>("ToolDrag");
    reflect::registerType<ToolDrag1>("ToolDrag1");
    reflect::registerType<ToolCollider>("ToolCollider");
}

} // namespace game::garage
