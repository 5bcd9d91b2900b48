#pragma once
// Driving levels: the level run ("GameManager", "Controller"), the truck vehicle ("CarController",
// "Wheels", "Rotation"), the camera, hazards and pickups ("CameraController", "Detection", "GameOver",
// "Coins", "Ballons", "Rotate"), and the level's own pieces: the rival ("EnemyDriver"), the keyboard
// ("DriveKeys"), the ground ("TrackGround") and the far background ("BackgroundScroll").
namespace game::driving {

void registerTypes();

} // namespace game::driving
