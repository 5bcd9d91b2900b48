// Enemy cars with their crushed looks, and parked side cars. An enemy's canvas (2.36 x 1.42 units) has the
// wheels on its bottom edge, 0.705 units below its centre. The level swaps in the crushed look at the same
// centre and lowers it by 0.5 units, so the crushed canvas (2.4 x 0.6) draws the flat car down to 0.205
// units below its centre, where the ground then is.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"

namespace artgen {

using namespace palette;

namespace {

// Draws the enemy cars, a flattened twin for each, and the parked vehicles at the roadside.
// addVehicles runs one table of looks through car and crushed, so both pictures of an enemy share
// a name stem and a colour, and records the two names as a pair in the kit. carWheel and windows
// are the shared parts, with a squash factor and a cracked flag for the flattened look. Vehicles
// are drawn facing right, and the order in which parts are added decides what covers what.
enum class Shape { Sedan, Van, Beetle, Taxi, Pickup };

struct CarLook {
    // Becomes part of two sprite names, "enemy_" plus the name and the same with "_crushed", so it
    // has to be unique in the table.
    std::string name;
    Shape shape;
    Colour colour;
};

// Any squash below 1 also widens the wheel by a quarter, so it looks pressed out and not just
// shorter. Radius 16 at 0.55 gives an ellipse of 20 by 8.8; the hub shrinks by the same rule.
void carWheel(Sprite& s, Pt c, double r, double squash = 1)
{
    s.add(Path::ellipse(c.x, c.y, r * (squash < 1 ? 1.25 : 1), r * squash), outlined(solid(tyre)));
    s.add(Path::ellipse(c.x, c.y, r * 0.48 * (squash < 1 ? 1.25 : 1), r * 0.48 * squash),
          outlined(solid(steel), kThin));
}

void windows(Sprite& s, const std::vector<std::vector<Pt>>& panes, bool cracked)
{
    for (const auto& p : panes) {
        s.add(Path::roundPoly(p, 7), outlined(vertical(glass.lighter(0.4), glass.darker(0.05)), kThin + 1));
        // Cracks and highlights are placed from the pane's bounding box, so any outline of points
        // works without positions of its own.
        const Box b = Path::roundPoly(p, 7).bounds();
        if (cracked) {
            const Pt m = b.centre();
            // A zigzag from near the top left corner to near the bottom right, with a small kink
            // at the centre that makes it read as a crack.
            s.add(Path().move(b.x0 + 4, b.y0 + 4).line(m.x - 3, m.y).line(m.x + 4, m.y - 3).line(b.x1 - 5, b.y1 - 3),
                  stroked(ink, 3));
        } else {
            // The highlight slants: 30% of the width from the left at the top, 15% at the bottom.
            // On the first bus pane, 56 wide from x = -180, that is about -163 and -172.
            shine(s, Path().move(b.x0 + b.width() * 0.3, b.y0 + 6).line(b.x0 + b.width() * 0.15, b.y1 - 6), 5, 0.7);
        }
    }
}

Sprite car(const CarLook& look)
{
    Sprite s("enemy_" + look.name);
    s.setFrame(Box{-118, -80, 118, 62});
    const Colour c = look.colour;
    const Pt back{-62, 36}, front{64, 36};
    switch (look.shape) {
    // Sedan and taxi share a body. The cabin goes in first, so that the lower body covers its
    // bottom edge, and the windows go over both.
    case Shape::Sedan:
    case Shape::Taxi:
        s.add(Path::roundPoly({{-58, -4}, {-36, -46}, {34, -46}, {64, -4}}, 14), outlined(shaded(c)));
        s.add(Path::roundPoly({{-106, -6}, {100, -8}, {108, 26}, {-106, 28}}, 18), outlined(shaded(c)));
        windows(s, {{{-44, -8}, {-30, -38}, {-4, -38}, {-4, -8}}, {{4, -8}, {4, -38}, {28, -38}, {50, -8}}}, false);
        if (look.shape == Shape::Taxi) {
            s.add(Path::rect(-22, -62, 44, 18, 6), outlined(solid(c.lighter(0.2)), kThin + 1));
            Path chk;
            // Ten squares 16 wide fill the band of 160, alternating between y = 4 and y = 11.
            // Together with the white strip beneath them they form a two-row checker pattern, so
            // the strip has to be added first.
            for (int i = 0; i < 10; ++i)
                chk.append(Path::rect(-80 + i * 16, 4 + (i % 2) * 7, 16, 7));
            s.add(Path::rect(-80, 4, 160, 14), filled(solid(white)));
            s.add(chk, filled(solid(ink)));
        }
        break;
    case Shape::Van:
        // Bonnet, windscreen slope and box are a single outline here, so there is no joint to hide
        // and the order of parts matters less than on the sedan.
        s.add(Path::roundPoly({{-106, -56}, {40, -56}, {94, -12}, {106, 28}, {-106, 28}}, 16), outlined(shaded(c)));
        windows(s,
                {{{-90, -42}, {-40, -42}, {-40, -14}, {-90, -14}},
                 {{-30, -42}, {22, -42}, {22, -14}, {-30, -14}},
                 {{32, -42}, {44, -42}, {78, -12}, {32, -12}}},
                false);
        s.add(Path::rect(-100, 0, 200, 10, 5), filled(solid(white)));
        break;
    case Shape::Beetle:
        // The control points at y = -70 raise the top of the dome only to about -46, the same
        // height as the sedan's roof.
        s.add(Path().move(-104, 26).cubic(-110, -70, 100, -70, 104, 26).close(), outlined(shaded(c)));
        windows(s, {{{-46, -10}, {-28, -36}, {-4, -40}, {-4, -10}}, {{4, -10}, {4, -40}, {24, -36}, {48, -10}}}, false);
        break;
    case Shape::Pickup:
        // The cab covers only x = -20 to 56. The stretch behind it, back to -106, stays low and
        // reads as the load bed.
        s.add(Path::roundPoly({{-20, -4}, {-14, -50}, {30, -50}, {56, -4}}, 12), outlined(shaded(c)));
        s.add(Path::roundPoly({{-106, -14}, {104, -10}, {108, 26}, {-106, 28}}, 14), outlined(shaded(c)));
        windows(s, {{{-4, -8}, {-2, -40}, {24, -40}, {42, -8}}}, false);
        break;
    }
    // Shared by all shapes: the yellow headlight at the right end and the red lamp at the left.
    // The bodies therefore have to keep their ends near x = -106 and 106, and the wheels come last
    // to cover the lower edge.
    s.add(Path::circle(100, 8, 7), outlined(solid(yellow), kThin));
    s.add(Path::rect(-110, 4, 12, 10, 4), outlined(solid(red), kThin));
    carWheel(s, back, 22);
    carWheel(s, front, 22);
    return s;
}

Sprite crushed(const CarLook& look)
{
    Sprite s("enemy_" + look.name + "_crushed");
    // At 100 px to the unit, the canvas centre is at y = -8 and the ground 20.5 below it, at 12.5.
    // The canvas goes on to 22, but a car drawn down there would sink into the road.
    s.setFrame(Box{-120, -38, 120, 22});
    const Colour c = look.colour;
    // Wheels go in before the body here, the reverse of the upright car, so that the flattened
    // body lies on top of them.
    carWheel(s, {-86, 0}, 16, 0.55);
    carWheel(s, {88, 0}, 16, 0.55);
    // Runs clockwise from the left end: the uneven curves along the top make the dented roof and
    // bonnet, and one shallow curve closes the underside.
    Path flat;
    flat.move(-114, 6)
        .line(-112, -8)
        .quad(-96, -16, -70, -12)
        .quad(-50, -28, -10, -26)
        .quad(30, -30, 50, -16)
        .quad(80, -20, 104, -14)
        .quad(116, -10, 114, 0)
        .line(112, 8)
        .quad(0, 12, -114, 6)
        .close();
    s.add(flat, outlined(shaded(c)));
    windows(s, {{{-44, -12}, {-26, -21}, {24, -22}, {36, -11}}}, true);
    s.add(Path().move(-96, -2).line(-60, 0).move(60, -4).line(96, -6), stroked(c.darker(0.35), 3));
    s.add(Path::circle(106, -4, 4), outlined(solid(yellow), 3));
    // Little stars: the car is dazed, not hurt.
    for (Pt p : {Pt{-76, -24}, Pt{70, -22}})
        s.add(Path::star(p.x, p.y, 4, 7, 2.5, 0, 1), outlined(solid(yellow), 3));
    return s;
}

// Any kind without a branch of its own ends up as the tractor, so a misspelt name would give a
// second tractor under that name. No frame is set here, unlike for the enemies.
Sprite sideCar(const std::string& kind)
{
    Sprite s("sidecar_" + kind);
    if (kind == "bus") {
        s.add(Path::rect(-200, -120, 400, 140, 26), outlined(shaded(orange)));
        // Five panes 56 wide at a pitch of 72, so 16 lies between neighbours. They run from x =
        // -180 to 164 on a body that spans -200 to 200.
        std::vector<std::vector<Pt>> panes;
        for (int i = 0; i < 5; ++i)
            panes.push_back(
                {{-180.0 + i * 72, -100}, {-124.0 + i * 72, -100}, {-124.0 + i * 72, -50}, {-180.0 + i * 72, -50}});
        windows(s, panes, false);
        s.add(Path::rect(-196, -30, 392, 14, 7), filled(solid(white)));
        carWheel(s, {-130, 24}, 30);
        carWheel(s, {130, 24}, 30);
    } else if (kind == "camper") {
        s.add(Path::roundPoly({{-170, -130}, {80, -130}, {150, -50}, {160, 10}, {-170, 10}}, 20),
              outlined(shaded(white.mix(sky, 0.2))));
        s.add(Path::rect(-170, -40, 330, 22, 0), filled(solid(sky)));
        windows(s,
                {{{-140, -110}, {-60, -110}, {-60, -64}, {-140, -64}}, {{70, -110}, {90, -110}, {130, -56}, {70, -56}}},
                false);
        // The door is added after the blue stripe, which it interrupts.
        s.add(Path::rect(-30, -110, 60, 96, 12), outlined(solid(orange), kThin + 1));
        carWheel(s, {-100, 16}, 30);
        carWheel(s, {100, 16}, 30);
    } else if (kind == "ice_cream") {
        s.add(Path::roundPoly({{-160, -120}, {60, -120}, {140, -40}, {150, 10}, {-160, 10}}, 20),
              outlined(shaded(pink.lighter(0.4))));
        windows(s,
                {{{-130, -100}, {-20, -100}, {-20, -54}, {-130, -54}}, {{50, -100}, {70, -100}, {118, -46}, {50, -46}}},
                false);
        s.add(Path::roundPoly({{-120, -210}, {-80, -210}, {-100, -130}}, 6), outlined(solid(Colour::hex("#e0a35c"))));
        // The scoops come after the cone: the lowest reaches down to y = -190 and hides the cone's
        // flat top at -210.
        blob(s, {{-100, -216, 26}, {-116, -232, 16}, {-86, -236, 18}}, solid(pink), 5);
        s.add(Path::rect(-150, -30, 290, 14, 7), filled(solid(white)));
        carWheel(s, {-90, 16}, 30);
        carWheel(s, {90, 16}, 30);
    } else {
        // A tractor: big back wheel, small front one.
        s.add(Path::roundPoly({{-60, -140}, {30, -140}, {40, -20}, {-70, -20}}, 16), outlined(shaded(red)));
        windows(s, {{{-44, -124}, {16, -124}, {20, -70}, {-48, -70}}}, false);
        s.add(Path::roundPoly({{20, -70}, {150, -60}, {160, 0}, {20, 0}}, 16), outlined(shaded(red)));
        // The exhaust pipe starts at the height of the bonnet and rises 70 above it.
        tube(s, Path().move(120, -60).line(120, -130), 12, steel);
        carWheel(s, {-40, 10}, 56);
        carWheel(s, {120, 30}, 32);
    }
    return s;
}

} // namespace

void addVehicles(ArtKit& kit)
{
    const std::vector<CarLook> cars = {
        {"sedan", Shape::Sedan, Colour::hex("#7b6cf6")},   {"van", Shape::Van, Colour::hex("#34c3a0")},
        {"beetle", Shape::Beetle, Colour::hex("#ff6f91")}, {"taxi", Shape::Taxi, Colour::hex("#ffc61f")},
        {"pickup", Shape::Pickup, Colour::hex("#4c9cff")},
    };
    for (const CarLook& look : cars) {
        // The name is taken from the sprite the kit returns and kept as a copy, so adding the
        // crushed sprite next cannot disturb it.
        const std::string enemy = kit.add(car(look), "driving").name();
        const std::string flat = kit.add(crushed(look), "driving").name();
        // The upright car's name comes first and the crushed one's second; both are plain strings,
        // so swapping them would still compile.
        kit.crushed.emplace_back(enemy, flat);
    }
    for (const char* kind : {"bus", "camper", "ice_cream", "tractor"})
        kit.add(sideCar(kind), "driving");
}

} // namespace artgen
