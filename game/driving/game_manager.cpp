/*
 * Runs a level from set-up to its end. awake picks the truck that the drive commands are passed on
 * to, and start loads the coin balance and begins the countdown. The level ends through
 * LevelFailed or LeveComplete, with completing barring a failure once the truck has won. Pausing
 * and both endings freeze the game through the global time scale, which Resume and the scene
 * changes set back to 1. Coins, level and unlock progress are kept in the preferences, which carry
 * them from scene to scene.
 */
#include "game/driving/game_manager.h"

#include <limits>

#include <exception>
#include <string>

#include "game/driving/car_controller.h"
#include "platform/ads/ads.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/base64.h"
#include "platform/media/picture.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ads/admob_ads.h"

namespace game {
namespace {

// The chosen truck, 1 to 20. A fresh install has none chosen yet (0): the level then shows truck 1
// rather than an empty track.
int truckNumber(std::size_t count)
{
    int t = prefs::store().getInt("TruckNumber");
    // A number beyond the car list also falls back to 1, so the result is a valid 1-based choice
    // for any list that is not empty.
    return t >= 1 && static_cast<std::size_t>(t) <= count ? t : 1;
}

void setText(const core::Ref<ui::Text>& text, int value)
{
    if (text)
        text->setText(std::to_string(value));
}

} // namespace

// Each field and operation is entered under its own string, so renaming a member in C++ does not
// change its registered name.
void GameManager::describe(reflect::Type<GameManager>& t)
{
    t.field("cars", &GameManager::cars)
        .field("CurrentCar", &GameManager::CurrentCar)
        .field("CompletePanel", &GameManager::CompletePanel)
        .field("part1", &GameManager::part1)
        .field("part2", &GameManager::part2)
        .field("TotalCoins3", &GameManager::TotalCoins3)
        .field("sideCars", &GameManager::sideCars)
        .field("final", &GameManager::final)
        .field("forwardButton", &GameManager::forwardButton)
        .field("backButton", &GameManager::backButton)
        .field("pauseButton", &GameManager::pauseButton)
        .field("TotalCoins", &GameManager::TotalCoins)
        .field("tempImage", &GameManager::tempImage)
        .field("ready", &GameManager::ready)
        .field("gameOverPanel", &GameManager::gameOverPanel)
        .field("pausePanel", &GameManager::pausePanel)
        .field("rackCars", &GameManager::rackCars)
        .field("BallonObjects", &GameManager::BallonObjects)
        .op("Forward", &GameManager::Forward)
        .op("Back", &GameManager::Back)
        .op("ZeroMovement", &GameManager::ZeroMovement)
        .op("ZeroMovementForward", &GameManager::ZeroMovementForward)
        .op("jump", &GameManager::jump)
        .op("Pause", &GameManager::Pause)
        .op("Resume", &GameManager::Resume)
        .op("Replay", &GameManager::Replay)
        .op("menu", &GameManager::menu)
        .op("Next", &GameManager::Next)
        .op("UpdateCoins", &GameManager::UpdateCoins)
        .op("CarDetection", &GameManager::CarDetection)
        .op("GameOver", &GameManager::GameOver)
        .op("LevelFailed", &GameManager::LevelFailed)
        .op("LeveComplete", &GameManager::LeveComplete);
}

// Publishes the instance that coins, sensors and keys look up, then leaves just the chosen truck
// active.
void GameManager::awake()
{
    instance = this;
    core::time().targetFrameRate = 60;

    const int t = truckNumber(cars.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
        core::Object* car = cars[i].get();
        if (!car)
            continue;
        // Truck numbers count from 1 and the list from 0: truck 7 is cars[6].
        const bool chosen = static_cast<int>(i) == t - 1;
        car->setActive(chosen);
        if (!chosen)
            continue;
        CurrentCar = car;
        // Children 0 and 1 are the wheels. They go to layer "10" and the canvas below to "13", so
        // that the panels cover them.
        for (int c = 0; c < 3 && c < car->childCount(); ++c)
            if (auto* sr = car->child(c)->getComponent<render::SpriteRenderer>())
                sr->sortingLayer = "10";
    }

    for (auto* button : {forwardButton.get(), backButton.get(), pauseButton.get()})
        if (button)
            button->setInteractable(true);
    if (core::Object* canvasObject = core::find("Canvas"))
        if (auto* canvas = canvasObject->getComponent<ui::Canvas>())
            canvas->sortingLayer = "13";
}

void GameManager::start()
{
    // Both effects are held back here until LeveComplete plays them.
    if (part1)
        part1->stop();
    if (part2)
        part2->stop();
    coinsSound = getComponent<audio::AudioSource>();

    coins = prefs::store().getInt("TotalCoins");
    setText(TotalCoins, coins);

    // Makes three independent draws, so one to three different side cars appear. The check for an
    // empty list matters because a draw needs at least one element.
    if (!sideCars.empty())
        for (int i = 0; i < 3; ++i) // the same one may come up twice
            if (core::Object* side = sideCars[core::random().range(0, static_cast<int>(sideCars.size()))].get())
                side->setActive(true);

    const int level = prefs::store().getInt("LevelNumber");
    // From level 4 on, the unlock value is set to the level being played; levels 1 to 3 leave the
    // stored value alone.
    if (level > 3)
        prefs::store().setInt("LevelUnlock", level);

    if (prefs::store().getInt("First2") == 1)
        showAdvertPicture();

    // The advert is requested before the countdown begins, because readyCour looks for a showing
    // advert as its very first step.
    if (auto* ads = services::AdmobAds::Instance.get())
        ads->showInterStetialAds();
    readyCour();
}

// Puts the stored picture on tempImage. Every early return comes before the first change to the
// screen, so on a failure the image and "LoadBG" stay as the scene has them.
void GameManager::showAdvertPicture()
{
    // A stored picture that does not decode is ignored: the level runs without it.
    try {
        auto bytes = media::base64Decode(prefs::store().getString("BigLoadedImage"));
        if (!bytes)
            return;
        media::Picture picture =
            media::decodePicture(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (!picture)
            return;
        const auto* pixels = picture.pixels();
        // The size is taken from the pitch and not from width x 4, since rows may be padded; the
        // same pitch is passed on so that the rows are read correctly.
        std::span<const std::uint8_t> rgba(pixels, static_cast<std::size_t>(picture.pitch()) * picture.height());
        newPhoto = render::Sprite::fromPixels("BigLoadedImage", picture.width(), picture.height(), rgba,
                                              picture.pitch(), render::kDefaultPixelsPerUnit, {0.5f, 0.5f});
        if (!newPhoto || !tempImage)
            return;
        tempImage->setSprite(newPhoto);
        tempImage->setColor(core::Color::white());
        if (core::Object* loadBg = core::find("LoadBG"))
            loadBg->setActive(false);
    } catch (const std::exception&) {
    }
}

routine::Routine GameManager::readyCour()
{
    // An advert shown at the start covers the countdown: the level (and the rival, who leaves at "go")
    // waits frozen until the player closes it.
    if (ads::fullScreenAdvertShowing()) {
        core::time().timeScale = 0;
        // Gives up one frame at a time, which keeps the advert and the engine running while game
        // time stands still.
        while (ads::fullScreenAdvertShowing())
            co_await routine::nextFrame();
        core::time().timeScale = 1;
    }
    // Real seconds: the countdown runs on at time scale 0.
    co_await routine::realSeconds(0.2);
    // Swaps the signs in turn, first to second here and second to third after another 0.5 s. That
    // makes 0.7 real seconds in all, equal to the rival's default start delay, which counts game
    // seconds and so stands still during a pause. With fewer than three signs nothing is swapped.
    if (ready.size() >= 3) {
        if (ready[0])
            ready[0]->setActive(false);
        if (ready[1])
            ready[1]->setActive(true);
    }
    co_await routine::realSeconds(0.5);
    if (ready.size() >= 3) {
        if (ready[1])
            ready[1]->setActive(false);
        if (ready[2])
            ready[2]->setActive(true);
    }
}

// Gives null when no truck was chosen or it has no CarController, so callers check the result
// before they pass a command on.
CarController* GameManager::carController() const
{
    return CurrentCar ? CurrentCar->getComponent<CarController>() : nullptr;
}

// The smoke is optional: a truck without a "smoke" child, or a child without a particle system,
// drives without it.
void GameManager::playSmoke()
{
    if (!CurrentCar)
        return;
    if (core::Object* smoke = CurrentCar->find("smoke"))
        if (auto* ps = smoke->getComponent<anim::ParticleSystem>())
            ps->play();
}

void GameManager::Forward()
{
    playSmoke();
    if (auto* car = carController())
        car->Forward();
}

void GameManager::Back()
{
    playSmoke();
    if (auto* car = carController())
        car->BackWard();
}

void GameManager::ZeroMovement()
{
    if (auto* car = carController())
        car->ZeroMovement();
}

// Reaches the truck through CarController::instance, whereas the other drive commands go through
// CurrentCar.
void GameManager::ZeroMovementForward()
{
    if (auto* car = CarController::instance.get())
        car->ZeroMovementForward();
}

void GameManager::jump()
{
    if (auto* car = carController())
        car->Jump();
}

// DriveKeys calls this for Escape only while the time scale is above 0, so the pause panel does
// not open over a failed or completed level, which are frozen as well.
void GameManager::Pause()
{
    core::time().timeScale = 0;
    if (pausePanel)
        pausePanel->setActive(true);
}

void GameManager::Resume()
{
    core::time().timeScale = 1;
    if (pausePanel)
        pausePanel->setActive(false);
}

void GameManager::Replay()
{
    // The level may have been frozen by a pause or by its end. awake and start do not reset the
    // time scale, so without this the reloaded scene could begin frozen.
    core::time().timeScale = 1;
    core::loadScene(core::engine().activeSceneName());
}

void GameManager::menu()
{
    core::time().timeScale = 1;
    core::loadScene("Selection");
}

// Moves on to the next level. The number is stored before the load because the new scene's start
// reads it: LevelNumber 5 becomes 6 and "Level6" is loaded.
void GameManager::Next()
{
    core::time().timeScale = 1;
    // The last level is recognised by the scene's name, not by the stored number. It has no
    // successor, so the number wraps to 1 and the player goes to the selection.
    if (core::engine().activeSceneName() == "Level16") {
        prefs::store().setInt("LevelNumber", 1);
        menu();
        return;
    }
    temp = prefs::store().getInt("LevelNumber") + 1;
    prefs::store().setInt("LevelNumber", temp);
    core::loadScene("Level" + std::to_string(temp));
}

// Adds one coin to the shown count and to the stored balance separately. The stored one is read
// afresh and not overwritten with coins, so a change saved by other code since start is kept.
void GameManager::UpdateCoins()
{
    if (coinsSound)
        coinsSound->play();
    // At the largest int the balance stays there instead of wrapping negative, as the menu's grant does.
    constexpr int kMost = std::numeric_limits<int>::max();
    if (coins < kMost)
        coins += 1;
    setText(TotalCoins, coins);
    // Saved at once, so leaving the level early keeps every coin.
    const int stored = prefs::store().getInt("TotalCoins");
    prefs::store().setInt("TotalCoins", stored < kMost ? stored + 1 : kMost);
}

// Turns a rival car into its crushed wreck. The look is found by name, so the sprite must be named
// exactly like the car object; without a match the car stays as it was, with no effects played.
void GameManager::CarDetection(core::Object* obj)
{
    if (!obj)
        return;
    render::SpriteRef crushed;
    for (const auto& sprite : rackCars)
        if (sprite && sprite->name() == obj->name()) {
            crushed = sprite;
            break;
        }
    if (!crushed)
        return;
    if (core::Object* part = obj->find("coinPart")) {
        if (auto* ps = part->getComponent<anim::ParticleSystem>())
            ps->play();
        // The crunch rides on the same child, so a car without it is crushed silently.
        if (auto* crunch = part->getComponent<audio::AudioSource>())
            crunch->play();
    }
    // The sprite has to change before the new collider is added, since the collider takes its
    // outline from it.
    if (auto* sr = obj->getComponent<render::SpriteRenderer>())
        sr->sprite = crushed;
    if (auto* old = obj->getComponent<physics::PolygonCollider2D>())
        core::destroy(*old);
    obj->addComponent<physics::PolygonCollider2D>(); // traces the crushed look's outline
    // A static body is no longer moved by forces or gravity, so the wreck stays where the next
    // line puts it, half a unit lower.
    if (auto* body = obj->getComponent<physics::Rigidbody2D>())
        body->setBodyType(physics::BodyType::Static);
    obj->transform().translate({0, -0.5f, 0});
}

// Sets the given car upright relative to its parent and lifts it two units. It neither shows a
// panel nor stops the game; LevelFailed does that.
void GameManager::GameOver(core::Object* car)
{
    if (!car)
        return;
    car->transform().setLocalRotation(core::Quat::identity());
    car->transform().translate({0, 2, 0});
}

void GameManager::LevelFailed()
{
    // Once the truck has won, the rival arriving (or the truck rolling back over the flag) changes nothing.
    if (completing)
        return;
    if (gameOverPanel)
        gameOverPanel->setActive(true);
    core::time().timeScale = 0;
}

// Begins the winning sequence once. completing is set before anything else and is not cleared
// again here, so a second touch of the finish has no effect, and a later LevelFailed returns at
// once.
void GameManager::LeveComplete()
{
    if (completing)
        return;
    completing = true;
    if (part1)
        part1->play();
    if (part2)
        part2->play();
    if (final)
        final->play();
    ZeroMovementForward();
    // The build index less two: a level at build index 5 is stored as 3.
    prefs::store().setInt("MapNumber", core::engine().activeSceneBuildIndex() - 2);
    complete();
}

// Plays the finish over several seconds and then opens the panel. The waits count game time, so a
// pause in between holds the sequence up instead of letting it run on behind the panel.
routine::Routine GameManager::complete()
{
    co_await routine::seconds(1);
    render::Camera* camera = render::Camera::main();
    if (camera)
        camera->transform().setPosition({kFinishCameraX, 0, -10});
    for (int i = 0; i < kBalloons; ++i) {
        if (!BallonObjects.empty()) {
            core::Object* source = BallonObjects[core::random().range(0, static_cast<int>(BallonObjects.size()))].get();
            // Looked up again for each balloon, because the main camera may have changed or gone
            // during the wait before.
            camera = render::Camera::main();
            if (source && camera) {
                core::Object& balloon = scene::instantiate(*source, {0, -6, 22}, core::Quat::identity());
                balloon.setParent(&camera->object());
                // Must follow setParent: the position is relative to the camera and replaces the
                // one given at creation. Each balloon starts 6 units below the camera's centre, at
                // a random place across.
                balloon.transform().setLocalPosition({static_cast<float>(core::random().range(-5, 5)), -6, 1});
            }
        }
        // Waits even when no balloon could be made, so the panel comes up after the same time
        // either way.
        co_await routine::seconds(kBalloonSeconds);
    }
    co_await routine::seconds(kPanelWaitSeconds);
    // start has already set the unlock value for levels above 3, so finishing level 5 normally
    // takes it from 5 to 6.
    prefs::store().setInt("LevelUnlock", prefs::store().getInt("LevelUnlock") + 1);
    // The stored balance, with the coins picked up after the finish (balloons) counted too.
    setText(TotalCoins3, prefs::store().getInt("TotalCoins"));
    if (CompletePanel)
        CompletePanel->setActive(true);
    // Comes last because the waits above need game time to run; Next, Replay and menu start it
    // again.
    core::time().timeScale = 0;
}

} // namespace game
