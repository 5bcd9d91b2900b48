#pragma once
// The shared truck part kit. Every part is drawn in one truck frame: pixels, origin at the truck's
// centre, x towards the front (right), y down, 350 x 220 px for the whole truck. A part's sprite is cut
// to its own extent; where it sits in the frame becomes its catalogue offset.
#include <vector>

#include "tools/artgen/sprite.h"
#include "tools/artgen/truck_design.h"

namespace artgen {

// Where things go on one body kind, in the truck frame.
struct TruckFrame {
    std::vector<Pt> topLine; // the body's upper edge from back to front, for patterns and decorations
    double bottom = 36;      // the body's lower edge between the wheel arches
    double cabLeft = 0, cabRight = 0, cabRoof = 0;
    double bedLeft = -168, bedRight = -50;   // the load area behind the cab
    double bandLeft = -164, bandRight = 150; // where a side band fits above the arches
    Pt light, bumper;
    double exhaustX = -60;

    double topAt(double x) const; // the body's upper edge at x
};

inline constexpr Pt kBackWheel{-108, 57};
inline constexpr Pt kFrontWheel{108, 57};
inline constexpr double kTyreRadius = 48;

TruckFrame truckFrame(const TruckDesign& design);

// A thick rounded tube along a centre-line: outline, colour, and a highlight line.
void tube(Sprite& s, const Path& centreLine, double width, Colour colour);
// A small round bolt head.
void bolt(Sprite& s, Pt at, double r, Colour colour);
// A soft white highlight stroke, left out of silhouettes.
void shine(Sprite& s, const Path& line, double width, double opacity = 0.5);

Sprite bodyPart(const std::string& name, const TruckDesign& design, const TruckFrame& f);
Sprite cabPart(const std::string& name, const TruckDesign& design, const TruckFrame& f);
Sprite bumperPart(const std::string& name, const TruckDesign& design, const TruckFrame& f);
Sprite lightsPart(const std::string& name, const TruckDesign& design, const TruckFrame& f);
Sprite exhaustPart(const std::string& name, const TruckDesign& design, const TruckFrame& f);
Sprite wheelPart(const std::string& name, const TruckDesign& design, Pt centre);
Sprite decorationPart(const std::string& name, const TruckDesign& design, const TruckFrame& f);

// Adds the theme's paint job inside the body outline (called by bodyPart between fill and outline).
void paintPattern(Sprite& s, const TruckDesign& design, const TruckFrame& f);

} // namespace artgen
