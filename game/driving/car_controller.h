#pragma once
// The drivable truck: turns the level's drive commands into wheel-joint motor commands and tunes masses and
// drags so the truck stays stable (a heavier wheel while driving, braking by linear drag, a chassis that
// barely turns while a pedal is held). Children 0 and 1 carry the back and front wheel bodies.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace audio {
class AudioSource;
}
namespace physics {
class Rigidbody2D;
class WheelJoint2D;
} // namespace physics

namespace game {

// What one drive command does to the bodies (the masses are added to the scene's wheel masses).
struct DriveCommand {
    float backMassAdd = 0;  // child 0
    float frontMassAdd = 0; // child 1
    float angularDrag = 0;
    float linearDrag = 0;
    float direction = 0;       // movement = direction x speed x frame time: -1 forward, +1 backward, 0 stop
    bool settleMasses = false; // run frontWheel1: the masses return to the scene's 0.3 s later
};

enum class Drive { Forward, BackWard, ZeroMovement, ZeroMovementForward };

// The drive-command table. ZeroMovement's linear drag is the complete-stop one when isGameComplete.
DriveCommand driveCommand(Drive drive, bool isGameComplete);
// The motor speed in degrees per second for a movement value (negative forward).
inline float motorSpeedDegrees(float movement) { return movement * 3; }

class CarController : public core::Component {
public:
    static constexpr float kMinX = -10, kMaxX = 210; // the stretch of world the truck can use
    static constexpr float kJumpForce = 1800;        // newtons, for one physics step
    static constexpr double kSettleSeconds = 0.3;    // game seconds

    float speed = 0;                                        // editor-set drive strength
    core::Ref<physics::WheelJoint2D> backWheel, frontWheel; // editor-set
    bool isGameComplete = false;                            // set by the finish sensor
    static inline core::WeakRef<CarController> instance;

    static void describe(reflect::Type<CarController>& t);

    void start() override;
    void update() override;
    void fixedUpdate() override;

    void Forward();
    void BackWard();
    void ZeroMovement();
    void ZeroMovementForward();
    void Jump();

    float movementValue() const { return movement; }

private:
    void apply(Drive drive);
    physics::Rigidbody2D* wheelBody(int child) const;
    routine::Routine frontWheel1();

    float movement = 0; // negative forward, positive backward, 0 none
    core::Ref<physics::Rigidbody2D> rb;
    float mas = 0, mas2 = 0; // the scene's masses of child 0's and child 1's bodies
    core::Ref<audio::AudioSource> jumpSound;
};

} // namespace game
