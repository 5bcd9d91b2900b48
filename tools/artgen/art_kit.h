#pragma once
// The whole art kit as data: every sprite, plus what the catalogue says about trucks, enemies, tracks
// and the interface. Built in memory, then written out by the writer and the catalogue.
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/sprite.h"
#include "tools/artgen/truck_design.h"

namespace artgen {

struct TruckPartEntry {
    std::string role;    // "body", "cab", ... "wheel_front"
    std::string sprite;  // sprite stem
    std::string outline; // the dark slot of the same shape
    Box frame;           // the sprite's canvas in the truck frame (pixels, y down)
    std::string wheel;   // "front", "back" or empty
};

struct TruckEntry {
    const TruckDesign* design = nullptr;
    std::string thumbnail;
    std::vector<TruckPartEntry> parts; // in assembly (drawing) order
};

struct TrackEntry {
    std::string id, name, background, ground, edge;
    std::vector<std::string> decorations;
};

struct ArtKit {
    std::vector<Sprite> sprites;
    std::vector<TruckEntry> trucks;
    std::vector<std::pair<std::string, std::string>> crushed; // enemy sprite, its crushed look
    std::vector<TrackEntry> tracks;
    std::map<std::string, std::vector<std::string>> groups; // "ui", "garage", "driving", ... -> stems

    // Adds the sprite and lists its name under the group (empty: no group). Names must be unique.
    const Sprite& add(Sprite sprite, const std::string& group = {});
    const Sprite* find(const std::string& name) const;
};

void addTrucks(ArtKit& kit);
void addButtons(ArtKit& kit);
void addScreens(ArtKit& kit);
void addGarage(ArtKit& kit);
void addTracks(ArtKit& kit);
void addVehicles(ArtKit& kit);
void addProps(ArtKit& kit);
void addServices(ArtKit& kit); // the shared services: settings row, kit coins, exit dialog, gallery props
void addCleaning(ArtKit& kit); // art_cleaning.cpp: the Workshop's cleaning and sorting props
void addHouseAds(ArtKit& kit); // uses sprites of the other groups, so it comes last

// Everything, in a fixed order.
ArtKit buildArtKit();

} // namespace artgen
