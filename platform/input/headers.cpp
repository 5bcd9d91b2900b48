// Compiles the public header while the implementation lands.
#include "platform/input/input.h"
