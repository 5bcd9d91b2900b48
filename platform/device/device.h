#pragma once
// The device module: opening URLs (url.h), quitting and the package id (application.h), vibration
// (vibration.h), build settings (settings.h) and the wall clock (clock.h).
//
//   device::registerTypes();
//   device::install(engine, args.headless ? device::Mode::Headless : device::Mode::Live);
//
// Headless is the default, so a test or CI run never starts a browser or touches a rumble motor.
#include "platform/core/engine.h"

namespace device {

// Live: URLs go to the system, vibration to SDL's rumble. Headless: URLs are recorded, vibration logged.
enum class Mode { Headless, Live };

Mode mode();

inline void registerTypes() {}
// Sets the mode and adds the frame hook that steps vibration patterns (in real time).
void install(core::Engine& engine, Mode mode = Mode::Headless);

} // namespace device
