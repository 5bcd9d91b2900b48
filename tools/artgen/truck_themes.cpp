// The twenty trucks. Each picks one variant of every kit part so that silhouettes differ while the
// outlines, wheels and shading stay one family.
#include "tools/artgen/palette.h"
#include "tools/artgen/truck_design.h"

namespace artgen {

namespace {
// Short on purpose, so that a whole truck fits on one line of the table. The unnamed namespace
// keeps the helper local, which lets track_themes.cpp define a function with the same name and
// signature without a clash at link time. It is used only while the table is being built, so each
// colour text is parsed once per run and later calls to truckSpecs() return the finished colours.
Colour c(const char* hex) { return Colour::hex(hex); }
} // namespace

// The table is built on the first call and lives until the program ends. addTrucks() keeps a
// pointer to each entry, so the vector has to stay static and unchanged. Values follow the field
// order of TruckDesign: the enum classes stop a cab from landing in the hub column, but the three
// colours, main, second and accent, can be swapped unnoticed. Numbers must be unique, since sprite
// names are built from them. The last flag sets the layer: the shark's fin (true) is painted
// before cab and body, the police siren (false) after the lights.
const std::vector<TruckDesign>& truckSpecs()
{
    using B = BodyKind;
    using C = CabKind;
    using H = HubKind;
    using L = LightKind;
    using E = ExhaustKind;
    using U = BumperKind;
    using P = Pattern;
    using D = Deco;
    // One truck a line, read as a table.
    // clang-format off
    static const std::vector<TruckDesign> specs = {
        {1, "fire_engine", "Fire Engine", c("#f23d3d"), c("#ffd21f"), c("#cfd8e8"), B::Box, C::Square, H::Star, L::Round, E::Stack, U::Chrome, P::Band, D::Ladder, false},
        {2, "police", "Police", c("#2f6bff"), c("#ffffff"), c("#f23d3d"), B::Pickup, C::Long, H::Bolts, L::Square, E::Side, U::Bar, P::Band, D::Siren, false},
        {3, "dinosaur", "Dino", c("#3cc24f"), c("#ffb020"), c("#1f8a3a"), B::Round, C::Classic, H::Dome, L::Round, E::Stack, U::Teeth, P::Spots, D::Spikes, true},
        {4, "shark", "Shark", c("#5b8fd6"), c("#eef6ff"), c("#f23d3d"), B::Wedge, C::Low, H::Spokes, L::Twin, E::Side, U::Teeth, P::Band, D::Fin, true},
        {5, "tiger", "Tiger", c("#ff8a1f"), c("#2b2146"), c("#ffe7c2"), B::Pickup, C::Classic, H::Star, L::Round, E::Twin, U::Chrome, P::Stripes, D::Ears, true},
        {6, "robot", "Robot", c("#b8c6dc"), c("#1fc9b6"), c("#ff5a5a"), B::Box, C::Square, H::Bolts, L::Square, E::Twin, U::Bar, P::Panels, D::Antenna, true},
        {7, "pirate", "Pirate", c("#b36b34"), c("#2b2146"), c("#ffd21f"), B::Pickup, C::Classic, H::Spokes, L::Round, E::Side, U::Chrome, P::Planks, D::Mast, true},
        {8, "candy", "Candy", c("#ff7fc0"), c("#ffffff"), c("#7fe3ff"), B::Round, C::Bubble, H::Spiral, L::Round, E::Twin, U::Chrome, P::Dots, D::Lollipop, true},
        {9, "race", "Racer", c("#ffd21f"), c("#f23d3d"), c("#2b2146"), B::Wedge, C::Low, H::Spokes, L::Twin, E::Side, U::Bar, P::RaceStripes, D::Spoiler, true},
        {10, "farm", "Farm", c("#3cc24f"), c("#ffd21f"), c("#f23d3d"), B::Pickup, C::Square, H::Dome, L::Round, E::Stack, U::Chrome, P::Band, D::Hay, true},
        {11, "ice", "Ice", c("#8fe3ff"), c("#ffffff"), c("#2f7bff"), B::Round, C::Classic, H::Star, L::Square, E::Twin, U::Chrome, P::Frost, D::Crystals, true},
        {12, "lava", "Lava", c("#8a2a3a"), c("#ff8a1f"), c("#ffd21f"), B::Box, C::Classic, H::Star, L::Twin, E::Twin, U::Bar, P::Flames, D::Lava, true},
        {13, "bee", "Bee", c("#ffd21f"), c("#2b2146"), c("#bfefff"), B::Round, C::Bubble, H::Dome, L::Round, E::Side, U::Chrome, P::Stripes, D::Wings, true},
        {14, "zebra", "Zebra", c("#ffffff"), c("#2b2146"), c("#ff6fb5"), B::Pickup, C::Classic, H::Spokes, L::Round, E::Stack, U::Chrome, P::Stripes, D::Mane, true},
        {15, "alien", "Alien", c("#9be32a"), c("#9a4dff"), c("#ff6fb5"), B::Round, C::Bubble, H::Spiral, L::Twin, E::Twin, U::Chrome, P::Spots, D::AlienAntennae, true},
        {16, "army", "Army", c("#7f9a45"), c("#4f6330"), c("#ffd21f"), B::Box, C::Square, H::Bolts, L::Square, E::Stack, U::Bar, P::Camo, D::Tarp, true},
        {17, "taxi", "Taxi", c("#ffc61f"), c("#2b2146"), c("#ffffff"), B::Pickup, C::Long, H::Bolts, L::Square, E::Side, U::Chrome, P::Checker, D::TaxiSign, false},
        {18, "unicorn", "Unicorn", c("#f6e9ff"), c("#ff6fb5"), c("#ffd21f"), B::Round, C::Classic, H::Spiral, L::Round, E::Twin, U::Chrome, P::Stars, D::Horn, true},
        {19, "dragon", "Dragon", c("#9a4dff"), c("#ffd21f"), c("#ff6f3c"), B::Wedge, C::Classic, H::Star, L::Twin, E::Stack, U::Teeth, P::Scales, D::DragonWings, true},
        {20, "ninja", "Ninja", c("#3d3a57"), c("#f23d3d"), c("#cfd8e8"), B::Wedge, C::Low, H::Star, L::Square, E::Side, U::Bar, P::RaceStripes, D::Headband, false},
    };
    // clang-format on
    return specs;
}

} // namespace artgen
