#pragma once
#include <functional>

namespace app {

// Everything `truckyard` does; returns the process exit code. Test executables pass the registration of
// their own probe components.
int run(int argc, char** argv, const std::function<void()>& registerExtraTypes = {});

} // namespace app
