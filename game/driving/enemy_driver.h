#pragma once
// The rival: a motorised car like the truck (a chassis with two wheels on wheel joints) that drives at a
// motor speed the level sets, after the countdown. It runs on a copy of the track out of sight (the
// engine's 2D physics cannot keep two vehicles from hitting each other, and a child must be able to pass
// it); what the player sees is its ghost on the real track, moved to the rival's pose every frame and
// carrying its race sensor ("pathColliderEnemy") to the finish flag.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"

namespace physics {
class Rigidbody2D;
}

namespace game {

class EnemyDriver : public core::Component {
public:
    float motorSpeedDegrees = 500; // forward wheel spin, degrees per second (below ~4500)
    float maxMotorTorque = 2000;
    float startDelaySeconds = 0.7f; // game seconds: the rival leaves at "go"
    core::Vec2 laneOffset;          // ghost position = rival position + laneOffset
    core::Ref<core::Object> ghost;  // the visible car; wheels as children named like the rival's

    static void describe(reflect::Type<EnemyDriver>& t);

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    bool driving() const { return waited_ >= startDelaySeconds; }

private:
    struct Pose {
        core::Vec2 position;
        float degrees = 0;
    };
    struct Mirror {
        core::Ref<physics::Rigidbody2D> body;
        core::Ref<core::Object> shown;
        Pose before, now;
    };
    static Pose poseOf(const physics::Rigidbody2D& body);

    std::vector<Mirror> mirrors_;
    float waited_ = 0;
    float sinceStep_ = 0;
};

} // namespace game
