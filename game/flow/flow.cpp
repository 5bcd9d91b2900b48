/*
 * Registers the component types of the splash, menu, selection and screen layout, each under the
 * string beside it. The main menu test calls this before it creates its button and menu.
 */
#include "game/flow/flow.h"

#include "game/flow/loading.h"
#include "game/flow/main_controller.h"
#include "game/flow/screen_fit.h"
#include "game/flow/selection_controller.h"
#include "game/flow/tap_guard.h"
#include "platform/reflect/registry.h"

namespace game::flow {

void registerTypes()
{
    reflect::registerType<loading>("loading");
    reflect::registerType<MainController>("MainController");
    reflect::registerType<SelectionController>("SelectionController");
    reflect::registerType<TapGuard>("TapGuard");
    reflect::registerType<BackgroundFit>("BackgroundFit");
    reflect::registerType<BannerSpace>("BannerSpace");
    reflect::registerType<BannerHide>("BannerHide");
}

} // namespace game::flow
