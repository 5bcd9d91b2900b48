#pragma once
// Components that only test executables carry: they make engine behaviour visible to playtests and to
// the crash-safety test.

namespace probe {

// Registers every probe component (the test executables pass this to app::run).
void registerTypes();

} // namespace probe
