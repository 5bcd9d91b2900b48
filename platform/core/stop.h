#pragma once
// A request from outside to end the program (SIGTERM, SIGINT), seen by every thread: the frame loops end
// at the next frame, and long work (an SVG being rasterised, a wait for it) gives up on it. SDL would turn
// these signals into a quit event only when its events are read, which long work on the main thread
// does not do.
//
//   core::installStopSignals();          // once, at the start of the program
//   if (core::stopRequested()) return;   // from any thread
namespace core {

// SIGTERM and SIGINT set the request; a second one while the first is honoured ends the program at once.
void installStopSignals();
bool stopRequested();
// The signal that asked (0 when none, or when asked by requestStop).
int stopSignal();
// As a signal would (tests); clearStopRequest() undoes it.
void requestStop();
void clearStopRequest();

} // namespace core
