#pragma once
// A small demo kit over the physics module, for the physics gallery scene: a truck driven by the arrow
// keys, a camera that follows it, a crate that breaks into pieces, a spinning coin and a drawn ground.
// Not game code: the game's own driving lives in game/driving.
//
//   physics::registerDemoTypes();   // "DemoTruck", "DemoFollowCamera", "DemoCrate", "DemoBurst",
//                                   // "DemoCoin", "DemoGround"

namespace physics {

void registerDemoTypes();

} // namespace physics
