/*
 * Enters the driving components in the reflection registry, each class paired with a string name.
 */
#include "game/driving/driving.h"

#include "game/driving/background_scroll.h"
#include "game/driving/ballons.h"
#include "game/driving/camera_controller.h"
#include "game/driving/car_controller.h"
#include "game/driving/coins.h"
#include "game/driving/controller.h"
#include "game/driving/detection.h"
#include "game/driving/drive_keys.h"
#include "game/driving/enemy_driver.h"
#include "game/driving/game_manager.h"
#include "game/driving/game_over.h"
#include "game/driving/rotate.h"
#include "game/driving/rotation.h"
#include "game/driving/target_manager.h"
#include "game/driving/track_ground.h"
#include "game/driving/wheels.h"
#include "platform/reflect/registry.h"

namespace game::driving {

// Registration happens by this explicit call and not through static objects, so none of these
// names is registered from here until it has run. A new component needs both its include above and
// a line in this list.
void registerTypes()
{
    // The string is the registered name and is independent of the C++ identifier: renaming a class
    // leaves the name as it is, while editing the string changes what the class is registered as.
    reflect::registerType<GameManager>("GameManager");
    reflect::registerType<Controller>("Controller");
    reflect::registerType<CarController>("CarController");
    reflect::registerType<Wheels>("Wheels");
    reflect::registerType<Rotation>("Rotation");
    reflect::registerType<CameraController>("CameraController");
    reflect::registerType<Detection>("Detection");
    reflect::registerType<GameOver>("GameOver");
    reflect::registerType<Coins>("Coins");
    reflect::registerType<Ballons>("Ballons");
    reflect::registerType<Rotate>("Rotate");
    reflect::registerType<EnemyDriver>("EnemyDriver");
    reflect::registerType<DriveKeys>("DriveKeys");
    reflect::registerType<TrackGround>("TrackGround");
    reflect::registerType<BackgroundScroll>("BackgroundScroll");
    reflect::registerType<TargetManager>("TargetManager");
}

} // namespace game::driving
