#pragma once
// 2D physics on Box2D 2.4: bodies, colliders, triggers and collisions, wheel
// joints.
//
//   physics::registerTypes();   // "Rigidbody2D", "BoxCollider2D",
//   "CircleCollider2D", "PolygonCollider2D",
//                               // "WheelJoint2D"
//   physics::install(engine);   // before render::install (see drawing below)
//
// Steps: one Box2D step of 0.02 s per engine physics step (so none at time
// scale 0), gravity (0, -9.81). Before each step, bodies follow transforms that
// code has moved (a transform whose version() changed and whose pose differs
// from the one physics last wrote) and pending colliders and joints are built;
// after it, dynamic and kinematic bodies write their objects' world position
// and z rotation, then trigger and collision events go out (never during the
// step). Each scene gets a fresh Box2D world, dropped when the scene unloads;
// objects kept across scenes are rebuilt in the next one.
//
// Drawing: physics runs at 50 Hz and frames at 60, so just before drawing (its
// Phase::Draw hook, which must come before the renderer's) physics moves each
// body's object to the pose interpolated between the last two steps, by the
// fraction of a step that game time has run past the last one. The transform of
// a moving body therefore shows the smooth drawn pose; Rigidbody2D::position()
// and rotation() give the simulated one. An object code moves after the step
// keeps the code's placement.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_joint.h"

namespace physics {

void registerTypes();
void install(core::Engine& engine);

// The objects whose enabled colliders (triggers included) contain the world
// point, nearest the camera (smallest world z) first; for the event system's
// pointer hits. Pending colliders are built first.
std::vector<core::Object*> objectsAtPoint(core::Vec2 world);

} // namespace physics
