#include "game/flow/flow.h"

#include "game/flow/loading.h"
#include "game/flow/main_controller.h"
#include "game/flow/selection_controller.h"
#include "platform/reflect/registry.h"

namespace game::flow {

void registerTypes()
{
    reflect::registerType<loading>("loading");
    reflect::registerType<MainController>("MainController");
    reflect::registerType<SelectionController>("SelectionController");
}

} // namespace game::flow
