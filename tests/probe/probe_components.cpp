#include "tests/probe/probe_components.h"

namespace probe {
void registerCoinProbe();
void registerEngineProbe();
void registerDragProbe();

void registerTypes()
{
    registerCoinProbe();
    registerEngineProbe();
    registerDragProbe();
}
} // namespace probe
