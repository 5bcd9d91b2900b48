/*
 * Forwards a quit request to the running engine and reads the package identifier from the settings
 * on each call.
 */
#include "platform/device/application.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/device/settings.h"

namespace device {

void quit()
{
    if (!core::hasEngine()) {
        core::log("Quit asked with no engine running");
        return;
    }
    core::engine().requestQuit();
}

std::string packageId() { return setting("packageId"); }

} // namespace device
