#include "tests/probe/probe_components.h"

namespace probe {
void registerCoinProbe();
void registerEngineProbe();
void registerDragProbe();
void registerKitProgressProbe();

void registerTypes()
{
    registerCoinProbe();
    registerEngineProbe();
    registerDragProbe();
    registerKitProgressProbe();
}
} // namespace probe
