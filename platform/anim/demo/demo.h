#pragma once
// A small demo kit over tweens, fades and the wall clock, for the motion gallery scene. Not game code.
//
//   anim::registerDemoTypes();   // "DemoFade", "DemoColor", "DemoPath", "DemoClock"
//
// "DemoFade": fades its object (or `component`'s object's colour target) from `from` to `to` over
//   `seconds`, there and back forever; `realTime` runs it while the game is paused.
// "DemoColor": the same for a colour, from the current one to `color`.
// "DemoPath": moves its object through the world positions of `points` at `speed` units a second, there
//   and back (`pingPong`) or round again; `duration` reads the seconds of one way.
// "DemoClock": turns `hourHand`, `minuteHand`, `secondHand` (about z, clockwise) to the device's wall
//   clock every frame and writes it, "HH:MM:SS", to the text of `label` (each optional).

namespace anim {

void registerDemoTypes();

} // namespace anim
