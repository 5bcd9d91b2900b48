/*
 * Connects 2D physics to the engine: component types go into the reflection registry by name, and
 * three hooks drive the one shared Space through stepping, drawing and scene unload.
 */
#include "platform/physics/physics.h"

#include "platform/core/time.h"
#include "platform/physics/space.h"
#include "platform/reflect/registry.h"

namespace physics {

void registerTypes()
{
    reflect::registerType<Rigidbody2D>("Rigidbody2D");
    reflect::registerType<BoxCollider2D>("BoxCollider2D");
    reflect::registerType<CircleCollider2D>("CircleCollider2D");
    reflect::registerType<PolygonCollider2D>("PolygonCollider2D");
    reflect::registerType<WheelJoint2D>("WheelJoint2D");
}

void install(core::Engine& engine)
{
    // The Space outlives a single engine, so a repeated install, as in the test fixture, starts by
    // resetting it.
    Space::reset();
    engine.addHook(core::Phase::PhysicsStep, [] { Space::get().step(core::time().fixedDeltaTime); });
    engine.addHook(core::Phase::Draw, [] {
        Space& s = Space::get();
        s.drawInterpolated(s.interpolationAlpha());
    });
    engine.addHook(core::Phase::SceneUnloaded, [] { Space::get().clearScene(); });
}

std::vector<core::Object*> objectsAtPoint(core::Vec2 world) { return Space::get().objectsAtPoint(world); }

} // namespace physics
