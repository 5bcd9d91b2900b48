#include "platform/device/device.h"

#include "platform/core/time.h"
#include "platform/device/clock.h"
#include "platform/device/vibration.h"

namespace device {
namespace {

Mode mode_ = Mode::Headless;

} // namespace

Mode mode() { return mode_; }

void install(core::Engine& engine, Mode mode)
{
    cancelVibration();
    useSystemClock(); // a clock set by an earlier run does not carry over
    mode_ = mode;
    // Real time: a pause of the game (time scale 0) does not hold a buzz on.
    engine.addHook(core::Phase::Routines, [] { stepVibration(core::time().unscaledDeltaTime); });
}

} // namespace device
