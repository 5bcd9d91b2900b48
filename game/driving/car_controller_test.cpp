// The truck vehicle: the drive-command table, the motor speed fixed at the press, jumps and the clamps.
#include "game/driving/test_support.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_joint.h"

namespace game {
namespace {

using testing::DrivingTest;

// One row of the table: the command, the game-complete flag and what the bodies and joints must
// show afterwards. A motorSpeed of 0 means that no motor is expected to run, so the test then
// leaves the joint's motor values unread.
struct CommandCase {
    Drive drive;
    bool complete;
    float m0, m1, angularDrag, linearDrag, motorSpeed; // motor speed at 60 fps with speed 1000
    bool settles;                                      // masses back to the scene's 0.3 s later
};

class DriveCommands : public DrivingTest, public ::testing::WithParamInterface<CommandCase> {};

// Checks each command in three stages: masses and drags change within the call itself, the joints
// get their motors in later physics steps, and the masses settle last, if the command settles them
// at all.
TEST_P(DriveCommands, SetMassesDragsAndMotor)
{
    const CommandCase& k = GetParam();
    auto t = truck();
    frames(2);
    t.car->isGameComplete = k.complete;
    switch (k.drive) {
    case Drive::Forward: t.car->Forward(); break;
    case Drive::BackWard: t.car->BackWard(); break;
    case Drive::ZeroMovement: t.car->ZeroMovement(); break;
    case Drive::ZeroMovementForward: t.car->ZeroMovementForward(); break;
    }
    EXPECT_FLOAT_EQ(t.back->mass(), k.m0);
    EXPECT_FLOAT_EQ(t.front->mass(), k.m1);
    EXPECT_FLOAT_EQ(t.body->angularDrag(), k.angularDrag);
    EXPECT_FLOAT_EQ(t.body->linearDrag(), k.linearDrag);
    frames(3); // physics steps give the joints their motors
    for (auto* j : {t.backJoint, t.frontJoint}) {
        EXPECT_EQ(j->useMotor(), k.motorSpeed != 0);
        if (k.motorSpeed != 0) {
            EXPECT_NEAR(j->motor().motorSpeed, k.motorSpeed, 1e-3);
            EXPECT_FLOAT_EQ(j->motor().maxMotorTorque, 1500); // the back joint's torque on both
        }
    }
    // With the three frames above, this passes the 0.3 s after which frontWheel1 restores the
    // masses. Commands that do not settle must still show the masses they set.
    frames(20); // 0.35 s
    EXPECT_FLOAT_EQ(t.back->mass(), k.settles ? 1 : k.m0);
    EXPECT_FLOAT_EQ(t.front->mass(), k.settles ? 1 : k.m1);
}

// The motor speeds follow from direction x speed x frame time x 3: forward is -1 x 1000 x 1/60 x 3
// = -50. The scene's wheel masses are 1, so a 6 here is an added 5.
INSTANTIATE_TEST_SUITE_P(Table, DriveCommands,
                         ::testing::Values(CommandCase{Drive::Forward, false, 1, 6, 1000000, 0, -50, false},
                                           CommandCase{Drive::BackWard, false, 6, 1, 1000000, 0, 50, false},
                                           CommandCase{Drive::ZeroMovement, false, 1, 1, 1000, 1, 0, true},
                                           CommandCase{Drive::ZeroMovement, true, 1, 1, 1000, 10000, 0, true},
                                           CommandCase{Drive::ZeroMovementForward, false, 4, 3, 1000, 1000000, 0,
                                                       true}));

TEST_F(DrivingTest, MotorSpeedIsFixedByTheFrameOfThePress)
{
    auto t = truck();
    // The press reads this frame's time: -1 x 1000 x 1/30 x 3 = -100, against -50 at 60 fps.
    frames(1, 1.0f / 30); // a slow frame: the press in it doubles the speed
    t.car->Forward();
    frames(30); // later frames at 60 fps do not change it
    EXPECT_NEAR(t.backJoint->motor().motorSpeed, -100, 1e-3);
    EXPECT_NEAR(t.frontJoint->motor().motorSpeed, -100, 1e-3);
    t.car->ZeroMovement();
    frames(2);
    EXPECT_FALSE(t.backJoint->useMotor());
    EXPECT_FALSE(t.frontJoint->useMotor());
}

TEST_F(DrivingTest, StopOnceCompleteHaltsTheTruckDead)
{
    ground();
    auto t = truck(0, 18000);
    frames(30);
    t.car->Forward();
    frames(60);
    ASSERT_GT(t.body->velocity().x, 1);
    t.car->isGameComplete = true;
    // No frame runs between the stop and the checks, so the command has to clear the velocity
    // itself; drag alone would need a physics step.
    t.car->ZeroMovement();
    EXPECT_FLOAT_EQ(t.body->velocity().x, 0);
    EXPECT_FLOAT_EQ(t.body->linearDrag(), 10000);
}

TEST_F(DrivingTest, ForwardAfterTheHardStopDrivesAgain)
{
    ground();
    auto t = truck(0, 18000);
    frames(30);
    // Leaves a linear drag of 1000000 behind, which Forward must clear or the truck could not
    // move.
    t.car->ZeroMovementForward();
    t.car->Forward();
    EXPECT_FLOAT_EQ(t.body->linearDrag(), 0);
    const float x0 = t.body->position().x;
    frames(60);
    EXPECT_GT(t.body->position().x, x0 + 1);
}

TEST_F(DrivingTest, JumpsOncePerGroundContact)
{
    ground();
    auto t = truck();
    frames(40); // settle: the back wheel lands on the ground
    ASSERT_TRUE(t.wheels->canJump);
    t.car->Forward();
    t.car->Jump();
    // The jump uses up the ground contact and also takes back the extra 5 that Forward put on the
    // front wheel.
    EXPECT_FALSE(t.wheels->canJump);
    EXPECT_FLOAT_EQ(t.back->mass(), 1);
    EXPECT_FLOAT_EQ(t.front->mass(), 1);
    frames(3);
    const float rising = t.body->velocity().y;
    EXPECT_GT(rising, 2);
    t.car->Jump(); // in the air: ignored
    // A second jump would push the speed up again; a lower speed shows that only gravity acted.
    frames(3);
    EXPECT_LT(t.body->velocity().y, rising);
    frames(120);
    EXPECT_TRUE(t.wheels->canJump); // landed again
}

TEST_F(DrivingTest, TheTruckStaysWithinItsStretchOfWorld)
{
    ground(1000);
    auto t = truck(209, 18000);
    frames(20);
    t.car->Forward();
    frames(90);
    EXPECT_LE(t.chassis->transform().position().x, CarController::kMaxX + 0.2f);
    // Far outside the left end: one frame must bring it from -30 back to kMinX.
    t.chassis->transform().setPosition({-30, 1.12f, 0});
    frames(1);
    EXPECT_FLOAT_EQ(t.chassis->transform().position().x, CarController::kMinX);
}

} // namespace
} // namespace game
