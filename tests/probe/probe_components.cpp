/*
 * Each probe class is private to its own file, so the registration functions are declared here and
 * called together.
 */
#include "tests/probe/probe_components.h"

namespace probe {
void registerCoinProbe();
void registerEngineProbe();
void registerDragProbe();
void registerKitProgressProbe();
void registerKitResetProbe();

void registerTypes()
{
    registerCoinProbe();
    registerEngineProbe();
    registerDragProbe();
    registerKitProgressProbe();
    registerKitResetProbe();
}
} // namespace probe
