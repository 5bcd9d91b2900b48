#include "tests/probe/probe_components.h"

namespace probe {
void registerCoinProbe();
void registerEngineProbe();

void registerTypes()
{
    registerCoinProbe();
    registerEngineProbe();
}
} // namespace probe
