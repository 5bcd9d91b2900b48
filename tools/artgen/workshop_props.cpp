// The Workshop's activity props: a flat and a full tyre, a foot pump in three handle positions, the tape
// patch, scissors, the cut line's dots and dashes, and the bouncing arrow that shows the way.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/workshop.h"

namespace artgen {

using namespace palette;

namespace {

// A big tyre on its rim, 300 px across; `squash` flattens its bottom (0 full, 1 flat).
Sprite tyreSprite(const std::string& name, double squash)
{
    Sprite s(name);
    s.setFrame(Box{-170, -170, 170, 170});
    const double ry = 150 - 34 * squash, cy = 34 * squash * 0.5 + (150 - ry) * 0;
    const double rx = 150 + 16 * squash;
    s.add(Path::ellipse(0, cy + 0, rx, ry + 0), outlined(solid(tyre)));
    Path tread;
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        tread.move(0.78 * rx * std::cos(a), cy + 0.78 * ry * std::sin(a))
            .line(0.95 * rx * std::cos(a), cy + 0.95 * ry * std::sin(a));
    }
    s.add(tread, stroked(tyre.lighter(0.25), 8));
    s.add(Path::circle(0, cy - 6 * squash, 78), outlined(shaded(steel)));
    s.add(Path::circle(0, cy - 6 * squash, 30), outlined(solid(grey), 6));
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5 - kPi / 2;
        bolt(s, {52 * std::cos(a), cy - 6 * squash + 52 * std::sin(a)}, 9, steel.darker(0.1));
    }
    shine(s, Path().move(-100, -80).quad(-70, -118, -20, -128), 10, 0.35);
    if (squash > 0.5) {
        // The hole the tape covers, and a hiss of air.
        s.add(Path::ellipse(-10, cy + ry - 26, 16, 8), filled(solid(ink)));
        Path puff;
        puff.move(20, cy + ry - 20).quad(50, cy + ry - 40, 40, cy + ry - 60);
        s.add(puff, stroked(white, 6));
    }
    return s;
}

// A foot pump: a cylinder on a base plate, a hose and a T-handle at three heights.
Sprite pump(int frame)
{
    Sprite s("ws_pump_" + std::to_string(frame));
    s.setFrame(Box{-120, -230, 160, 170});
    const double handleY = -190 + frame * 50;
    tube(s, Path().move(0, handleY).line(0, -40), 16, steel);
    tube(s, Path().move(-70, handleY).line(70, handleY), 30, red);
    s.add(Path::rect(-40, -60, 80, 190, 24), outlined(shaded(blue)));
    s.add(Path::rect(-40, 20, 80, 22, 0), filled(solid(yellow)));
    s.add(Path::rect(-100, 120, 200, 36, 18), outlined(shaded(grey)));
    Path hose;
    hose.move(40, 100).cubic(120, 110, 140, 30, 130, -20);
    tube(s, hose, 14, ink.lighter(0.3));
    s.add(Path::circle(0, -10, 26), outlined(solid(white), 5)); // the gauge
    s.add(Path().move(0, -10).line(12 + frame * 4, -24 + frame * 6), stroked(red, 5));
    return s;
}

Sprite tape()
{
    Sprite s("ws_tape");
    s.setFrame(Box{-110, -40, 110, 40});
    s.add(Path::roundPoly({{-96, -26}, {96, -30}, {100, 26}, {-100, 30}}, 10),
          outlined(vertical(Colour::hex("#dfe6f2"), steel.darker(0.1))));
    Path weave;
    for (double x = -80; x < 90; x += 24)
        weave.move(x, -20).line(x + 6, 20);
    s.add(weave, stroked(steel.darker(0.15), 3));
    return s;
}

Sprite scissors()
{
    Sprite s("ws_scissors");
    s.setFrame(Box{-130, -70, 130, 70});
    // Blades pointing right (the direction of travel), handles left.
    s.add(Path::roundPoly({{-10, -14}, {120, -6}, {120, 4}, {-10, 10}}, 6), outlined(shaded(steel)));
    s.add(Path::roundPoly({{-10, -10}, {120, 8}, {116, 16}, {-10, 16}}, 6), outlined(solid(steel.darker(0.15))));
    s.add(Path::circle(-2, 0, 10), outlined(solid(yellow), 5));
    for (double y : {-34.0, 34.0}) {
        s.add(Path::ellipse(-70, y, 44, 28), outlined(shaded(red)));
        s.add(Path::ellipse(-70, y, 24, 12), filled(solid(white)));
    }
    return s;
}

Sprite dot()
{
    Sprite s("ws_dot");
    s.setFrame(Box{-20, -20, 20, 20});
    s.add(Path::circle(0, 0, 12), outlined(solid(orange), 5));
    return s;
}

// Dashes across 520 px; a horizontal fill shows how far the cut has gone.
Sprite cutLine()
{
    Sprite s("ws_cut_line");
    s.setFrame(Box::of(0, 0, 520, 24));
    Path dashes;
    for (double x = 6; x < 510; x += 40)
        dashes.append(Path::rect(x, 6, 24, 12, 6));
    s.add(dashes, outlined(solid(red), 3));
    return s;
}

Sprite arrow()
{
    Sprite s("ws_arrow");
    s.setFrame(Box{-60, -70, 60, 70});
    const Path a = Path::roundPoly({{-22, -58}, {22, -58}, {22, 0}, {48, 0}, {0, 56}, {-48, 0}, {-22, 0}}, 10);
    s.add(a.transformed(Affine::translate(0, 6)), outlined(solid(orange.darker(0.35))));
    s.add(a, outlined(vertical(Colour::hex("#ffe066"), orange)));
    shine(s, Path().move(-10, -46).line(-10, -8), 6, 0.6);
    return s;
}

} // namespace

void addWorkshopProps(ArtKit& kit)
{
    kit.add(tyreSprite("ws_tyre_flat", 1), "workshop");
    kit.add(tyreSprite("ws_tyre_low", 0.7), "workshop");
    kit.add(tyreSprite("ws_tyre_half", 0.35), "workshop");
    kit.add(tyreSprite("ws_tyre_full", 0), "workshop");
    for (int f = 0; f < 3; ++f)
        kit.add(pump(f), "workshop");
    kit.add(tape(), "workshop");
    kit.add(scissors(), "workshop");
    kit.add(dot(), "workshop");
    kit.add(cutLine(), "workshop");
    kit.add(arrow(), "workshop");
}

} // namespace artgen
