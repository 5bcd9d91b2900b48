#include "game/driving/game_over.h"

#include "game/driving/car_controller.h"
#include "game/driving/game_manager.h"
#include "platform/core/object.h"

namespace game {

void GameOver::describe(reflect::Type<GameOver>&) {}

void GameOver::onTriggerEnter(const core::Contact& contact)
{
    core::Object* other = contact.other.get();
    if (!other)
        return;
    GameManager* gm = GameManager::instance.get();
    // All four tests, in this order: only the flag's tag decides the race.
    if (other->compareTag("map") && gm)
        gm->GameOver(object().parent());
    if (other->compareTag("flag2") && object().compareTag("path") && gm)
        gm->LevelFailed();
    CarController* car = CarController::instance.get();
    // Rolling back over the flag after the finish does not run the completion a second time.
    const bool alreadyComplete = car && car->isGameComplete;
    if (other->compareTag("flag") && object().compareTag("path") && !alreadyComplete) {
        if (gm)
            gm->LeveComplete();
        if (car)
            car->isGameComplete = true;
    }
    if (other->compareTag("flag") && object().name() == "pathColliderEnemy")
        other->setTag("flag2");
}

} // namespace game
