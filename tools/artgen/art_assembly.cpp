// The Workshop's assembly, tools and kitchen activities: a tow truck's chassis with hubs, lamps, wrench
// and nuts; the pegboard with its tools, paint cans and the hungry tow truck's face with fuel cans; the
// paint shop's spray can, washer, decal and stickers; the digger's bucket, rocks and dump truck; the
// diner's milk, flour, bowl, pan, stove, knob, blender and plate; the truck front to polish.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/workshop.h"

namespace artgen {

using namespace palette;

namespace {

// Draws the Workshop's sprites as vector shapes and hands them to an ArtKit. Each builder in the
// unnamed namespace makes a Sprite, sets its frame and adds styled paths in painting order, so
// later shapes cover earlier ones; y grows downwards. addWorkshopAssembly() at the end is the
// entry point: it runs the builders and files their results under one group. The builders share no
// state, so one can change alone unless its sprite is laid over another and must keep the same
// coordinates. The helper here, faded(), makes a see-through fill that is also marked as outside
// the silhouette, for mist, water and glows.
Style faded(Paint p, double opacity)
{
    Style s = filled(p);
    s.opacity = opacity;
    s.inSilhouette = false;
    return s;
}

// The tow truck from the side, without its wheels: cab on the right, a flat bed and a crane arm.
Sprite chassis()
{
    Sprite s("ws_chassis");
    s.setFrame(Box{-380, -170, 380, 150});
    // Painted before the bed, whose top edge is at y -40, so the bed covers the lower half of the
    // arm's foot.
    tube(s, Path().move(-300, -40).line(-220, -140).line(-140, -140), 18, steel.darker(0.2)); // crane arm
    s.add(Path::circle(-140, -140, 14), outlined(solid(yellow), 5));
    // The bed ends at x -360 + 470 = 110, where the cab's back edge stands, and at y -40 + 110 =
    // 70, level with the cab's floor. Moving one without the other opens a gap or a step.
    s.add(Path::rect(-360, -40, 470, 110, 20), outlined(shaded(orange)));
    s.add(Path::rect(-340, -20, 430, 22, 8), filled(solid(orange.lighter(0.3))));
    s.add(Path::roundPoly({{110, 70}, {110, -130}, {250, -130}, {350, -30}, {360, 70}}, 22), outlined(shaded(orange)));
    s.add(Path::roundPoly({{140, -100}, {240, -100}, {310, -30}, {140, -30}}, 12), outlined(vertical(glass, sky)));
    shine(s, Path().move(160, -88).line(210, -88), 8, 0.6);
    // Runs under both bed and cab from y 60 to 100. The arches come after it and span y 18 to 142,
    // so they bite into the bar instead of being crossed by it.
    s.add(Path::rect(-360, 60, 730, 40, 14), outlined(shaded(grey)));
    // Wheel arches: where the hubs go.
    for (double x : {-260.0, -150.0, 150.0, 270.0})
        s.add(Path::circle(x, 80, 62), filled(solid(ink.lighter(0.15))));
    s.add(Path::rect(250, -150, 40, 22, 8), outlined(solid(red), 5)); // the beacon
    return s;
}

// One hub serves every wheel place. Its disc has radius 60 against the arch's 62 in chassis(), so
// at the same scale and centre it fills the dark arch almost to the edge.
Sprite hub()
{
    Sprite s("ws_hub");
    s.setFrame(Box{-70, -70, 70, 70});
    s.add(Path::circle(0, 0, 60), outlined(solid(slot), 5));
    s.add(Path::circle(0, 0, 24), outlined(shaded(steel), 5));
    // Five bolts 72 degrees apart on a ring of radius 40. Taking off a quarter turn puts the first
    // at the top, (0, -40); the next falls at about (38, -12). With radius 7 they cover 33 to 47,
    // clear of the cap (24) and the rim (60).
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * kPi * i / 5 - kPi / 2;
        bolt(s, {40 * std::cos(a), 40 * std::sin(a)}, 7, steel);
    }
    return s;
}

// The flag picks both the name and the extra marks; the nut itself has the same shape and frame in
// both, so swapping one sprite for the other doesn't shift it.
Sprite nut(bool spinning)
{
    Sprite s(spinning ? "ws_nut_spin" : "ws_nut");
    s.setFrame(Box{-40, -40, 40, 40});
    // Corners lie every 60 degrees from angle 0: (32, 0), (16, 27.7), (-16, 27.7) and so on. That
    // leaves points at left and right and flat edges at top and bottom.
    std::vector<Pt> hex;
    for (int i = 0; i < 6; ++i)
        hex.push_back({32 * std::cos(kPi / 3 * i), 32 * std::sin(kPi / 3 * i)});
    s.add(Path::roundPoly(hex, 6), outlined(shaded(yellow)));
    s.add(Path::circle(0, 0, 12), outlined(solid(steel), 4));
    if (spinning) // motion marks so the turn reads at a glance
        s.add(Path().move(-30, -36).quad(0, -52, 30, -36), stroked(white, 5));
    return s;
}

// With outline set, returns early with a flat disc, the empty place for a lamp. Its radius of 40
// is a little under the lamp's 42, so a lamp set on the same centre covers it.
Sprite lamp(const std::string& name, bool outline)
{
    Sprite s(name);
    s.setFrame(Box{-50, -50, 50, 50});
    if (outline) {
        s.add(Path::circle(0, 0, 40), outlined(solid(slot), 5));
        return s;
    }
    s.add(Path::circle(0, 0, 42), outlined(shaded(steel)));
    s.add(Path::circle(0, 0, 30), outlined(radial(Colour::hex("#fffbd1"), yellow), 4));
    shine(s, Path().move(-14, -16).quad(-6, -24, 6, -24), 6, 0.8);
    return s;
}

// An open-end wrench lying right, its head up.
Sprite wrench(const std::string& name, bool outline)
{
    Sprite s(name);
    s.setFrame(Box{-140, -50, 140, 50});
    const Path handle = Path::rect(-110, -16, 190, 32, 16);
    // Handle and head are the same paths in both versions; the flag changes only paint, line width
    // and details. Keep it so, or the tool no longer fits its own outline.
    Path head = Path::circle(100, 0, 38);
    const Paint p = outline ? solid(slot) : shaded(steel);
    s.add(handle, outlined(p, outline ? 4 : 7));
    s.add(head, outlined(p, outline ? 4 : 7));
    // The jaw's gap is painted over the head, not cut out of it: white on the real wrench, dark on
    // the outline. On a background of another colour the patch stays visible.
    s.add(Path::rect(104, -14, 40, 28, 6), filled(solid(outline ? ink.lighter(0.2) : white)));
    if (!outline) {
        s.add(Path::circle(-86, 0, 10), outlined(solid(red), 4));
        shine(s, Path().move(-70, -6).line(40, -6), 6, 0.6);
    }
    return s;
}

// The handle reaches up to y -70 and the head spans -130 to -70, so the two meet edge to edge. The
// outline keeps both shapes and swaps in the flat slot paint and a thinner line, 4 instead of 7.
Sprite hammer(const std::string& name, bool outline)
{
    Sprite s(name);
    s.setFrame(Box{-70, -140, 70, 140});
    const double w = outline ? 4 : 7;
    s.add(Path::rect(-14, -70, 28, 200, 12), outlined(outline ? solid(slot) : vertical(brown.lighter(0.2), brown), w));
    s.add(Path::rect(-62, -130, 124, 60, 14), outlined(outline ? solid(slot) : shaded(grey), w));
    return s;
}

// The shaft ends at y -130 + 150 = 20, ten units inside the grip that starts at 10. Painting the
// grip second hides that end. The yellow band is left out of the outline, which shows the shape
// alone.
Sprite screwdriver(const std::string& name, bool outline)
{
    Sprite s(name);
    s.setFrame(Box{-40, -140, 40, 140});
    const double w = outline ? 4 : 7;
    s.add(Path::rect(-8, -130, 16, 150, 6), outlined(outline ? solid(slot) : shaded(steel), w));
    s.add(Path::rect(-30, 10, 60, 120, 24), outlined(outline ? solid(slot) : shaded(blue), w));
    if (!outline)
        s.add(Path::rect(-30, 40, 60, 14, 4), filled(solid(yellow)));
    return s;
}

Sprite pegboard()
{
    Sprite s("ws_pegboard");
    s.setFrame(Box{-290, -190, 290, 190});
    s.add(Path::rect(-280, -180, 560, 360, 26), outlined(vertical(Colour::hex("#e8b77a"), Colour::hex("#cf9455"))));
    // The holes are gathered into one path and filled in one go. Steps of 40 from -150 end at 130
    // and from -250 end at 230, which makes 8 rows of 13, or 104 holes.
    Path holes;
    for (double y = -150; y <= 150; y += 40)
        for (double x = -250; x <= 250; x += 40)
            holes.append(Path::circle(x, y, 5));
    s.add(holes, filled(solid(brown.darker(0.2))));
    return s;
}

// The brackets hang from y 16, the board's lower edge (-14 + 30), so a change to the board's
// height has to move their top corners too.
Sprite shelf()
{
    Sprite s("ws_shelf");
    s.setFrame(Box{-260, -20, 260, 40});
    s.add(Path::rect(-250, -14, 500, 30, 10), outlined(shaded(brown)));
    for (double x : {-200.0, 200.0})
        s.add(Path::roundPoly({{x - 10, 16}, {x + 10, 16}, {x, 36}}, 3), outlined(solid(grey), 4));
    return s;
}

// The outline version returns before c is used, so the colour passed for an empty place has no
// effect on the drawing. The body rectangle is the same in both, which lets a can cover its slot
// exactly.
Sprite paintCan(const std::string& name, Colour c, bool outline)
{
    Sprite s(name);
    s.setFrame(Box{-60, -70, 60, 70});
    if (outline) {
        // Only the opacity is lowered here. Unlike faded(), this keeps whatever silhouette setting
        // outlined() gives.
        Style dash = outlined(solid(Colour::hex("#fff1d6")), 5);
        dash.opacity = 0.9;
        s.add(Path::rect(-48, -50, 96, 110, 14), dash);
        return s;
    }
    // Goes in first because its ends at (-36, -52) and (36, -52) lie under the lid ellipse painted
    // later, so the handle seems to come from behind the rim.
    s.add(Path().move(-36, -52).quad(0, -90, 36, -52), stroked(ink, 6)); // handle
    s.add(Path::rect(-48, -50, 96, 110, 14), outlined(shaded(steel)));
    s.add(Path::rect(-48, -20, 96, 50, 0), filled(shaded(c)));
    s.add(Path::ellipse(0, -50, 48, 12), outlined(solid(c.lighter(0.2)), 5));
    // Starts at y 30, the lower edge of the colour band (-20 + 50), and uses the band's colour, so
    // the paint appears to run out of it.
    s.add(Path().move(-20, 30).quad(-24, 52, -14, 62), stroked(c, 10)); // a drip
    return s;
}

// What the can holds, as a picture a child who cannot read yet knows: a fuel pump, a flame, a drop.
enum class CanHolds { Diesel, Petrol, Water };

Sprite fuelCan(const std::string& name, Colour c, CanHolds holds)
{
    Sprite s(name);
    s.setFrame(Box{-70, -90, 70, 90});
    // The corner between (20, -40) and (56, -10) is cut off to make room for the spout, which
    // starts at (30, -30), just inside that slope.
    s.add(Path::roundPoly({{-56, -40}, {20, -40}, {56, -10}, {56, 80}, {-56, 80}}, 16), outlined(shaded(c)));
    s.add(Path::rect(-40, -70, 44, 34, 10), outlined(solid(c.darker(0.2)), 5)); // grip
    tube(s, Path().move(30, -30).line(50, -72), 14, steel);
    // The white disc spans y -2 to 54 around (0, 26). The three marks below stay within y 4 to 48;
    // a new one has to fit the same disc.
    s.add(Path::circle(0, 26, 28), outlined(solid(white), 5));
    const Colour mark = c.darker(0.3);
    // There is no default case, so a new CanHolds value without its own case would give a can with
    // an empty white disc.
    switch (holds) {
    case CanHolds::Diesel: // a pump with its window and its hose hanging at the side
        s.add(Path::rect(-15, 8, 20, 34, 4), filled(solid(mark)));
        s.add(Path::rect(-11, 13, 12, 9, 2), filled(solid(white)));
        // The hose leaves the pump's right side at x 5 (-15 + 20), bends over to x 16 and drops to
        // y 34. The nozzle below it spans 12 to 20, centred on that same x 16.
        s.add(Path().move(5, 16).quad(16, 16, 16, 26).line(16, 34), stroked(mark, 4));
        s.add(Path::rect(12, 32, 8, 8, 2), filled(solid(mark)));
        break;
    case CanHolds::Petrol: // a flame
        // One closed outline from the tip at (0, 6) down the right side to (0, 46) and up the
        // left. The left side breaks inwards from (-7, 16) to (0, 27) before returning to the tip,
        // which gives the flame its second tongue.
        s.add(Path()
                  .move(0, 6)
                  .cubic(10, 16, 16, 24, 15, 32)
                  .cubic(14, 42, 7, 46, 0, 46)
                  .cubic(-7, 46, -14, 42, -15, 32)
                  .cubic(-15, 26, -10, 21, -7, 16)
                  .cubic(-5, 24, -2, 26, 0, 27)
                  .cubic(0, 20, -3, 12, 0, 6)
                  .close(),
              filled(solid(mark)));
        break;
    case CanHolds::Water: // a drop with a shine
        // The left half mirrors the right, with the same control points at negative x. Change both
        // halves together or the drop leans.
        s.add(Path()
                  .move(0, 4)
                  .cubic(8, 16, 16, 24, 16, 33)
                  .cubic(16, 42, 9, 48, 0, 48)
                  .cubic(-9, 48, -16, 42, -16, 33)
                  .cubic(-16, 24, -8, 16, 0, 4)
                  .close(),
              filled(solid(mark)));
        s.add(Path().move(-8, 32).quad(-8, 39, -3, 42), stroked(white, 3));
        break;
    }
    return s;
}

// The hungry tow truck from the front: a cab with headlight eyes and a grille mouth.
Sprite towFace()
{
    Sprite s("ws_tow_face");
    s.setFrame(Box{-200, -200, 200, 200});
    // No mouth is drawn here: towMouth() makes it as separate sprites. The eyes end at y 58 and
    // the bumper starts at 120, which leaves the space between them free for it.
    s.add(Path::rect(-170, -170, 340, 300, 40), outlined(shaded(orange)));
    s.add(Path::rect(-130, -140, 260, 110, 24), outlined(vertical(glass, sky)));
    shine(s, Path().move(-110, -120).line(-50, -120), 10, 0.6);
    // The pupil and its glint are offset the same way for both eyes, not mirrored. For the left
    // eye at -100 they land at -94 and -88, so the two eyes look in one direction.
    for (double x : {-100.0, 100.0}) {
        s.add(Path::circle(x, 20, 38), outlined(solid(white)));
        s.add(Path::circle(x + 6, 26, 17), filled(solid(ink)));
        s.add(Path::circle(x + 12, 18, 6), filled(solid(white)));
    }
    s.add(Path::rect(-180, 120, 360, 44, 18), outlined(shaded(grey)));
    for (double x : {-130.0, 130.0})
        s.add(Path::rect(x - 34, 160, 68, 36, 12), outlined(solid(tyre)));
    return s;
}

// 0 gives a closed smile, 1 a half-open mouth and any other value the widest one. The frame is the
// same for each, so the states can be swapped in place.
Sprite towMouth(int open)
{
    Sprite s("ws_tow_mouth_" + std::to_string(open));
    s.setFrame(Box{-80, -40, 80, 40});
    if (open == 0) {
        // The curve's control point is at y 28, but a quadratic only goes halfway to it: the
        // smile's lowest point is (-4 + 28) / 2 = 12.
        s.add(Path().move(-50, -4).quad(0, 28, 50, -4), stroked(ink, 9));
        return s;
    }
    const double h = open == 1 ? 18 : 32;
    s.add(Path::ellipse(0, 0, 58, h), outlined(solid(Colour::hex("#7a1f3d"))));
    // Both tongue measures follow h, so it stays in the mouth at either size. Its lower edge is at
    // 0.85 h: about 27 of 32 when wide open, about 15 of 18 when half open.
    s.add(Path::ellipse(0, h * 0.45, 30, h * 0.4), filled(solid(pink)));
    return s;
}

// The band has square corners and the body's full width of 76, so it reads as printed round the
// can. The shine comes last because it runs from y -50 to 90, straight across the band.
Sprite sprayCan()
{
    Sprite s("ws_spray_can");
    s.setFrame(Box{-50, -120, 50, 120});
    s.add(Path::rect(-38, -70, 76, 180, 24), outlined(shaded(purple)));
    s.add(Path::rect(-38, -20, 76, 40, 0), filled(solid(yellow)));
    s.add(Path::rect(-20, -100, 40, 32, 8), outlined(shaded(steel)));
    s.add(Path::rect(-6, -112, 22, 14, 4), outlined(solid(red), 4));
    shine(s, Path().move(-22, -50).line(-22, 90), 8, 0.5);
    return s;
}

Sprite spraySpray()
{
    Sprite s("ws_spray_mist");
    s.setFrame(Box{-90, -60, 90, 60});
    // Only the cloud is see-through. The droplets are plain fills on top of it, at x -60 to 60 in
    // steps of 20, switching between y 16 and y -20.
    s.add(Path::ellipse(0, 0, 80, 50), faded(radial(pink.lighter(0.3), pink), 0.6));
    for (int i = 0; i < 7; ++i)
        s.add(Path::circle(-60 + i * 20, (i % 2 ? -20 : 16), 7), filled(solid(white)));
    return s;
}

// The decal the spray reveals: a star with a flash.
Sprite decal(const std::string& name, Colour c)
{
    Sprite s(name);
    s.setFrame(Box{-110, -110, 110, 110});
    // Both stars share a centre and a first angle of -90, which points a tip upwards, and nearly
    // the same ratio of inner to outer radius (0.46), so the white star leaves an even coloured
    // border.
    s.add(Path::star(0, 0, 5, 100, 46, -90, 10), outlined(vertical(c.lighter(0.3), c)));
    s.add(Path::star(0, 0, 5, 56, 26, -90, 6), filled(solid(white)));
    return s;
}

// Kind 0 is a star, 1 a heart and anything else a lightning bolt. The names array in
// addWorkshopAssembly() has to keep that order, or a picture is stored under another one's name.
Sprite sticker(const std::string& name, int kind, bool outline)
{
    Sprite s(name);
    s.setFrame(Box{-70, -70, 70, 70});
    // Chosen once and used by both branches below, so each sticker and its outline have exactly
    // the same edge.
    Path shape;
    if (kind == 0)
        shape = Path::star(0, 0, 5, 60, 28, -90, 8);
    else if (kind == 1)
        shape = Path().move(0, 54).cubic(-80, 0, -50, -70, 0, -30).cubic(50, -70, 80, 0, 0, 54).close();
    else
        shape = Path::roundPoly({{10, -60}, {-40, 8}, {-4, 8}, {-14, 60}, {40, -12}, {4, -12}}, 6);
    if (outline) {
        Style dash = outlined(solid(Colour::hex("#ffffff")), 5);
        dash.opacity = 0.55;
        s.add(shape, dash);
        return s;
    }
    const Colour c = kind == 0 ? yellow : (kind == 1 ? pink : sky);
    s.add(shape, outlined(vertical(c.lighter(0.3), c)));
    shine(s, Path().move(-14, -20).line(4, -28), 6, 0.7);
    return s;
}

// The barrel starts at x 20, where the body ends (-130 + 150), and the red nozzle from 120 to 144
// is painted over its far end at 130.
Sprite washer()
{
    Sprite s("ws_washer");
    s.setFrame(Box{-150, -60, 150, 60});
    s.add(Path::rect(-130, -24, 150, 48, 18), outlined(shaded(yellow)));
    s.add(Path::rect(-100, 20, 36, 36, 8), outlined(solid(ink.lighter(0.3)), 5)); // trigger
    tube(s, Path().move(20, 0).line(130, 0), 16, steel);
    s.add(Path::rect(120, -12, 24, 24, 6), outlined(solid(red), 4));
    return s;
}

// The jet grows to the right from the origin, not around it: about 16 units high at x 0 and 112 at
// its far end. The frame is therefore lopsided, -20 to 260, and its middle is not the point where
// the water leaves.
Sprite washerJet()
{
    Sprite s("ws_washer_jet");
    s.setFrame(Box{-20, -70, 260, 70});
    s.add(Path::roundPoly({{0, -8}, {240, -56}, {250, 56}, {0, 8}}, 10), faded(horizontal(white, glass), 0.75));
    for (int i = 0; i < 6; ++i)
        s.add(Path::circle(60 + i * 34, (i % 2 ? -26 : 24), 8), filled(solid(white)));
    return s;
}

Sprite bucket()
{
    Sprite s("ws_bucket");
    s.setFrame(Box{-120, -110, 120, 110});
    // The arm stops at (-20, -30), inside the bucket's body, which is painted over it. The bolt
    // added last sits on that same point and marks the joint, so the two must move together.
    tube(s, Path().move(-90, -100).line(-20, -30), 26, yellow.darker(0.15)); // the arm's end
    s.add(Path::roundPoly({{-70, -40}, {80, -40}, {100, 40}, {40, 90}, {-60, 70}}, 16), outlined(shaded(yellow)));
    // Four teeth 30 units apart; the last one's tip is at (50, 100). The factor is written 30.0
    // because a brace list doesn't accept a computed int where a double is wanted.
    for (int i = 0; i < 4; ++i)
        s.add(Path::roundPoly({{-50 + i * 30.0, 74}, {-30 + i * 30.0, 78}, {-40 + i * 30.0, 100}}, 3),
              outlined(solid(steel), 4));
    bolt(s, {-20, -30}, 10, steel);
    return s;
}

// Three overlapping circles, given as x, y and radius, form the lump. The colour is the one
// difference between the two rocks, and the light spot is derived from it, so a new colour needs
// no other change.
Sprite rock(const std::string& name, Colour c)
{
    Sprite s(name);
    s.setFrame(Box{-60, -50, 60, 50});
    blob(s, {{-20, 6, 30}, {12, -4, 34}, {30, 14, 22}}, shaded(c));
    s.add(Path::circle(-6, -10, 6), filled(solid(c.lighter(0.35))));
    return s;
}

Sprite dumpTruck()
{
    Sprite s("ws_dump_truck");
    s.setFrame(Box{-280, -160, 280, 150});
    s.add(Path::roundPoly({{-260, -120}, {90, -120}, {110, 40}, {-240, 40}}, 18), outlined(shaded(green)));
    s.add(Path::rect(-240, -100, 320, 18, 8), filled(solid(green.lighter(0.3))));
    s.add(Path::roundPoly({{120, 40}, {120, -90}, {210, -90}, {260, -20}, {260, 40}}, 18), outlined(shaded(green)));
    s.add(Path::roundPoly({{140, -70}, {200, -70}, {238, -24}, {140, -24}}, 10), outlined(vertical(glass, sky)));
    // Spans x -270 to 270 and joins the tub to the cab, covering the lower edges of both at y 40.
    // The wheels follow so that they stand in front of it.
    s.add(Path::rect(-270, 30, 540, 40, 14), outlined(shaded(grey)));
    for (double x : {-180.0, -60.0, 190.0}) {
        s.add(Path::circle(x, 90, 52), outlined(solid(tyre)));
        s.add(Path::circle(x, 90, 22), outlined(shaded(steel), 5));
    }
    return s;
}

// The label is exactly as wide as the carton, -46 to 46, with square corners. Widening the carton
// means widening the label as well.
Sprite milk()
{
    Sprite s("ws_milk");
    s.setFrame(Box{-60, -110, 60, 110});
    s.add(Path::roundPoly({{-46, -40}, {0, -96}, {46, -40}, {46, 100}, {-46, 100}}, 12), outlined(shaded(white)));
    s.add(Path::rect(-46, 0, 92, 60, 0), filled(solid(sky)));
    s.add(Path::circle(0, 30, 16), filled(solid(white)));
    return s;
}

Sprite flour()
{
    Sprite s("ws_flour");
    s.setFrame(Box{-70, -100, 70, 100});
    s.add(Path::roundPoly({{-56, -70}, {56, -70}, {64, 90}, {-64, 90}}, 18), outlined(shaded(cream)));
    // An open zigzag that starts and ends on the sack's top edge at y -70, with peaks at -90. It
    // is only stroked, so nothing fills the teeth.
    s.add(Path().move(-40, -70).line(-20, -90).line(0, -70).line(20, -90).line(40, -70), stroked(ink, 5));
    s.add(Path::circle(0, 20, 26), outlined(solid(yellow), 5));
    return s;
}

// With batter set, only the batter's surface is drawn, without a bowl. It keeps the bowl's frame
// and its top edge (-10 - 26 and -14 - 22 are both -36), so it lines up when laid over the bowl at
// the same position.
Sprite bowl(const std::string& name, bool batter)
{
    Sprite s(name);
    s.setFrame(Box{-130, -60, 130, 80});
    if (batter) {
        s.add(Path::ellipse(0, -10, 110, 26), outlined(vertical(Colour::hex("#fff0b3"), Colour::hex("#f5cf6b")), 5));
        return s;
    }
    s.add(Path().move(-120, -14).quad(-110, 80, 0, 76).quad(110, 80, 120, -14).close(), outlined(shaded(sky)));
    s.add(Path::ellipse(0, -14, 120, 22), outlined(solid(sky.darker(0.2)), 5));
    return s;
}

// Unlike bowl(), the cooking version holds the whole pan with the food in it, so it replaces the
// empty pan instead of lying over it. The origin is the middle of the dish; the handle makes the
// frame longer on the left.
Sprite pan(const std::string& name, bool cooking)
{
    Sprite s(name);
    s.setFrame(Box{-210, -60, 130, 60});
    tube(s, Path().move(-200, 0).line(-110, 0), 24, ink.lighter(0.2));
    s.add(Path::ellipse(0, 0, 120, 44), outlined(vertical(ink.lighter(0.35), ink.lighter(0.1))));
    if (cooking) {
        s.add(Path::ellipse(0, -4, 80, 24), outlined(vertical(Colour::hex("#ffd36e"), orange), 5));
        s.add(Path::ellipse(-20, -10, 24, 8), filled(solid(Colour::hex("#fff3c4"))));
    }
    return s;
}

Sprite stove()
{
    Sprite s("ws_stove");
    s.setFrame(Box{-220, -60, 220, 180});
    s.add(Path::rect(-210, -40, 420, 210, 24), outlined(shaded(white)));
    s.add(Path::rect(-210, -50, 420, 30, 12), outlined(shaded(grey)));
    s.add(Path::ellipse(-40, -38, 110, 14), outlined(solid(ink.lighter(0.2)), 5));
    // The door ends at x -180 + 240 = 60 and the stove at 210, which leaves a plain strip 150 wide
    // on the right. The control knob is a sprite of its own, from knob().
    s.add(Path::rect(-180, 20, 240, 130, 18), outlined(vertical(ink.lighter(0.4), ink.lighter(0.2)), 5)); // oven door
    s.add(Path::rect(-150, 36, 180, 14, 7), filled(solid(steel)));
    return s;
}

Sprite knob(bool on)
{
    Sprite s(on ? "ws_knob_on" : "ws_knob_off");
    s.setFrame(Box{-70, -70, 70, 70});
    s.add(Path::circle(0, 0, 56), outlined(shaded(on ? red : grey)));
    // Off points straight up, since -90 degrees gives (0, -44) with y downwards; on points right,
    // to (44, 0).
    const double a = on ? 0.0 : -kPi / 2;
    s.add(Path().move(0, 0).line(44 * std::cos(a), 44 * std::sin(a)), stroked(white, 14));
    // The glow's radius of 62 goes 6 units past the dial, and being painted last it also tints the
    // dial and the pointer.
    if (on)
        s.add(Path::circle(0, 0, 62), faded(radial(yellow, orange), 0.35));
    return s;
}

Sprite blender(bool full)
{
    Sprite s(full ? "ws_blender_full" : "ws_blender");
    s.setFrame(Box{-90, -160, 90, 160});
    s.add(Path::roundPoly({{-64, -130}, {64, -130}, {50, 60}, {-50, 60}}, 14), outlined(solid(glass.lighter(0.4))));
    // The filling goes in after the jar but before lid and base. It follows the jar's slant just
    // inside the glass: at y -40 it is 56 wide to each side where the jar is about 57.
    if (full)
        s.add(Path::roundPoly({{-56, -40}, {56, -40}, {48, 52}, {-48, 52}}, 10),
              filled(vertical(Colour::hex("#ffe9a8"), Colour::hex("#f5cf6b"))));
    s.add(Path::rect(-72, -150, 144, 26, 12), outlined(shaded(red)));
    s.add(Path::rect(-70, 60, 140, 90, 20), outlined(shaded(red)));
    s.add(Path::circle(0, 104, 18), outlined(solid(white), 5));
    return s;
}

// Empty and served plates share a frame tall enough for the stack, so serving doesn't move the
// plate.
Sprite plate(bool served)
{
    Sprite s(served ? "ws_plate_served" : "ws_plate");
    s.setFrame(Box{-140, -90, 140, 60});
    s.add(Path::ellipse(0, 20, 130, 36), outlined(shaded(white)));
    s.add(Path::ellipse(0, 18, 90, 20), outlined(solid(steel.lighter(0.3)), 4));
    if (served) {
        // Stacked from the bottom up, at y 4, -18 and -40. Each is 22 high to either side of its
        // centre, so the next one covers its upper half; counting the other way would reverse the
        // overlap.
        for (int i = 0; i < 3; ++i)
            s.add(Path::ellipse(0, 4 - i * 22, 84, 22), outlined(vertical(Colour::hex("#ffd36e"), orange), 5));
        s.add(Path().move(-20, -60).quad(0, -40, 30, -58).quad(10, -30, -20, -60),
              outlined(solid(yellow), 4)); // butter
    }
    return s;
}

// The truck to polish, from the front: its headlights are its eyes (ws_truck_eyes_0..2 on top).
Sprite truckFront()
{
    Sprite s("ws_truck_front");
    s.setFrame(Box{-260, -250, 260, 250});
    s.add(Path::rect(-230, -220, 460, 380, 50), outlined(shaded(blue)));
    // A dark rectangle 10 units larger than the pane on each side serves as the frame, so the pane
    // above it needs only a fill.
    s.add(Path::rect(-190, -190, 380, 150, 30), outlined(solid(ink.lighter(0.2)), 6)); // the windscreen frame
    s.add(Path::rect(-180, -180, 360, 130, 24), filled(vertical(glass, sky)));
    // Its headlights are its open eyes (the blinking overlay draws over them).
    for (double x : {-150.0, 150.0}) {
        // These three circles match frame 0 of truckEyes() except that they lie 10 units lower
        // (10, 14 and 6 against 0, 4 and -4). The overlay lines up when it is placed 10 units
        // below this sprite's centre.
        s.add(Path::circle(x, 10, 44), outlined(radial(Colour::hex("#fffbd1"), yellow)));
        s.add(Path::circle(x, 14, 20), filled(solid(ink)));
        s.add(Path::circle(x + 8, 6, 7), filled(solid(white)));
    }
    s.add(Path::rect(-110, 60, 220, 70, 20), outlined(solid(steel), 6)); // grille
    Path bars;
    for (double x = -80; x <= 80; x += 32)
        bars.move(x, 68).line(x, 122);
    s.add(bars, stroked(grey, 6));
    s.add(Path::rect(-250, 150, 500, 50, 20), outlined(shaded(grey)));
    for (double x : {-170.0, 170.0})
        s.add(Path::rect(x - 44, 196, 88, 50, 16), outlined(solid(tyre)));
    return s;
}

// Headlight eyes: open, half shut, squeezed shut.
Sprite truckEyes(int frame)
{
    Sprite s("ws_truck_eyes_" + std::to_string(frame));
    s.setFrame(Box{-230, -50, 230, 50});
    for (double x : {-150.0, 150.0}) {
        // The squeezed frame is just one bent stroke per eye, from x - 40 out to x + 40 and back;
        // skipping the rest leaves out the lamp and the pupil.
        if (frame == 2) {
            s.add(Path().move(x - 40, -10).line(x + 40, 0).line(x - 40, 14), stroked(ink, 10));
            continue;
        }
        s.add(Path::circle(x, 0, 44), outlined(radial(Colour::hex("#fffbd1"), yellow)));
        if (frame == 0) {
            s.add(Path::circle(x, 4, 20), filled(solid(ink)));
            s.add(Path::circle(x + 8, -4, 7), filled(solid(white)));
        } else {
            // The lid covers the lamp from y -46 down to its middle at 0, in the truck's own blue
            // so that it looks like bodywork. The pupil after it is lower and smaller than in the
            // open eye.
            s.add(Path::rect(x - 46, -46, 92, 46, 20), outlined(shaded(blue), 5));
            s.add(Path::circle(x, 10, 16), filled(solid(ink)));
        }
    }
    return s;
}

Sprite mud(int n)
{
    Sprite s("ws_mud_" + std::to_string(n));
    s.setFrame(Box{-70, -60, 70, 60});
    // Higher numbers are darker: 0.1, 0.15 and 0.2 for the three splats.
    const Colour c = brown.darker(0.1 + 0.05 * n);
    // The splats differ by shifting weight to the left: for n = 2 the left circle grows from 34 to
    // 42 while the last shrinks from 22 to 18. Writing 4.0 and 2.0 keeps the values double, which
    // the braces require.
    blob(s, {{-24, 0, 34 + 4.0 * n}, {20, -10, 30}, {26, 18, 22 - 2.0 * n}}, solid(c), 0);
    s.add(Path::circle(-30, -24, 8), filled(solid(c.lighter(0.25))));
    return s;
}

// Four long, thin points (54 against 12) make the twinkle. The halo is added after the star, so it
// softens the middle and leaves the points sharp.
Sprite shineSpot()
{
    Sprite s("ws_shine");
    s.setFrame(Box{-60, -60, 60, 60});
    s.add(Path::star(0, 0, 4, 54, 12, 0, 4), filled(solid(white)));
    s.add(Path::circle(0, 0, 18), faded(radial(white, glass), 0.7));
    return s;
}

Sprite cloth()
{
    Sprite s("ws_cloth");
    s.setFrame(Box{-80, -60, 80, 60});
    s.add(Path::roundPoly({{-70, -40}, {60, -50}, {70, 40}, {-60, 50}}, 22), outlined(shaded(pink)));
    // Two separate creases in one path: the second move() starts a new line without joining it to
    // the first.
    Path folds;
    folds.move(-40, -30).quad(-20, 0, -40, 34).move(10, -36).quad(30, 0, 12, 38);
    s.add(folds, stroked(pink.darker(0.2), 5));
    return s;
}

} // namespace

// Registers the sprites under the group "workshop", which addCleaning() uses too. The prefixes ws_
// and cl_ keep apart things both sets contain, such as shelf, mud and cloth. Builders with a flag
// or number are called once for each variant.
void addWorkshopAssembly(ArtKit& kit)
{
    const std::string g = "workshop";
    kit.add(chassis(), g);
    kit.add(hub(), g);
    kit.add(nut(false), g);
    kit.add(nut(true), g);
    kit.add(lamp("ws_lamp", false), g);
    kit.add(lamp("ws_lamp_slot", true), g);
    kit.add(wrench("ws_wrench", false), g);
    kit.add(wrench("ws_wrench_outline", true), g);
    kit.add(hammer("ws_hammer", false), g);
    kit.add(hammer("ws_hammer_outline", true), g);
    kit.add(screwdriver("ws_screwdriver", false), g);
    kit.add(screwdriver("ws_screwdriver_outline", true), g);
    kit.add(pegboard(), g);
    kit.add(shelf(), g);
    kit.add(paintCan("ws_paint_red", red, false), g);
    kit.add(paintCan("ws_paint_blue", blue, false), g);
    kit.add(paintCan("ws_paint_slot", grey, true), g);
    kit.add(fuelCan("ws_fuel_green", green, CanHolds::Diesel), g);
    kit.add(fuelCan("ws_fuel_red", red, CanHolds::Petrol), g);
    kit.add(fuelCan("ws_fuel_blue", blue, CanHolds::Water), g);
    kit.add(towFace(), g);
    for (int i = 0; i < 3; ++i)
        kit.add(towMouth(i), g);
    kit.add(sprayCan(), g);
    kit.add(spraySpray(), g);
    kit.add(decal("ws_decal", red), g);
    // k is both the kind given to sticker() and the index of its name. The std::string around the
    // prefix is needed because two plain character pointers can't be added.
    for (int k = 0; k < 3; ++k) {
        const char* names[] = {"star", "heart", "bolt"};
        kit.add(sticker(std::string("ws_sticker_") + names[k], k, false), g);
        kit.add(sticker(std::string("ws_sticker_") + names[k] + "_outline", k, true), g);
    }
    kit.add(washer(), g);
    kit.add(washerJet(), g);
    kit.add(bucket(), g);
    kit.add(rock("ws_rock", grey), g);
    kit.add(rock("ws_rock_brown", brown.lighter(0.2)), g);
    kit.add(dumpTruck(), g);
    kit.add(milk(), g);
    kit.add(flour(), g);
    kit.add(bowl("ws_bowl", false), g);
    kit.add(bowl("ws_batter", true), g);
    kit.add(pan("ws_pan", false), g);
    kit.add(pan("ws_pan_cooking", true), g);
    kit.add(stove(), g);
    kit.add(knob(false), g);
    kit.add(knob(true), g);
    kit.add(blender(false), g);
    kit.add(blender(true), g);
    kit.add(plate(false), g);
    kit.add(plate(true), g);
    kit.add(truckFront(), g);
    for (int f = 0; f < 3; ++f)
        kit.add(truckEyes(f), g);
    for (int n = 0; n < 3; ++n)
        kit.add(mud(n), g);
    kit.add(shineSpot(), g);
    kit.add(cloth(), g);
}

} // namespace artgen
