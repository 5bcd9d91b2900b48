/*
 * Enters the demo components in the reflection registry with a single call, kept apart from the
 * physics module's own registerTypes().
 */
#include "platform/physics/demo/demo.h"

#include "platform/physics/demo/breakable.h"
#include "platform/physics/demo/demo_truck.h"
#include "platform/physics/demo/follow_camera.h"
#include "platform/physics/demo/ground.h"
#include "platform/physics/demo/spinning_coin.h"
#include "platform/reflect/registry.h"

namespace physics {

void registerDemoTypes()
{
    using namespace demo;
    // The names are spelled out by hand, so renaming a class leaves its registered name as it was.
    reflect::registerType<DemoTruck>("DemoTruck");
    reflect::registerType<DemoFollowCamera>("DemoFollowCamera");
    reflect::registerType<DemoCrate>("DemoCrate");
    reflect::registerType<DemoBurst>("DemoBurst");
    reflect::registerType<DemoCoin>("DemoCoin");
    reflect::registerType<DemoGround>("DemoGround");
}

} // namespace physics
