/*
 * Moves the camera after a target in two stages: fixedUpdate advances a follow pose per physics
 * step, and lateUpdate shows a blend of the last two poses. While ShakeIntensity is above zero,
 * update places the camera at random around a saved pose instead and lateUpdate leaves it alone,
 * though the follow pose keeps advancing underneath. shown_ remembers the last position written
 * here, so a transform that differs from it means other code moved the camera.
 */
#include "game/driving/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "game/driving/game_manager.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace game {

void CameraController::describe(reflect::Type<CameraController>& t)
{
    t.field("speed", &CameraController::speed)
        .field("Shaking", &CameraController::Shaking)
        .op("DoShake", &CameraController::DoShake);
}

// The car is read once, so a later change of CurrentCar is not followed. All three poses start
// equal, which keeps the first blend from jumping.
void CameraController::start()
{
    instance = this;
    if (auto* gm = GameManager::instance.get())
        target = gm->CurrentCar;
    speed = 3;
    Shaking = false;
    followBefore_ = followNow_ = shown_ = transform().position();
}

// Needs a non-null target; fixedUpdate checks that first.
core::Vec3 CameraController::targetPosition() const
{
    // The simulated pose: the truck's transform shows a pose interpolated for drawing.
    if (auto* rb = target->getComponent<physics::Rigidbody2D>(); rb && rb->isActiveAndEnabled()) {
        core::Vec2 p = rb->position();
        return {p.x, p.y, 0};
    }
    return target->transform().position();
}

void CameraController::adoptOutsideMove()
{
    // Someone else placed the camera (the finish jump): follow on from there.
    core::Vec3 now = transform().position();
    if (ShakeIntensity <= 0 && now != shown_) {
        followBefore_ = followNow_ = shown_ = now;
        sinceStep_ = 0;
    }
}

void CameraController::fixedUpdate()
{
    adoptOutsideMove();
    // Steps subtract and lateUpdate adds, leaving the time past the last step. With 0.02 s steps,
    // 0.0167 becomes -0.0033 after a step, then 0.0133 after a 60 fps frame: a blend of 0.67. This
    // runs even without a target, so the count stays right.
    sinceStep_ -= core::time().fixedDeltaTime;
    if (!target)
        return;
    core::Vec3 t = targetPosition();
    pos = {t.x, t.y + 0.5f, -10};
    followBefore_ = followNow_;
    // At speed 3 and 0.02 s the share is 0.06, so a gap of 1 shrinks to 0.94, then 0.8836. The cap
    // at 1 stops a high speed from overshooting.
    followNow_ = followNow_ + (pos - followNow_) * std::min(1.0f, core::time().fixedDeltaTime * speed);
}

void CameraController::update()
{
    if (ShakeIntensity > 0) {
        // Offsets start from the saved pose, not the current one, so they do not add up into
        // drift.
        transform().setPosition(OriginalPos + core::random().insideUnitSphere() * ShakeIntensity);
        auto jitter = [this] { return 0.2f * core::random().range(-ShakeIntensity, ShakeIntensity); };
        core::Quat q = OriginalRot;
        q.x += jitter();
        q.y += jitter();
        q.z += jitter();
        q.w += jitter();
        // Back to a unit quaternion: a jittered one would also scale and skew the view.
        const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        if (n > 0)
            q = {q.x / n, q.y / n, q.z / n, q.w / n};
        transform().setRotation(q);
        // Taken off per frame: 0.3 / 0.02 is about 15 frames, 0.25 s at 60 fps, so StopShaking
        // normally ends the shake first.
        ShakeIntensity -= ShakeDecay;
        shown_ = transform().position();
    } else if (Shaking) {
        Shaking = false;
    }
}

void CameraController::lateUpdate()
{
    sinceStep_ += core::time().deltaTime;
    if (ShakeIntensity > 0)
        return;
    adoptOutsideMove();
    float alpha = std::clamp(sinceStep_ / core::time().fixedDeltaTime, 0.0f, 1.0f);
    shown_ = lerp(followBefore_, followNow_, alpha);
    transform().setPosition(shown_);
}

void CameraController::DoShake()
{
    if (auto* camera = getComponent<render::Camera>())
        camera->orthographicSize = kShakeSize;
    OriginalPos = transform().position();
    OriginalRot = transform().rotation();
    ShakeDecay = 0.02f;
    ShakeIntensity = 0.3f;
    Shaking = true;
    // Not awaited: DoShake returns while the routine waits out its 0.1 s.
    StopShaking();
}

routine::Routine CameraController::StopShaking()
{
    co_await routine::seconds(0.1);
    ShakeIntensity = 0;
    transform().setRotation(core::Quat::identity());
    if (auto* camera = getComponent<render::Camera>())
        camera->orthographicSize = kNormalSize;
    // Back to the follow pose, marked as ours so it is not taken for an outside move.
    shown_ = lerp(followBefore_, followNow_, std::clamp(sinceStep_ / core::time().fixedDeltaTime, 0.0f, 1.0f));
    transform().setPosition(shown_);
}

} // namespace game
