#include "game/flow/loading.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"

namespace game {

void loading::describe(reflect::Type<loading>&) {}

void loading::start()
{
    render::sprites().prefetch("MainMenu"); // its art is made while the splash shows
    core::prefetchScene("MainMenu");        // and its file parsed
    loadScene();
}

routine::Routine loading::loadScene()
{
    co_await routine::seconds(kSplashSeconds);
    core::loadScene("MainMenu");
}

} // namespace game
