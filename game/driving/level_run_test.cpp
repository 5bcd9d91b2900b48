// The level run's sensors and pickups: coins and crushes counted once, the race decided by the flag's tag,
// and "Next" from the last level.
#include <limits>

#include "game/driving/coins.h"
#include "game/driving/detection.h"
#include "game/driving/game_over.h"
#include "game/driving/test_support.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

// Builds small worlds of trigger boxes, steps engine frames so that overlaps reach the game's own
// sensor components, then reads the outcome from tags, the preferences store, the time scale and
// the level controller. The fixture supplies that controller and a scene loader that records what
// is asked for. Order matters in the cases: stored values are written before the call or first
// frame that should use them, and a few frames pass before the moving part is put in place. The
// race and next-level cases are tables in which a row holds both the inputs and the expected
// results.
struct LevelRunTest : testing::DrivingTest {
    GameManager* gm = nullptr;
    std::vector<std::string> requested; // scenes asked for

    LevelRunTest()
    {
        // Levels "load" as an empty world; any other scene is only recorded.
        engine.setSceneLoader({[this](const std::string& name) {
                                   // The name is recorded before the size is tested, so size 1
                                   // means the first request since the list was last empty.
                                   // Clearing the list therefore lets one more level load.
                                   requested.push_back(name);
                                   return name.rfind("Level", 0) == 0 && requested.size() == 1;
                               },
                               [](core::World&, const std::string&) {}});
        core::Object& o = object("GameManager", {0, 0});
        gm = o.addComponent<GameManager>();
        // The only crushed look on offer, so a car whose name differs from it finds no match.
        gm->rackCars = {render::sprites().get("enemy_sedan_crushed")};
    }

    // The box is centred on the object, so it reaches half its size to either side of the given
    // position. The world owns the object; the reference is only borrowed.
    core::Object& trigger(const std::string& name, core::Vec2 at, core::Vec2 size, const std::string& tag = "Untagged")
    {
        core::Object& o = object(name, at);
        o.setTag(tag);
        auto* b = o.addComponent<physics::BoxCollider2D>();
        b->setSize(size);
        b->setTrigger(true);
        return o;
    }
};

TEST_F(LevelRunTest, ACoinTouchedByTwoPartsOfTheTruckAtOnceCountsOnce)
{
    prefs::store().setInt("TotalCoins", 40);
    frames(1);
    core::Object& coin = object("Coin", {0, 0});
    coin.addComponent<physics::CircleCollider2D>()->setRadius(0.5f);
    coin.getComponent<physics::CircleCollider2D>()->setTrigger(true);
    auto* coins = coin.addComponent<Coins>();
    frames(2);
    // A chassis and a wheel arrive over the coin in the same step.
    trigger("Chassis", {0.2f, 0}, {1, 1}, "Player");
    // The chassis spans x from -0.3 to 0.7 and the wheel from -0.7 to 0.3, so both lie over the
    // coin at 0. Counting each part would give 42 instead of 41.
    trigger("Wheel", {-0.2f, 0}, {1, 1}, "Player");
    frames(3);
    EXPECT_TRUE(coins->flying());
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), 41);
    EXPECT_EQ(gm->coinCount(), 41);
}

TEST_F(LevelRunTest, CoinsStayAtTheLargestIntInsteadOfWrapping)
{
    // One below the limit: the first coin reaches the largest int and the next two must leave it
    // there. A plain signed addition would overflow, which is undefined in C++.
    prefs::store().setInt("TotalCoins", std::numeric_limits<int>::max() - 1);
    frames(1);
    for (int i = 0; i < 3; ++i) {
        // Coins stand 3 apart, so a chassis reaching 0.5 to each side cannot touch the
        // neighbouring coin, whose edge is 2.5 away from the chassis centre.
        core::Object& coin = object("Coin" + std::to_string(i), {static_cast<float>(i) * 3, 0});
        coin.addComponent<physics::CircleCollider2D>()->setRadius(0.5f);
        coin.getComponent<physics::CircleCollider2D>()->setTrigger(true);
        coin.addComponent<Coins>();
        frames(2);
        trigger("Chassis" + std::to_string(i), {static_cast<float>(i) * 3, 0}, {1, 1}, "Player");
        frames(3);
    }
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), std::numeric_limits<int>::max());
    EXPECT_EQ(gm->coinCount(), std::numeric_limits<int>::max());
}

TEST_F(LevelRunTest, ACoinTouchedByAnythingButThePlayerStays)
{
    frames(1);
    core::Object& coin = object("Coin", {0, 0});
    coin.addComponent<physics::CircleCollider2D>()->setTrigger(true);
    auto* coins = coin.addComponent<Coins>();
    // The box lies fully over the coin, so the tag is the only thing that can keep the coin in
    // place.
    trigger("Rival", {0, 0}, {1, 1}, "EnemyCar");
    frames(5);
    EXPECT_FALSE(coins->flying());
    EXPECT_EQ(prefs::store().getInt("TotalCoins"), 0);
}

TEST_F(LevelRunTest, AnEnemyCarIsCrushedOnceAndOnlyWithItsOwnLook)
{
    ground();
    frames(1);
    auto makeCar = [this](const std::string& name, float x) {
        // The outline's lowest points are 0.7 below the centre, so the car starts 0.01 above the
        // ground and settles almost at once.
        core::Object& car = object(name, {x, 0.71f});
        car.setTag("EnemyCar");
        car.addComponent<render::SpriteRenderer>()->sprite = render::sprites().get("enemy_sedan");
        car.addComponent<physics::Rigidbody2D>()->setMass(3);
        car.addComponent<physics::PolygonCollider2D>()->setPoints({{-1, -0.7f}, {1, -0.7f}, {1, 0.6f}, {-1, 0.6f}});
        return &car;
    };
    // The object carries the name of the crushed look while its picture is still the whole car,
    // because the look is found by the object's name.
    core::Object* sedan = makeCar("enemy_sedan_crushed", 0);
    core::Object* stranger = makeCar("enemy_unknown", 20);
    // The cars must come to rest before y is read, or the settling would be mixed into the 0.5
    // drop checked below.
    frames(30);
    const float y = sedan->transform().position().y;
    // The truck's hazard sensor sweeps over both, twice.
    core::Object& truck = object("Truck", {-10, 1});
    truck.addComponent<physics::Rigidbody2D>()->setBodyType(physics::BodyType::Kinematic);
    truck.addComponent<Detection>();
    core::Object& sensor = object("Hazard", {0, 0}, &truck);
    auto* box = sensor.addComponent<physics::BoxCollider2D>();
    // With the truck at height 1 the box spans y from 0.25 to 1.75: low enough to meet the cars,
    // high enough to clear the ground.
    box->setSize({1, 1.5f});
    box->setTrigger(true);
    // Moving away to -10 ends the first contact, so the return to 0 enters the sedan afresh. A
    // second crush would show as a drop of 1.0 instead of 0.5.
    for (float x : {0.0f, -10.0f, 0.0f, 20.0f}) {
        truck.transform().setPosition({x, 1, 0});
        frames(3);
    }
    EXPECT_EQ(sedan->tag(), "temp");
    EXPECT_EQ(sedan->getComponent<render::SpriteRenderer>()->sprite->name(), "enemy_sedan_crushed");
    EXPECT_EQ(sedan->getComponent<physics::Rigidbody2D>()->bodyType(), physics::BodyType::Static);
    EXPECT_EQ(sedan->getComponents<physics::PolygonCollider2D>().size(), 1u); // replaced, not added
    EXPECT_NEAR(sedan->transform().position().y, y - 0.5f, 1e-3);             // lowered once
    // No crushed look of its own: retagged, but it keeps its look and its body.
    EXPECT_EQ(stranger->tag(), "temp");
    EXPECT_EQ(stranger->getComponent<render::SpriteRenderer>()->sprite->name(), "enemy_sedan");
    EXPECT_EQ(stranger->getComponent<physics::Rigidbody2D>()->bodyType(), physics::BodyType::Dynamic);
}

// The first three members set up the case and the rest are expected results. A failure is seen as
// a visible panel and stopped time, a completion as the truck's isGameComplete.
struct RaceCase {
    const char* sensorName;
    const char* sensorTag;
    const char* flagTag;
    const char* flagTagAfter;
    bool failed, complete;
};

class Race : public LevelRunTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(Race, OnlyTheFlagsTagDecides)
{
    const RaceCase& k = GetParam();
    core::Object& panel = object("GameOverPanel", {0, 0});
    panel.setActive(false);
    gm->gameOverPanel = &panel;
    // The sensor stores completion in the current CarController, so a truck must exist. At -30 it
    // stays clear of the flag at 0.
    auto t = truck(-30);
    frames(1);
    core::Object& flag = trigger("Finish", {0, 0}, {0.6f, 30}, k.flagTag);
    // The sensor's right edge is at -4.7 and the flag's left edge at -0.3, so nothing touches
    // until the move below causes a single entry.
    core::Object& sensor = trigger(k.sensorName, {-5, 0}, {0.6f, 0.6f}, k.sensorTag);
    sensor.addComponent<GameOver>();
    frames(2);
    sensor.transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(flag.tag(), k.flagTagAfter);
    EXPECT_EQ(panel.activeSelf(), k.failed);
    EXPECT_EQ(t.car->isGameComplete, k.complete);
    EXPECT_EQ(core::time().timeScale, k.failed ? 0.0f : 1.0f);
}

// The third row shows that the rival only claims the flag: the level does not fail until a "path"
// sensor meets "flag2", as in the second row. The last row has neither the tag nor the name, so
// nothing changes.
INSTANTIATE_TEST_SUITE_P(Flag, Race,
                         ::testing::Values(RaceCase{"PathSensor", "path", "flag", "flag", false, true},
                                           RaceCase{"PathSensor", "path", "flag2", "flag2", true, false},
                                           RaceCase{"pathColliderEnemy", "Untagged", "flag", "flag2", false, false},
                                           RaceCase{"RoofSensor", "Untagged", "flag", "flag", false, false}));

TEST_F(LevelRunTest, TouchingTheGroundSetsTheVehicleUpright)
{
    ground();
    core::Object& car = object("Car", {5, 3});
    car.transform().setLocalEulerAngles({0, 0, 180});
    core::Object& roof = object("RoofSensor", {0, 0}, &car);
    roof.addComponent<physics::BoxCollider2D>()->setTrigger(true);
    roof.addComponent<GameOver>();
    // The car has no rigid body, so gravity cannot alter its height. The expected 2.2 is this 0.2
    // plus a lift of 2.
    car.transform().setPosition({5, 0.2f, 0}); // lying on its roof on the ground
    frames(2);
    EXPECT_NEAR(car.transform().localEulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(car.transform().position().y, 2.2f, 1e-3);
}

// Holds the current scene and stored level number, then the scene that must be requested and the
// number left in the store.
struct NextCase {
    const char* scene;
    int levelNumber;
    const char* loads;
    int levelNumberAfter;
};

class Next : public LevelRunTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(Next, LoadsTheFollowingLevelOrTheSelectionAfterTheLast)
{
    const NextCase& k = GetParam();
    ASSERT_TRUE(engine.loadSceneNow(k.scene)); // only the scene's name matters here
    // Loading the scene replaced the world along with the fixture's controller, so gm must point
    // to a new one before it is used.
    gm = object("GameManager", {0, 0}).addComponent<GameManager>();
    // Drops the request for the starting scene, so what remains comes from Next alone.
    requested.clear();
    prefs::store().setInt("LevelNumber", k.levelNumber);
    // Starts from stopped time to prove that Next sets it running again.
    core::time().timeScale = 0;
    gm->Next();
    frames(1);
    ASSERT_FALSE(requested.empty());
    EXPECT_EQ(requested.back(), k.loads);
    EXPECT_EQ(prefs::store().getInt("LevelNumber"), k.levelNumberAfter);
    EXPECT_EQ(core::time().timeScale, 1);
}

// In the second row the stored 1, not the 7 in the scene's name, decides that Level2 follows.
// After 16 the stored number returns to 1.
INSTANTIATE_TEST_SUITE_P(Levels, Next,
                         ::testing::Values(NextCase{"Level3", 3, "Level4", 4},
                                           // entered from the selection screen: "LevelNumber" is still 1
                                           NextCase{"Level7", 1, "Level2", 2},
                                           NextCase{"Level16", 16, "Selection", 1}));

} // namespace
} // namespace game
