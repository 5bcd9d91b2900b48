#include "tests/probe/probe_components.h"

namespace probe {
void registerCoinProbe();

void registerTypes() { registerCoinProbe(); }
} // namespace probe
