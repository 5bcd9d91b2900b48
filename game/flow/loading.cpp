#include "game/flow/loading.h"

#include "platform/core/engine.h"

namespace game {

void loading::describe(reflect::Type<loading>&)
{
}

void loading::start()
{
    loadScene();
}

routine::Routine loading::loadScene()
{
    co_await routine::seconds(kSplashSeconds);
    core::loadScene("MainMenu");
}

} // namespace game
