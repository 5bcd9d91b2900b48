#pragma once
// The application as the platform sees it.
#include <string>

namespace device {

// Asks the running engine to end the main loop after this frame (nothing without an engine).
void quit();

// The store identifier of this build (settings.json "packageId"), e.g. "com.truckyard.game".
std::string packageId();

} // namespace device
