// Sound-effect recipes, one function each. Output is raw: mastering happens in build().
#pragma once

#include "tools/soundgen/buffer.h"

namespace soundgen::fx {

// Menus and panels (effects_ui.cpp)
Buffer click();
Buffer whoosh();
Buffer coin();
Buffer unlock();
Buffer notEnoughCoins();
Buffer countdownBeep();
Buffer countdownGo();
Buffer reward();

// Garage (effects_garage.cpp)
Buffer pickUp();
Buffer partFitted();
Buffer truckStart();
Buffer engineLoop();
Buffer spray();
Buffer soap();
Buffer sponge();
Buffer bubblePop();
Buffer pump();
Buffer fuelFull();

// Levels (effects_level.cpp)
Buffer crush();
Buffer boxBreak();
Buffer jump();
Buffer finish();
Buffer fireworks();
Buffer balloonPop();

// The activity kit (effects_kit.cpp)
Buffer fireLoop();
Buffer reveal();
Buffer drop();
Buffer star();
Buffer burst();
Buffer hop();
Buffer slide();

// The Workshop's cleaning (effects_cleaning.cpp)
Buffer wipe();
Buffer lidClank();
// The Workshop (effects_workshop.cpp)
Buffer typeTick();
Buffer snip();
Buffer airPump();
Buffer doorRoll();
Buffer hornToot(); // effects_dressup.cpp

// The Workshop's assembly and kitchen (effects_assembly.cpp)
Buffer ratchet();
Buffer sizzle();
Buffer mixer();

} // namespace soundgen::fx
