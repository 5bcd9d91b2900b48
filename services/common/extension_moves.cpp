// ExtensionMethods: position, scale, rotation and number tweens.
#include "services/common/extension_methods.h"

namespace services::common {
namespace {

using core::Object;
using core::Vec3;
using tween::TweenId;

// Time for a resetObjPos glide. It is fixed, so a long way back is covered faster than a short
// one.
constexpr float kResetSeconds = 0.3f;
// Shared by DreamShow and DreamHide, so both take the same time.
constexpr float kDreamSeconds = 1;

// Puts obj on the world position of startPosObj in one step, before a tween carries it on. The
// position is read once, so startPosObj may move afterwards without affecting the tween. With
// activate false the active state is left as found, and an inactive object stays inactive.
Vec3 jump(Object& obj, Object& startPosObj, bool activate)
{
    if (activate)
        obj.setActive(true);
    const Vec3 start = startPosObj.transform().position();
    obj.transform().setPosition(start);
    return start;
}

// Last step of the helpers below: hangs the completion call on the builder, then turns it into the
// id the caller gets. Without a receiver or with an empty op no callback is registered, and arg is
// dropped. That is why overloads without a callback can rely on the nullptr defaults.
TweenId withCallback(tween::Builder b, Object* receiver, const std::string* op, const reflect::Value& arg)
{
    if (receiver && op && !op->empty())
        b.onComplete(*op, *receiver, arg);
    return b;
}

// Common path of the moveTo and moveToEffect overloads: jump to the start, then tween to target.
// The target comes by value, so callers work it out before the jump happens; it stays right even
// if the end object is obj itself or hangs below it. There is no replace() here, unlike in the
// looping moves.
TweenId moveJump(Object& obj, Object& startPosObj, Vec3 target, float time, Ease ease, bool activate,
                 Object* receiver = nullptr, const std::string* op = nullptr, reflect::Value arg = {})
{
    jump(obj, startPosObj, activate);
    return withCallback(tween::moveTo(obj, target, time).ease(ease), receiver, op, arg);
}

// Plays a move backwards: obj is put at from and tweens to where it stood when called. The caller
// must therefore have obj at its resting place beforehand. Called halfway through another move, it
// would take that halfway point as the place to end.
TweenId moveFrom(Object& obj, Vec3 from, Ease ease, float time, Object* receiver = nullptr,
                 const std::string* op = nullptr, reflect::Value arg = {})
{
    obj.setActive(true);
    // Has to be read before the next line overwrites the position, otherwise from and home would
    // be the same point and nothing would move.
    const Vec3 home = obj.transform().position();
    obj.transform().setPosition(from);
    return withCallback(tween::moveTo(obj, home, time).ease(ease), receiver, op, arg);
}

// Sets only the goal of the scale. The start is whatever scale obj has, so callers that want a
// given start, such as popUp, set it first. It does not activate obj either.
TweenId scale(Object& obj, Vec3 to, float time, Ease ease, Object* receiver = nullptr, const std::string* op = nullptr,
              reflect::Value arg = {})
{
    return withCallback(tween::scaleTo(obj, to, time).ease(ease), receiver, op, arg);
}

Vec3 uniform(float s) { return {s, s, s}; }

} // namespace

// The overloads that take an end object activate obj, while those that take a Vec3 or an offset
// pass false and leave that to the caller.
TweenId ExtensionMethods::moveTo(Object& obj, Object& startPosObj, Object& endPosObj, float time)
{
    return moveJump(obj, startPosObj, endPosObj.transform().position(), time, Ease::linear, true);
}

TweenId ExtensionMethods::moveTo(Object& obj, Object& startPosObj, Object& endPosObj, float time, Object& ScriptRef,
                                 const std::string& onComplete)
{
    return moveJump(obj, startPosObj, endPosObj.transform().position(), time, Ease::linear, true, &ScriptRef,
                    &onComplete);
}

// paramInt becomes the reflect::Value handed over with the completion call; the overload above
// registers the same call with an empty value.
TweenId ExtensionMethods::moveTo(Object& obj, Object& startPosObj, Object& endPosObj, float time, Object& ScriptRef,
                                 const std::string& onComplete, int paramInt)
{
    return moveJump(obj, startPosObj, endPosObj.transform().position(), time, Ease::linear, true, &ScriptRef,
                    &onComplete, paramInt);
}

TweenId ExtensionMethods::moveTo(Object& obj, Object& startPosObj, Vec3 Position, float time)
{
    return moveJump(obj, startPosObj, Position, time, Ease::linear, false);
}

TweenId ExtensionMethods::moveTo(Object& obj, Object& startPosObj, Vec3 Position, float time, Object& ScriptRef,
                                 const std::string& onComplete)
{
    return moveJump(obj, startPosObj, Position, time, Ease::linear, false, &ScriptRef, &onComplete);
}

// The goal is an offset from startPosObj, not from where obj is now. Its z is set to 0 rather than
// taken from the start: from (10, 20, 5) with addX 3 and addY -4 the object ends at (13, 16, 0).
TweenId ExtensionMethods::moveTo(Object& obj, Object& startPosObj, float addX, float addY, float time)
{
    const Vec3 start = startPosObj.transform().position();
    return moveJump(obj, startPosObj, {start.x + addX, start.y + addY, 0}, time, Ease::linear, false);
}

TweenId ExtensionMethods::moveToLoop(Object& obj, Object& startPosObj, Object& endPosObj, float time)
{
    // Read before the jump, because moving obj would also move an end object parented to it.
    const Vec3 target = endPosObj.transform().position();
    jump(obj, startPosObj, true);
    // replace(): a repeated call hands over from the move before instead of piling another on the object.
    return tween::moveTo(obj, target, time).ease(Ease::linear).loop(tween::Loop::PingPong).replace();
}

// Same path as moveTo with an end object, except that the caller picks the easing instead of
// getting linear.
TweenId ExtensionMethods::moveToEffect(Object& obj, Object& startPosObj, Object& endPosObj, Ease easeType, float time)
{
    return moveJump(obj, startPosObj, endPosObj.transform().position(), time, easeType, true);
}

TweenId ExtensionMethods::moveToEffect(Object& obj, Object& startPosObj, Object& endPosObj, Ease easeType, float time,
                                       Object& ScriptRef, const std::string& onComplete)
{
    return moveJump(obj, startPosObj, endPosObj.transform().position(), time, easeType, true, &ScriptRef, &onComplete);
}

TweenId ExtensionMethods::moveToEffect(Object& obj, Object& startPosObj, Object& endPosObj, Ease easeType, float time,
                                       Object& ScriptRef, const std::string& onComplete, int paramInt)
{
    return moveJump(obj, startPosObj, endPosObj.transform().position(), time, easeType, true, &ScriptRef, &onComplete,
                    paramInt);
}

// The mirror of moveToEffect: startPosObj is where the move begins and the present position of obj
// is where it ends, so no end object is needed.
TweenId ExtensionMethods::moveFromEffect(Object& obj, Object& startPosObj, Ease easeType, float time)
{
    return moveFrom(obj, startPosObj.transform().position(), easeType, time);
}

TweenId ExtensionMethods::moveFromEffect(Object& obj, Object& startPosObj, Ease easeType, float time, Object& ScriptRef,
                                         const std::string& onComplete)
{
    return moveFrom(obj, startPosObj.transform().position(), easeType, time, &ScriptRef, &onComplete);
}

TweenId ExtensionMethods::moveFromEffect(Object& obj, Object& startPosObj, Ease easeType, float time, Object& ScriptRef,
                                         const std::string& onComplete, int paramInt)
{
    return moveFrom(obj, startPosObj.transform().position(), easeType, time, &ScriptRef, &onComplete, paramInt);
}

// Here endPosObj supplies the point of departure. As in moveFromEffect, moveFrom then brings obj
// back to the position it had at the call.
TweenId ExtensionMethods::moveToEffectHome(Object& obj, Object&, Object& endPosObj, Ease easeType, float time,
                                           Object& ScriptRef, const std::string& onComplete, int paramInt)
{
    return moveFrom(obj, endPosObj.transform().position(), easeType, time, &ScriptRef, &onComplete, paramInt);
}

// Differs from moveToLoop in the loop kind: each round begins again at the start instead of
// travelling back. The loop has no end of its own, so HideHand is what ends it.
TweenId ExtensionMethods::arrowhandAnim(Object& obj, Object& startPosObj, Object& endPosObj, float time)
{
    const Vec3 target = endPosObj.transform().position();
    jump(obj, startPosObj, true);
    return tween::moveTo(obj, target, time).ease(Ease::linear).loop(tween::Loop::Loop).replace();
}

// No jump here: the glide begins wherever obj currently is, for instance where a drag left it.
TweenId ExtensionMethods::resetObjPos(Object& obj, Vec3 Position, bool)
{
    return tween::moveTo(obj, Position, kResetSeconds).ease(Ease::linear);
}

void ExtensionMethods::HideHand(Object& obj)
{
    // Stops by object and not by id, so the caller need not have kept the id from arrowhandAnim.
    // It also means that other tweens running on obj end here.
    tween::stopAll(obj);
    obj.setActive(false);
}

TweenId ExtensionMethods::scaleTo(Object& obj, float x, float y, float z, float time)
{
    return scale(obj, {x, y, z}, time, Ease::linear);
}

TweenId ExtensionMethods::scaleTo(Object& obj, float x, float y, float z, float time, Object& ScriptRef,
                                  const std::string& onComplete)
{
    return scale(obj, {x, y, z}, time, Ease::linear, &ScriptRef, &onComplete);
}

TweenId ExtensionMethods::scaleTo(Object& obj, float x, float y, float z, float time, Object& ScriptRef,
                                  const std::string& onComplete, int paramInt)
{
    return scale(obj, {x, y, z}, time, Ease::linear, &ScriptRef, &onComplete, paramInt);
}

// Built directly instead of through scale(), since the loop setting must go on the builder before
// it turns into an id.
TweenId ExtensionMethods::scaleToLoop(Object& obj, float x, float y, float z, float time)
{
    return tween::scaleTo(obj, {x, y, z}, time).ease(Ease::linear).loop(tween::Loop::PingPong);
}

// The start scale is written at once, so obj does not appear at its old size before the tween
// takes over. Both values apply to all three axes, replacing an uneven scale: popUp(obj, 0.5, 1,
// t) goes from (0.5, 0.5, 0.5) to (1, 1, 1).
TweenId ExtensionMethods::popUp(Object& obj, float StartScale, float endScale, float time)
{
    obj.setActive(true);
    obj.transform().setLocalScale(uniform(StartScale));
    return scale(obj, uniform(endScale), time, Ease::spring);
}

TweenId ExtensionMethods::popUp(Object& obj, float StartScale, float endScale, float time, Object& ScriptRef,
                                const std::string& onComplete)
{
    obj.setActive(true);
    obj.transform().setLocalScale(uniform(StartScale));
    return scale(obj, uniform(endScale), time, Ease::spring, &ScriptRef, &onComplete);
}

TweenId ExtensionMethods::popUp(Object& obj, float StartScale, float endScale, float time, Object& ScriptRef,
                                const std::string& onComplete, int paramInt)
{
    obj.setActive(true);
    obj.transform().setLocalScale(uniform(StartScale));
    return scale(obj, uniform(endScale), time, Ease::spring, &ScriptRef, &onComplete, paramInt);
}

// Grows obj from nothing to the size it has at the call, so that size must already be the wanted
// one.
TweenId ExtensionMethods::DreamShow(Object& obj)
{
    obj.setActive(true);
    // Must be read before the scale is zeroed. Only x is kept and used for every axis: a scale of
    // (1.5, 1.5, 1) ends as (1.5, 1.5, 1.5).
    const float s = obj.transform().localScale().x;
    obj.transform().setLocalScale({0, 0, 0});
    return scale(obj, uniform(s), kDreamSeconds, Ease::easeOutBack);
}

// The back easing swells obj slightly before it shrinks. When the tween is done obj has zero scale
// but is still active; nothing here switches it off.
TweenId ExtensionMethods::DreamHide(Object& obj)
{
    obj.setActive(true);
    return scale(obj, {0, 0, 0}, kDreamSeconds, Ease::easeInBack);
}

TweenId ExtensionMethods::RotateToZ(Object& obj, Object& startRotation, float endRotation, float time)
{
    // x and y are the start rotation's quaternion parts (0 for objects turned only about the depth axis).
    const core::Quat q = startRotation.transform().rotation();
    obj.transform().setRotation(q);
    return tween::rotateTo(obj, {q.x, q.y, endRotation}, time);
}

// The tween is tied to obj, but both named calls go to ScriptRef. The names are passed on without
// the check for empty ones that withCallback makes.
TweenId ExtensionMethods::ValueUpdate(Object& obj, float fromValue, float toValue, float time, Object& ScriptRef,
                                      const std::string& onUpdate, const std::string& onComplete)
{
    return tween::value(obj, fromValue, toValue, time)
        .ease(Ease::linear)
        .onUpdate(onUpdate, ScriptRef)
        .onComplete(onComplete, ScriptRef);
}

TweenId ExtensionMethods::ValueUpdate(Object& obj, float fromValue, float toValue, float time, Object& ScriptRef,
                                      const std::string& onUpdate)
{
    return tween::value(obj, fromValue, toValue, time).ease(Ease::linear).onUpdate(onUpdate, ScriptRef);
}

} // namespace services::common
