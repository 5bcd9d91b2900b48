/*
 * Passes vibration requests to the device if the player's setting allows them, and notes each in
 * started_, so that sceneLeft() cancels only when something was requested here since the last
 * Cancel().
 */
#include "services/common/vibration.h"

#include "platform/device/vibration.h"
#include "platform/prefs/prefs.h"
#include "services/common/keys.h"

namespace services::common {

// Read anew at each request, so a changed setting counts from the next one.
bool Vibration::allowed() { return prefs::store().getInt(keys::kVibrate, 1) != 0; }

void Vibration::Vibrate()
{
    if (!allowed())
        return;
    device::vibrate();
    started_ = true;
}

void Vibration::Vibrate(std::int64_t milliseconds)
{
    if (!allowed())
        return;
    device::vibrate(milliseconds);
    started_ = true;
}

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat)
{
    if (!allowed())
        return;
    device::vibrate(pattern, repeat);
    started_ = true;
}

void Vibration::Cancel()
{
    device::cancelVibration();
    started_ = false;
}

void Vibration::sceneLeft()
{
    if (started_)
        Cancel();
}

} // namespace services::common
