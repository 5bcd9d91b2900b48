#pragma once
// Tween-on-enable helpers: when enabled, each resumes the tween it left paused or starts its one tween;
// when disabled, it pauses its object's tweens, so a hidden object goes on where it stopped. Enabling
// again never adds a second tween. FinalScale is the target (local position, Euler degrees or local
// scale), time the seconds of one cycle in game time.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/reflect/type.h"
#include "platform/tween/tween.h"

namespace services::common {

enum class LoopType { none = 0, loop = 1, pingPong = 2 };

class TweenOnEnable : public core::Component {
public:
    core::Vec3 FinalScale;
    tween::Ease easeType = tween::Ease::linear;
    LoopType loopType = LoopType::none;
    float time = 1;

    static void describe(reflect::Type<TweenOnEnable>& t);

    void onEnable() override;
    void onDisable() override;
    tween::TweenId current() const { return tween_; }

protected:
    virtual tween::Builder begin() = 0;
    tween::Loop loop() const;

private:
    tween::TweenId tween_;
};

// Local position to FinalScale; always linear (easeType is kept for scenes that set it but not read).
class MoveHelperGen : public TweenOnEnable {
public:
    static void describe(reflect::Type<MoveHelperGen>& t) { t.base<TweenOnEnable>(); }

protected:
    tween::Builder begin() override;
};

// World rotation to the Euler angles FinalScale.
class RotateHelper : public TweenOnEnable {
public:
    static void describe(reflect::Type<RotateHelper>& t) { t.base<TweenOnEnable>(); }

protected:
    tween::Builder begin() override;
};

// Local scale to FinalScale.
class ScaleHelper2 : public TweenOnEnable {
public:
    static void describe(reflect::Type<ScaleHelper2>& t) { t.base<TweenOnEnable>(); }

protected:
    tween::Builder begin() override;
};

} // namespace services::common
