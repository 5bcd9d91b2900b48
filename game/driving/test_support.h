#pragma once
// A small level in code for the driving tests: an engine with physics and routines, a private store, and
// builders for a truck, the ground and the level controller.
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/driving/car_controller.h"
#include "game/driving/driving.h"
#include "game/driving/game_manager.h"
#include "game/driving/wheels.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/testing/engine_test.h"

namespace game::testing {

struct Truck {
    core::Object* chassis = nullptr;
    CarController* car = nullptr;
    physics::Rigidbody2D *body = nullptr, *back = nullptr, *front = nullptr;
    physics::WheelJoint2D *backJoint = nullptr, *frontJoint = nullptr;
    Wheels* wheels = nullptr;
};

struct DrivingTest : enginetest::EngineTest {
    DrivingTest() : EngineTest(enginetest::kPhysics | enginetest::kRoutines)
    {
        render::sprites().setFolder(std::string(TY_SOURCE_DIR) + "/assets/sprites");
        render::registerTypes(); // sprite types only: nothing is drawn
        driving::registerTypes();
    }

    void frames(int n, float seconds = 1.0f / 60)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(seconds);
    }

    core::Object& object(const std::string& name, core::Vec2 at, core::Object* parent = nullptr)
    {
        core::Object& o = engine.world().createObject(name, parent);
        o.transform().setLocalPosition({at.x, at.y, 0});
        return o;
    }

    // Flat static ground tagged "map" with its top at y = 0.
    core::Object& ground(float width = 400)
    {
        core::Object& g = object("Ground", {0, -1});
        g.setTag("map");
        g.addComponent<physics::BoxCollider2D>()->setSize({width, 2});
        return g;
    }

    // A truck resting on the ground at x: chassis, back wheel (child 0) and front wheel (child 1).
    Truck truck(float x = 0, float speed = 1000)
    {
        Truck t;
        core::Object& c = object("Truck", {x, 1.12f});
        c.setTag("Player");
        c.setActive(false);
        t.chassis = &c;
        t.body = c.addComponent<physics::Rigidbody2D>();
        t.body->setMass(4);
        c.addComponent<physics::BoxCollider2D>()->setSize({3.3f, 0.9f});
        for (float wx : {-1.08f, 1.08f}) {
            core::Object& w = object(wx < 0 ? "WheelBack" : "WheelFront", {wx, -0.57f}, &c);
            w.setTag("Player");
            auto* rb = w.addComponent<physics::Rigidbody2D>();
            rb->setMass(1);
            w.addComponent<physics::CircleCollider2D>()->setRadius(0.55f);
            (wx < 0 ? t.back : t.front) = rb;
        }
        t.wheels = c.child(0)->addComponent<Wheels>();
        for (auto* rb : {t.back, t.front}) {
            auto* j = c.addComponent<physics::WheelJoint2D>();
            j->connectedBody = rb;
            j->anchor = rb->object().transform().localPosition().xy();
            j->setMotor({0, 1500});
            (rb == t.back ? t.backJoint : t.frontJoint) = j;
        }
        t.car = c.addComponent<CarController>();
        t.car->speed = speed;
        t.car->backWheel = t.backJoint; // the scene files name one joint for both; code sorts them out
        t.car->frontWheel = t.backJoint;
        c.setActive(true);
        return t;
    }
};

} // namespace game::testing
