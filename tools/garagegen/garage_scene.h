#pragma once
// The garage scene ("TruckAssembling"): the lift with every truck's slots, looks and bubbles, the parts
// lists, the wash tools, the petrol machine and the controls.
#include <string>
#include <vector>

#include "tools/garagegen/widgets.h"

namespace garagegen {

// One part of a truck, as the art catalogue lists it (world units, from the truck's centre).
struct Part {
    std::string part; // exhaust, decoration, cab, body, bumper, lights, wheel_back, wheel_front
    std::string sprite;
    std::string outline;
    float x = 0, y = 0; // offset
    float w = 0, h = 0; // size
};

struct Truck {
    int index = 0; // 1..20, the stored "TruckNumber"
    std::string name;
    std::vector<Part> parts; // back to front: the outline index is the position here
};

// World layout.
inline constexpr float kBaseX = 0, kBaseY = -0.8f; // the raised lift base; it is lowered to (0, -2)
inline constexpr float kTruckOnBase = 2.25f;       // the truck's centre above the base's
inline constexpr int kBubbleCount = 77;
inline constexpr float kOffscreenX = 11;          // tools wait here, out of view and reach at 20:9 too
inline constexpr float kMinAspect = 16.0f / 9.0f; // the camera keeps at least this wide a view

// Object paths the pieces refer to each other by.
std::string truckPath(int truck);     // "Base/Trucks/Truck7"
std::string partsListPath(int truck); // "Canvas/PartsPanel/PartsList7"

// The repeated pieces come from templates (assets/templates/<name>.json): a copy of a loaded template is
// far cheaper to make than the same object read from the scene's text.
inline constexpr int kDirtKinds = 4;
inline constexpr const char* kBubbleTemplate = "GarageBubble";
std::string dirtTemplateName(int kind); // "GarageDirt1".."GarageDirt4"
Obj bubbleTemplate();
Obj dirtTemplate(int kind);

// trucks.cpp
Obj assembledTruck(const Truck& truck); // slots "0".."n-1" with dirt, then the bubble holder
Obj truckLook(const Truck& truck);      // the faint picture shown behind the slots while building
Obj partsList(const Truck& truck);      // the scroll view of part icons

// stations.cpp
std::vector<Obj> worldStations();  // lift, tank, wash tools, nozzle, smoke, burst, sounds
std::vector<Obj> canvasControls(); // home and next controls, progress bar, petrol machine

std::vector<Obj> garageScene(const std::vector<Truck>& trucks);

} // namespace garagegen
