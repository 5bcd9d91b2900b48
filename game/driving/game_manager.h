#pragma once
// The level's controller: shows the chosen truck, runs the start countdown, counts coins into the balance,
// forwards the drive controls to the truck, handles pause, replay, menu and next, and plays the completion
// sequence (fireworks, camera jump, ten reward balloons, completion panel) or shows the failure panel.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"

namespace anim {
class ParticleSystem;
}
namespace audio {
class AudioSource;
}
namespace ui {
class Button;
class Image;
class Text;
} // namespace ui

namespace game {

class CarController;

class GameManager : public core::Component {
public:
    static constexpr float kFinishCameraX = 197; // where the camera jumps at the finish
    static constexpr int kBalloons = 10;
    static constexpr double kBalloonSeconds = 0.5; // game seconds between balloons
    static constexpr double kPanelWaitSeconds = 5; // after the last balloon's interval

    std::vector<core::Ref<core::Object>> cars; // one per truck; element "TruckNumber" - 1 is used
    core::Ref<core::Object> CurrentCar;
    core::Ref<core::Object> CompletePanel;
    core::Ref<anim::ParticleSystem> part1, part2;
    core::Ref<ui::Text> TotalCoins3;
    std::vector<core::Ref<core::Object>> sideCars;
    core::Ref<audio::AudioSource> final;
    core::Ref<ui::Button> forwardButton, backButton, pauseButton;
    core::Ref<ui::Text> TotalCoins;
    core::Ref<ui::Image> tempImage;
    std::vector<core::Ref<core::Object>> ready; // three countdown pictures
    core::Ref<core::Object> gameOverPanel, pausePanel;
    std::vector<render::SpriteRef> rackCars;            // crushed looks, matched by name
    std::vector<core::Ref<core::Object>> BallonObjects; // balloon templates
    static inline core::WeakRef<GameManager> instance;

    static void describe(reflect::Type<GameManager>& t);

    void awake() override;
    void start() override;

    void Forward();
    void Back();
    void ZeroMovement();
    void ZeroMovementForward();
    void jump();
    void Pause();
    void Resume();
    void Replay();
    void menu();
    void Next();
    void UpdateCoins();
    void CarDetection(core::Object* obj);
    void GameOver(core::Object* car);
    void LevelFailed();
    void LeveComplete();

    int coinCount() const { return coins; }

private:
    routine::Routine readyCour();
    routine::Routine complete();
    void playSmoke();
    void showAdvertPicture();
    CarController* carController() const;

    int coins = 0;
    bool completing = false; // the completion sequence has started: the race is decided
    core::Ref<audio::AudioSource> coinsSound;
    int temp = 0;
    render::SpriteRef newPhoto;
};

} // namespace game
