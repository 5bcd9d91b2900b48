#pragma once
// The Workshop game's pictures (stems start "ws_"): its characters, screens and activity props.
#include "tools/artgen/art_kit.h"

namespace artgen {

void addWorkshopPeople(ArtKit& kit);   // workshop_people.cpp
void addWorkshopScreens(ArtKit& kit);  // workshop_screens.cpp
void addWorkshopProps(ArtKit& kit);    // workshop_props.cpp
void addWorkshopAssembly(ArtKit& kit); // art_assembly.cpp: assembly, tools and kitchen activities
void addDressup(ArtKit& kit);          // art_dressup.cpp

} // namespace artgen
