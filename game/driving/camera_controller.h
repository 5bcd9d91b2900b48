#pragma once
// The main camera: follows the truck, closing 6 % of the gap each physics step, and shakes with a short
// zoom-in on a crash.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/routine/routine.h"

namespace game {

class CameraController : public core::Component {
public:
    static constexpr float kNormalSize = 3.6f;
    static constexpr float kShakeSize = 2.9f;

    float speed = 3; // set to 3 before the first frame
    bool Shaking = false;
    static inline core::WeakRef<CameraController> instance;

    static void describe(reflect::Type<CameraController>& t);

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;

    void DoShake();

    // Where the follow has brought the camera after the last physics step.
    core::Vec3 followPosition() const { return followNow_; }

private:
    routine::Routine StopShaking();
    core::Vec3 targetPosition() const;
    void adoptOutsideMove();

    core::Ref<core::Object> target;
    core::Vec3 pos;
    float ShakeDecay = 0, ShakeIntensity = 0;
    core::Vec3 OriginalPos;
    core::Quat OriginalRot;

    // The follow runs per physics step (50 Hz); frames run at 60, so the camera is shown between its last
    // two step positions, as bodies are, and the world does not judder against the truck.
    core::Vec3 followBefore_, followNow_, shown_;
    float sinceStep_ = 0; // game seconds of frame time past the last physics step
};

} // namespace game
