#pragma once
// The main menu: play leads to the selection screen after a short pause; more games, rate, exit and a
// coin grant.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace ui {
class Button;
}

namespace game {

class MainController : public core::Component {
public:
    static constexpr int kCoinGrant = 2000;
    static constexpr double kPlayDelaySeconds = 1; // game seconds between play and the scene change

    core::Ref<ui::Button> playButton; // editor-set; its interactable flag guards against a double start
    static inline core::WeakRef<MainController> instance;

    static void describe(reflect::Type<MainController>& t);

    void start() override;

    void selectionMove();
    void moreGames();
    void rateUs();
    void GameExit();
    void CoinsAdded();

private:
    routine::Routine DelayScene();
    int temp = 0; // the balance last written by the coin grant
};

} // namespace game
