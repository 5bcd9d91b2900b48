#pragma once
// What makes each of the twenty trucks its own: colours, which variant of each kit part, the body
// pattern and the theme decoration. The shapes themselves live in the part kit.
#include <string>
#include <vector>

#include "tools/artgen/colour.h"

namespace artgen {

enum class BodyKind { Pickup, Box, Wedge, Round };
enum class CabKind { Classic, Square, Low, Bubble, Long };
enum class HubKind { Star, Bolts, Spiral, Dome, Spokes };
enum class LightKind { Round, Square, Twin };
enum class ExhaustKind { Stack, Twin, Side };
enum class BumperKind { Chrome, Teeth, Bar };
enum class Pattern {
    None,
    Band,
    Spots,
    Stripes,
    Planks,
    Dots,
    RaceStripes,
    Flames,
    Checker,
    Camo,
    Scales,
    Panels,
    Frost,
    Stars
};
enum class Deco {
    Ladder,
    Siren,
    Spikes,
    Fin,
    Ears,
    Antenna,
    Mast,
    Lollipop,
    Spoiler,
    Hay,
    Crystals,
    Lava,
    Wings,
    Mane,
    AlienAntennae,
    Tarp,
    TaxiSign,
    Horn,
    DragonWings,
    Headband
};

struct TruckDesign {
    int number = 0;   // 1..20, the truck's index in the catalogue and in the game's stored choice
    std::string id;   // snake_case theme, e.g. "fire_engine"
    std::string name; // shown name, e.g. "Fire Engine"
    Colour main, second, accent;
    BodyKind body = BodyKind::Pickup;
    CabKind cab = CabKind::Classic;
    HubKind hub = HubKind::Star;
    LightKind lights = LightKind::Round;
    ExhaustKind exhaust = ExhaustKind::Stack;
    BumperKind bumper = BumperKind::Chrome;
    Pattern pattern = Pattern::None;
    Deco deco = Deco::Ladder;
    bool decoBehind = false; // drawn before the body (fins, masts) rather than on top (horns, signs)
};

const std::vector<TruckDesign>& truckSpecs();

} // namespace artgen
