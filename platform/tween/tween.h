#pragma once
// Tweens: animate an object's world or local position, local scale, rotation or alpha, or a plain number,
// over a duration, with an easing curve, loops, game or real time, a delay and callbacks.
//
//   tween::moveTo(hand, target, 1).ease(tween::Ease::linear).loop(tween::Loop::PingPong);   // forever
//   tween::scaleTo(panel, {1, 1, 1}, 0.5f).ease(tween::Ease::spring).onComplete("HideMe", receiver, 2);
//   tween::fadeTo(blackLayer, 0, 1).realTime();                      // runs on while the game is paused
//   tween::value(door, 1, 0, 1).ease(tween::Ease::linear).onUpdate("FillUpdate", manager);
//   tween::movePath(scissors, points, 2.5f).onComplete("LevelFinished1", receiver);  // 2.5 units a second
//   tween::fadeTo(blackLayer, 1, 1).replace();      // the fade to 0 still running is dropped
//
// Each call starts the tween at once and returns a Builder; set its options in the same statement (they
// must be in place before the next tween pass). Defaults: curve easeOutExpo, no loop, game time, no delay.
//
// Timing: tweens advance in Phase::Tweens, after the routines, from the frame after they were made. Game
// time follows the time scale (stands still at 0); realTime() uses real seconds. A delay runs first, on
// the same clock; the start value is read when the delay is over (unless from() gave one).
//
// Loops: Loop::Loop restarts from the start value each cycle; Loop::PingPong goes there and back, each leg
// retracing the curve. count is the number of cycles (legs, for ping-pong) in all, -1 forever; loop()
// without a count loops forever. onComplete comes once, at the end of the last cycle (never, forever).
//
// Callbacks: by name, an operation called on every component of a receiving object that has it
// (reflect::sendMessage) with at most one argument; or a C++ function for engine code. onUpdate comes
// after every step: a value tween passes its current value (unless an argument is given), other tweens
// pass their argument. Calls whose receiver is gone are skipped.
//
// Ending: a tween of a destroyed object ends silently (no onComplete). stopAll(obj) ends an object's
// tweens without callbacks; stop(id) one. Tweens run on while their object is inactive: pauseAll() and
// resumeAll() hold them where they are. A scene load ends the tweens of the objects it unloads.
//
// Fades and colours: fadeTo and colorTo write through the object's colour target (color_target.h): UI
// images and texts (their renderer alpha for fades), sprite and mesh renderers, waving meshes, particle
// systems, visibility groups (alpha only, kept in 0..1). Pass a component to pick one of several.
//
// Two tweens of the same property of the same object both run (they stack); the one started later writes
// last in every frame, so it wins while both run, and when it ends first the earlier one takes over again.
// replace() on the second stops the first at once instead: a clean hand-over.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/reflect/value.h"
#include "platform/tween/color_target.h"
#include "platform/tween/ease.h"

namespace core {
class Engine;
}

namespace tween {

void install(core::Engine& engine); // adds the Tweens hook; scene unload ends that scene's tweens
void registerTypes();               // tweens add no component types

enum class Loop { None, Loop, PingPong };

struct TweenId {
    std::uint64_t value = 0; // 0: no tween
    bool operator==(const TweenId&) const = default;
};

class Builder {
public:
    explicit Builder(TweenId id) : id_(id) {}
    Builder& ease(Ease curve);
    Builder& delay(float seconds);
    Builder& loop(Loop type, int count = -1);
    Builder& realTime(bool real = true);
    Builder& ignoreTimeScale(bool real = true) { return realTime(real); }
    Builder& from(core::Vec3 start);  // position, scale, Euler degrees
    Builder& from(float start);       // alpha, number (and rotateToZ's z angle)
    Builder& from(core::Color start); // colorTo
    // Stops, at once and without callbacks, the other tweens of this object that write the same property
    // (position of any kind, scale, rotation, one component's colour and alpha, or the object's numbers).
    Builder& replace();
    // The length of one cycle in seconds (for a path: its length over its speed, from where the object is now).
    float seconds() const;

    Builder& onStart(std::string op, core::Object& receiver, reflect::Value arg = {});
    Builder& onUpdate(std::string op, core::Object& receiver, reflect::Value arg = {});
    Builder& onComplete(std::string op, core::Object& receiver, reflect::Value arg = {});
    Builder& onStart(std::function<void()> fn);
    Builder& onUpdate(std::function<void(float)> fn); // the value (value tweens) or the eased progress
    Builder& onComplete(std::function<void()> fn);

    TweenId id() const { return id_; }
    operator TweenId() const { return id_; }

private:
    TweenId id_;
};

// Targets in world units / degrees; seconds is the length of one cycle.
Builder moveTo(core::Object& obj, core::Vec3 worldPosition, float seconds);
Builder moveLocal(core::Object& obj, core::Vec3 localPosition, float seconds);
Builder scaleTo(core::Object& obj, core::Vec3 localScale, float seconds);
// World rotation to these Euler angles (each axis the short way round).
Builder rotateTo(core::Object& obj, core::Vec3 eulerDegrees, float seconds);
// Only the angle about the depth axis; x and y stay as they are.
Builder rotateToZ(core::Object& obj, float zDegrees, float seconds);
// Through the points, in world units, from where the object is when the tween starts, along straight
// lines at `speed` world units per second (curve linear unless set; another curve shapes the pace over
// the whole path). The duration is the path's length over the speed: seconds() tells it.
Builder movePath(core::Object& obj, std::span<const core::Vec3> worldPoints, float speed);
// The duration of such a path from `from`, in seconds (0 for a speed at or below 0).
float pathSeconds(core::Vec3 from, std::span<const core::Vec3> worldPoints, float speed);
// The fade alpha (0..1) of obj's colour target, or of that component; without one, logs and returns an
// empty tween.
Builder fadeTo(core::Object& obj, float alpha, float seconds);
Builder fadeTo(core::Component& component, float alpha, float seconds);
// The colour, alpha included, likewise (a visibility group takes only the alpha).
Builder colorTo(core::Object& obj, core::Color color, float seconds);
Builder colorTo(core::Component& component, core::Color color, float seconds);
// A number from..to, reported through onUpdate. With an object, it runs on that object: it ends with it
// and stopAll/pauseAll/isTweening see it.
Builder value(core::Object& runsOn, float from, float to, float seconds);
Builder value(float from, float to, float seconds);

void stop(TweenId id);
bool isRunning(TweenId id); // not ended yet (paused and delayed ones count)
void stopAll(const core::Object& obj);
void pauseAll(const core::Object& obj);
void resumeAll(const core::Object& obj);
// Whether any tween of obj has not ended (including paused ones and ones still in their delay).
bool isTweening(const core::Object& obj);

} // namespace tween
