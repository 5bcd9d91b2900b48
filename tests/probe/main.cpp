// truckyard_probe: the game executable plus the probe components, over the probe scenes
// (tests/probe/assets, chosen with $TRUCKYARD_ASSETS by the tests that run it).
#include "app/run.h"
#include "tests/probe/probe_components.h"

int main(int argc, char** argv) { return app::run(argc, argv, probe::registerTypes); }
