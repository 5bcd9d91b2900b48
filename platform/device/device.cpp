#include "platform/device/device.h"

#include "platform/core/time.h"
#include "platform/device/vibration.h"

namespace device {
namespace {

Mode mode_ = Mode::Headless;

} // namespace

Mode mode()
{
    return mode_;
}

void install(core::Engine& engine, Mode mode)
{
    cancelVibration();
    mode_ = mode;
    // Real time: a pause of the game (time scale 0) does not hold a buzz on.
    engine.addHook(core::Phase::Routines, [] { stepVibration(core::time().unscaledDeltaTime); });
}

} // namespace device
