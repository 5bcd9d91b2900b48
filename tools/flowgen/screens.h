#pragma once
// The three flow screens, each as the root objects of its scene file.
#include <string>
#include <vector>

#include "tools/flowgen/widgets.h"

namespace flowgen {

struct Truck {
    int index = 0;         // 1..20, the stored "TruckNumber"
    std::string name;      // "Fire Engine"
    std::string thumbnail; // sprite stem
};

struct SelectionContent {
    std::vector<Truck> trucks;  // twenty, in catalogue order
    std::vector<bool> playable; // per level page (25): its level scene is in the build
};

std::vector<Obj> splashScene();
std::vector<Obj> mainMenuScene();
std::vector<Obj> selectionScene(const SelectionContent& content);

// Coins asked for a level's lock; levels 1 to 3 are open from the start.
int levelPrice(int level);
inline constexpr int kFreeLevels = 3;

} // namespace flowgen
