#pragma once
#include <functional>

namespace app {

// Everything `truckyard` does; returns the process exit code. Test executables pass the registration of
// their own probe components.
int run(int argc, char** argv, const std::function<void()>& registerExtraTypes = {});

struct Options;
// --settings FILE and --setting PATH=VALUE over assets/settings.json; false (after a message) when the
// file cannot be read or is not a JSON object.
bool applySettingOverrides(const Options& options);

} // namespace app
