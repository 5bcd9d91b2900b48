#include "game/driving/ballons.h"

#include "game/driving/game_manager.h"
#include "platform/core/engine.h"

namespace game {

void Ballons::describe(reflect::Type<Ballons>& t) { t.op("Pop", &Ballons::pop); }

void Ballons::update() { transform().translate(transform().up() * kRisePerFrame); }

void Ballons::onPointerEnter(const core::PointerEvent&) { pop(); }

void Ballons::onPointerDown(const core::PointerEvent&) { pop(); }

void Ballons::pop()
{
    // A press also brings an enter in the same frame; the balloon is worth one coin.
    if (popped_)
        return;
    popped_ = true;
    if (auto* gm = GameManager::instance.get())
        gm->UpdateCoins();
    core::destroy(object());
}

} // namespace game
