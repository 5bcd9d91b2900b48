// The Workshop's cleaning and sorting props (stems start "cl_"): the garage's toolbox, shelf, spanners
// and balls; duster, spray, mop, dust, drops, mud and puddles; the magnifier and its bugs, the shampoo
// bottle and its paste, dried mud chunks; the dustbin and its lid, litter, tongs, leaves and the sack; the
// diner's fridge and fruit; the wash bay's brush, cloth, foam, hose and dryer.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"

namespace artgen {

using namespace palette;

namespace {

// Draws the cleaning and sorting props and registers them with an ArtKit. The builders start from
// sprite(), which gives them a named Sprite with its frame set, then add shapes from back to
// front, so the order of the calls decides what hides what. addCleaning() is the only function
// visible outside and puts the results in the group "workshop". Several builders share a name with
// one in the assembly set (shelf, mud, cloth); the unnamed namespace keeps them from clashing when
// the program is linked.
Sprite sprite(const std::string& name, Box frame)
{
    Sprite s(name);
    s.setFrame(frame);
    return s;
}

Sprite toolbox()
{
    Sprite s = sprite("cl_toolbox", {-170, -130, 170, 110});
    // The handle's feet end at y -70, the top edge of the box, and the box painted next covers the
    // part of the tube that reaches below it.
    tube(s, Path().move(-60, -70).line(-60, -110).line(60, -110).line(60, -70), 18, steel.darker(0.2));
    s.add(Path::rect(-160, -70, 320, 170, 22), outlined(shaded(red)));
    s.add(Path::rect(-160, -70, 320, 50, 22), outlined(shaded(red.lighter(0.15))));
    // The clasp spans y -34 to -8, across the lid's lower edge at -20 (-70 + 50), so it seems to
    // hold lid and box together.
    s.add(Path::rect(-30, -34, 60, 26, 8), outlined(solid(yellow)));
    shine(s, Path().move(-130, -55).line(-40, -55), 8, 0.5);
    return s;
}

Sprite shelf()
{
    Sprite s = sprite("cl_shelf", {-230, -40, 230, 90});
    for (double x : {-150.0, 150.0})
        s.add(Path::roundPoly({{x - 14, 0}, {x + 14, 0}, {x + 14, 70}, {x - 40, 0}}, 6), outlined(solid(steel)));
    // Added after the brackets because it reaches down to y 10 while they start at 0, so their
    // upper edges disappear behind the board.
    s.add(Path::rect(-220, -30, 440, 40, 12), outlined(vertical(brown.lighter(0.3), brown)));
    return s;
}

Sprite spanner(const std::string& name, Colour c)
{
    Sprite s = sprite(name, {-150, -50, 150, 50});
    s.add(Path::rect(-100, -18, 200, 36, 18), outlined(shaded(c)));
    for (double x : {-110.0, 110.0}) {
        s.add(Path::circle(x, 0, 42), outlined(shaded(c)));
        // A rectangle is placed by its left edge, so the two ends need different offsets to mirror
        // each other: -160 to -120 on the left, 120 to 160 on the right. The gap is a cream patch
        // over the head, not a real hole.
        s.add(Path::rect(x + (x < 0 ? -50 : 10), -16, 40, 32, 6), filled(solid(cream)));
    }
    shine(s, Path().move(-80, -8).line(60, -8), 6, 0.5);
    return s;
}

Sprite ball(const std::string& name, Colour a, Colour b)
{
    Sprite s = sprite(name, {-80, -80, 80, 80});
    s.add(Path::circle(0, 0, 72), outlined(solid(white)));
    // Each coloured stripe runs from the top of the ball to the bottom and back along a wider
    // curve. A quadratic reaches half its control point, so the edges pass x -30 and -45 and the
    // stripe is 15 wide at the middle.
    s.add(Path().move(0, -72).quad(-60, 0, 0, 72).quad(-90, 0, 0, -72).close(), filled(solid(a)));
    s.add(Path().move(0, -72).quad(60, 0, 0, 72).quad(90, 0, 0, -72).close(), filled(solid(b)));
    // Draws the rim a second time, because the stripes meet it at top and bottom and have painted
    // over the first line there.
    s.add(Path::circle(0, 0, 72), stroked(ink, kLine));
    shine(s, Path().move(-40, -40).quad(-30, -56, -10, -60), 10, 0.6);
    return s;
}

Sprite duster()
{
    Sprite s = sprite("cl_duster", {-80, -150, 80, 150});
    tube(s, Path().move(0, 10).line(0, 140), 22, brown);
    // The feathers are six overlapping circles: two on the centre line and two pairs mirrored at x
    // 40 and x 30. Shift both of a pair together to keep the head even.
    blob(s, {{0, -60, 60}, {-40, -20, 44}, {40, -20, 44}, {0, -110, 40}, {-30, -90, 36}, {30, -90, 36}},
         radial(pink.lighter(0.4), pink));
    return s;
}

Sprite sprayBottle()
{
    Sprite s = sprite("cl_spray", {-90, -150, 90, 150});
    s.add(Path::roundPoly({{-60, -40}, {60, -40}, {70, 140}, {-70, 140}}, 24),
          outlined(vertical(sky.lighter(0.3), blue)));
    // The neck reaches from y -90 to -38 and so overlaps the bottle's top edge at -40 by two
    // units, leaving no gap between them.
    s.add(Path::rect(-30, -90, 60, 52, 10), outlined(solid(yellow)));
    s.add(Path::roundPoly({{-30, -120}, {60, -120}, {80, -100}, {30, -90}, {-30, -90}}, 8), outlined(solid(orange)));
    s.add(Path::rect(-40, 20, 80, 70, 14), filled(solid(white)));
    shine(s, Path().move(-44, -20).line(-50, 110), 10, 0.5);
    return s;
}

Sprite mop()
{
    Sprite s = sprite("cl_mop", {-100, -170, 100, 170});
    tube(s, Path().move(0, -160).line(0, 80), 18, teal);
    s.add(Path::rect(-60, 70, 120, 30, 10), outlined(solid(steel)));
    // Nine strands fan out: they start 13 apart under the clamp and end 20 apart, so the outermost
    // go from x 52 to x 80. They begin at y 96, inside the clamp, which ends at 100.
    for (int i = -4; i <= 4; ++i)
        tube(s, Path().move(i * 13, 96).quad(i * 18, 130, i * 20, 160), 14, cream);
    return s;
}

Sprite dust()
{
    Sprite s = sprite("cl_dust", {-110, -70, 110, 70});
    blob(s, {{-50, 10, 50}, {10, -10, 56}, {60, 14, 44}, {0, 30, 46}},
         radial(Colour::hex("#c8bfa8"), Colour::hex("#9c917a")), 0);
    // Pt is spelled out for each element because a range-for can't work out the type of bare
    // nested braces. The specks take the cloud's outer colour, so they look like bits of it.
    for (Pt p : {Pt{-60, -30}, Pt{70, -30}, Pt{-20, 50}})
        s.add(Path::circle(p.x, p.y, 8), filled(solid(Colour::hex("#9c917a"))));
    return s;
}

// The right half is drawn down to (0, 56) and the left half mirrors it back to the tip at (0,
// -64). The frame reaches further up than down to fit that tip.
Sprite drop()
{
    Sprite s = sprite("cl_drop", {-50, -70, 50, 60});
    s.add(Path()
              .move(0, -64)
              .cubic(30, -20, 44, 0, 44, 16)
              .cubic(44, 42, 24, 56, 0, 56)
              .cubic(-24, 56, -44, 42, -44, 16)
              .cubic(-44, 0, -30, -20, 0, -64)
              .close(),
          outlined(radial(glass.lighter(0.4), sky)));
    shine(s, Path().move(-20, 10).quad(-22, 30, -8, 40), 8, 0.7);
    return s;
}

// Only the splat is scaled; the frame stays 240 by 180, so the small one is smaller within the
// same area. At scale 1 the circles reach x 112 and y 84, so anything above about 1.07 would leave
// the frame.
Sprite mud(const std::string& name, double scale)
{
    Sprite s = sprite(name, {-120, -90, 120, 90});
    std::vector<Circle> c = {{0, 0, 70},    {-60, -20, 36}, {64, 10, 40}, {-20, 50, 34},
                             {30, -52, 30}, {-84, 36, 18},  {96, -40, 16}};
    // Position and radius shrink together, which keeps the outline's shape: at 0.6 the circle
    // (-84, 36, 18) becomes (-50.4, 21.6, 10.8). The loop needs the reference, or it would change
    // copies.
    for (auto& k : c)
        k = {k.x * scale, k.y * scale, k.r * scale};
    blob(s, c, radial(brown.lighter(0.1), brown.darker(0.25)), 0);
    return s;
}

Sprite chunk(int i)
{
    Sprite s = sprite("cl_mud_chunk_" + std::to_string(i), {-60, -50, 60, 50});
    // Varies the chunks by moving two of the six corners. For i = 1, k is 1.12: the left corner
    // goes from x -50 to -56 and the upper right one from y -30 to -33.6.
    const double k = 1 + 0.12 * i;
    s.add(Path::roundPoly({{-50 * k, -10}, {-10, -42}, {44, -30 * k}, {50, 20}, {0, 44}, {-40, 30}}, 12),
          outlined(vertical(brown.lighter(0.25), brown.darker(0.2))));
    for (Pt p : {Pt{-16, -6}, Pt{18, 8}})
        s.add(Path::circle(p.x, p.y, 6), filled(solid(brown.darker(0.4))));
    return s;
}

Sprite puddle()
{
    Sprite s = sprite("cl_puddle", {-170, -50, 170, 50});
    // The last argument closes the curve into a loop; sack() passes false where it wants an open
    // line.
    s.add(Path::smooth({{-160, 0}, {-100, -36}, {0, -30}, {90, -40}, {160, -4}, {110, 34}, {0, 40}, {-110, 32}}, true),
          outlined(vertical(glass, sky), kThin));
    shine(s, Path().move(-80, -10).line(-20, -14), 8, 0.6);
    return s;
}

Sprite bug()
{
    Sprite s = sprite("cl_bug", {-60, -60, 60, 60});
    // Three legs a side, mirrored by the sign. For the right side they run from (20, -16), (20, 0)
    // and (20, 16) to (50, -18), (50, 6) and (50, 30). They come first so that the body, 40 wide
    // to each side, hides their inner ends.
    for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k)
            s.add(Path().move(side * 20, k * 16).line(side * 50, k * 24 + 6), stroked(ink, 6));
    s.add(Path::ellipse(0, 6, 40, 46), outlined(solid(red)));
    s.add(Path().move(0, -40).line(0, 52), stroked(ink, 5));
    for (Pt p : {Pt{-20, 0}, Pt{20, 0}, Pt{-16, 28}, Pt{16, 28}})
        s.add(Path::circle(p.x, p.y, 8), filled(solid(ink)));
    // Placed after the line down the back, which starts at the head's centre, so the line seems to
    // begin at the neck.
    s.add(Path::circle(0, -40, 22), outlined(solid(ink.lighter(0.2))));
    for (int side : {-1, 1})
        s.add(Path::circle(side * 9, -44, 6), filled(solid(white)));
    return s;
}

Sprite magnifier()
{
    Sprite s = sprite("cl_magnifier", {-110, -110, 130, 150});
    // Starts at (50, 50), about 71 from the centre and thus under the rim of radius 90 painted
    // next. The origin is the middle of the lens; the handle makes the frame larger to the right
    // and below, so the frame's middle is (10, 20) instead.
    tube(s, Path().move(50, 50).line(115, 135), 28, brown);
    s.add(Path::circle(0, 0, 90), outlined(solid(steel)));
    s.add(Path::circle(0, 0, 70), outlined(radial(glass.lighter(0.5), glass), kThin));
    shine(s, Path().move(-40, -30).quad(-30, -50, -6, -54), 10, 0.8);
    return s;
}

Sprite shampoo()
{
    Sprite s = sprite("cl_shampoo", {-80, -150, 80, 150});
    s.add(Path::roundPoly({{-64, -60}, {64, -60}, {70, 140}, {-70, 140}}, 30),
          outlined(vertical(pink.lighter(0.3), purple)));
    // Neck and cap each overlap the part below by a few units: the neck ends at y -58 past the
    // bottle's top at -60, and the cap at -106 past the neck's top at -110.
    s.add(Path::rect(-26, -110, 52, 52, 10), outlined(solid(yellow)));
    s.add(Path::rect(-10, -140, 20, 34, 6), outlined(solid(orange)));
    s.add(Path::circle(0, 40, 34), filled(solid(white)));
    s.add(Path::star(0, 40, 5, 24, 11, -90, 3), filled(solid(pink)));
    shine(s, Path().move(-46, -30).line(-50, 110), 10, 0.5);
    return s;
}

Sprite paste()
{
    Sprite s = sprite("cl_paste", {-80, -60, 80, 60});
    // The circles at x -40 and 40 are a mirrored pair. The thin line replaces the usual one so
    // that the pale paste keeps a soft edge.
    blob(s, {{0, 0, 46}, {-40, 10, 30}, {40, 10, 30}, {0, -34, 26}}, radial(white, Colour::hex("#e6e9ff")), kThin);
    for (Pt p : {Pt{-20, -10}, Pt{24, 4}})
        s.add(Path::circle(p.x, p.y, 10), outlined(solid(Colour::hex("#d9f4ff")), 3));
    return s;
}

Sprite dustbin()
{
    Sprite s = sprite("cl_dustbin", {-120, -110, 120, 150});
    s.add(Path::roundPoly({{-100, -90}, {100, -90}, {80, 140}, {-80, 140}}, 16), outlined(vertical(lime, green)));
    // The ribs lean inwards with the sides: 0.85 is close to how much the bin narrows between y
    // -60 and 110, so 44 becomes 37.4 while the middle rib stays upright. A different taper needs
    // a different factor.
    for (double x : {-44.0, 0.0, 44.0})
        s.add(Path().move(x, -60).line(x * 0.85, 110), stroked(green.darker(0.3), 10));
    s.add(Path::rect(-112, -104, 224, 22, 10), outlined(solid(green.darker(0.15))));
    return s;
}

Sprite lid()
{
    // Drawn with its hinge at the frame's left edge middle, so a turn about the pivot opens it.
    Sprite s = sprite("cl_lid", {-120, -60, 120, 30});
    // Reaches 118 to each side where the bin's rim reaches 112, so at the same scale the lid hangs
    // over by 6 units.
    s.add(Path::roundPoly({{-118, 20}, {-100, -24}, {100, -24}, {118, 20}}, 14),
          outlined(vertical(lime.lighter(0.2), green)));
    tube(s, Path().move(-30, -26).line(-30, -48).line(30, -48).line(30, -26), 14, steel.darker(0.2));
    return s;
}

Sprite can()
{
    Sprite s = sprite("cl_can", {-50, -80, 50, 80});
    // The shading goes from light on the left to dark on the right, which makes the flat rectangle
    // look round. The steel strip after it covers the top 18 units.
    s.add(Path::rect(-40, -70, 80, 140, 18), outlined(horizontal(red.lighter(0.2), red.darker(0.2))));
    s.add(Path::rect(-40, -70, 80, 18, 8), outlined(solid(steel)));
    s.add(Path::star(0, 0, 5, 26, 12, -90, 3), filled(solid(white)));
    return s;
}

Sprite paper()
{
    Sprite s = sprite("cl_paper", {-70, -70, 70, 70});
    // Uneven corners make the crumpled ball; the creases that follow are open strokes and don't
    // change its outline.
    s.add(Path::roundPoly({{-56, -20}, {-30, -58}, {20, -50}, {58, -16}, {50, 34}, {10, 58}, {-40, 46}}, 14),
          outlined(solid(cream)));
    s.add(Path().move(-30, -20).line(10, 0).line(-10, 30), stroked(grey, 4));
    s.add(Path().move(20, -30).line(30, 10), stroked(grey, 4));
    return s;
}

Sprite plasticBottle()
{
    Sprite s = sprite("cl_bottle", {-50, -110, 50, 110});
    s.add(Path::roundPoly({{-20, -80}, {20, -80}, {40, -40}, {40, 100}, {-40, 100}, {-40, -40}}, 14),
          outlined(vertical(glass.lighter(0.3), sky)));
    s.add(Path::rect(-18, -104, 36, 26, 6), outlined(solid(blue)));
    // The label has the bottle's full width, -40 to 40, and square corners, so it has to change
    // along with the bottle.
    s.add(Path::rect(-40, 0, 80, 40, 0), filled(solid(yellow)));
    return s;
}

// Both arms leave the same point at (0, -150), bow outwards to about x 30 halfway down and close
// in to 22 at the tips. The orange disc goes on last to cover the place where they cross.
Sprite tongs()
{
    Sprite s = sprite("cl_tongs", {-60, -170, 60, 170});
    for (int side : {-1, 1})
        tube(s, Path().move(0, -150).quad(side * 50, -20, side * 22, 150), 18, steel.darker(0.05));
    s.add(Path::circle(0, -150, 20), outlined(solid(orange)));
    return s;
}

Sprite leaf(const std::string& name, Colour c)
{
    Sprite s = sprite(name, {-70, -50, 70, 50});
    // The control points at y -60 and 60 give a leaf 30 high to each side of the vein, since the
    // curve only goes halfway to them. The vein, from x -60 to 50, stops short of both tips.
    s.add(Path().move(-64, 0).quad(-10, -60, 60, 0).quad(-10, 60, -64, 0).close(),
          outlined(vertical(c.lighter(0.2), c)));
    s.add(Path().move(-60, 0).line(50, 0), stroked(c.darker(0.3), 4));
    return s;
}

Sprite sack()
{
    Sprite s = sprite("cl_sack", {-130, -150, 130, 150});
    s.add(Path::smooth({{-60, -110}, {60, -110}, {110, 20}, {90, 130}, {-90, 130}, {-110, 20}}, true),
          outlined(vertical(Colour::hex("#e8c98f"), Colour::hex("#c49a5a"))));
    s.add(Path().move(-70, -100).quad(0, -80, 70, -100), stroked(brown, 10));
    // The gathered top is an open curve whose ends lie on the sack's upper corners, (-60, -110)
    // and (60, -110). Move those corners and this line has to follow.
    s.add(Path::smooth({{-60, -110}, {-30, -140}, {30, -140}, {60, -110}}, false), stroked(brown, 8));
    return s;
}

Sprite fridge()
{
    Sprite s = sprite("cl_fridge", {-150, -220, 150, 220});
    s.add(Path::rect(-140, -210, 280, 420, 30), outlined(vertical(white, steel)));
    s.add(Path::rect(-116, -186, 232, 372, 16), filled(solid(Colour::hex("#e4f6ff"))));
    // The two shelves split the inside, y -186 to 186, into spaces about 126, 118 and 104 high
    // from top to bottom. Things meant to stand on a shelf rest at y -60 or 70.
    for (double y : {-60.0, 70.0})
        s.add(Path::rect(-116, y, 232, 12, 4), filled(solid(steel.darker(0.15))));
    s.add(Path::rect(110, -40, 14, 80, 6), filled(solid(grey)));
    return s;
}

Sprite apple()
{
    Sprite s = sprite("cl_apple", {-60, -70, 60, 60});
    s.add(Path()
              .move(0, -30)
              .cubic(40, -60, 64, -10, 50, 20)
              .cubic(40, 54, 10, 56, 0, 44)
              .cubic(-10, 56, -40, 54, -50, 20)
              .cubic(-64, -10, -40, -60, 0, -30)
              .close(),
          outlined(radial(red.lighter(0.3), red)));
    // The stem starts in the dip at (0, -30), where the apple's two halves meet, and is painted
    // over the body so that its foot stays visible.
    tube(s, Path().move(0, -30).line(6, -60), 8, brown);
    s.add(Path().move(8, -50).quad(30, -70, 40, -50).quad(24, -40, 8, -50).close(), outlined(solid(green), kThin));
    return s;
}

Sprite banana()
{
    Sprite s = sprite("cl_banana", {-90, -50, 90, 50});
    // Two curves between the same end points, one sagging more than the other. At the middle they
    // pass y 22.5 and 2.5, so the fruit is 20 thick there and narrows to a point at each end.
    s.add(Path().move(-80, -20).quad(0, 70, 80, -30).quad(0, 30, -80, -20).close(),
          outlined(vertical(yellow.lighter(0.3), yellow)));
    s.add(Path::circle(80, -30, 6), filled(solid(brown)));
    return s;
}

Sprite brush()
{
    Sprite s = sprite("cl_brush", {-140, -70, 140, 70});
    s.add(Path::rect(-130, -60, 260, 70, 24), outlined(shaded(blue)));
    // Thirteen bristles 19 apart, from x -114 to 114, within the back's 130 on each side. They
    // start at y 10, which is the back's lower edge (-60 + 70).
    for (int i = -6; i <= 6; ++i)
        s.add(Path().move(i * 19, 10).line(i * 19, 60), stroked(yellow.darker(0.1), 10));
    shine(s, Path().move(-100, -44).line(60, -44), 8, 0.5);
    return s;
}

Sprite cloth()
{
    Sprite s = sprite("cl_cloth", {-100, -80, 100, 80});
    s.add(Path::smooth({{-90, -50}, {0, -70}, {90, -50}, {80, 40}, {20, 70}, {-80, 50}}, true), outlined(solid(teal)));
    // The stripes bow upwards by 7 units, half of the 14 taken off the control point, so the cloth
    // doesn't look flat.
    for (double y : {-30.0, 0.0, 30.0})
        s.add(Path().move(-70, y).quad(0, y - 14, 70, y), stroked(teal.lighter(0.35), 5));
    return s;
}

Sprite foam()
{
    Sprite s = sprite("cl_foam", {-110, -80, 110, 80});
    // Like paste(), this takes the thin line to keep the pale lather light; the bubbles are added
    // afterwards with a still finer line of 3.
    blob(s, {{-50, 10, 44}, {10, -20, 54}, {60, 16, 40}, {0, 36, 40}, {-80, 40, 26}},
         radial(white, Colour::hex("#dff3ff")), kThin);
    for (Pt p : {Pt{-30, -10}, Pt{30, 10}, Pt{-60, 30}})
        s.add(Path::circle(p.x, p.y, 12), outlined(solid(Colour::hex("#c8ecff")), 3));
    return s;
}

Sprite hose()
{
    Sprite s = sprite("cl_hose", {-140, -80, 140, 80});
    tube(s, Path().move(-130, 60).cubic(-80, 70, -40, 10, 10, 10), 22, green);
    // Covers the hose's end at (10, 10), since the nozzle starts at x 0 and is painted second.
    s.add(Path::roundPoly({{0, -20}, {100, -30}, {110, 0}, {100, 30}, {0, 30}}, 10), outlined(shaded(yellow)));
    // The three jets leave the nozzle 10 apart and end 30 apart: the first goes from y -10 to -30,
    // the middle one stays at 0 and the last goes from 10 to 30.
    for (int i = 0; i < 3; ++i)
        s.add(Path().move(112, -10 + i * 10).line(136, -30 + i * 30), stroked(sky, 6));
    return s;
}

Sprite dryer()
{
    Sprite s = sprite("cl_dryer", {-140, -100, 140, 140});
    s.add(Path::rect(-40, 0, 60, 130, 20), outlined(shaded(purple)));
    // The barrel reaches down to y 20 and the grip starts at 0, so painting the barrel second
    // hides the top of the grip.
    s.add(Path::rect(-130, -80, 220, 100, 40), outlined(shaded(purple.lighter(0.2))));
    s.add(Path::rect(90, -70, 30, 80, 10), outlined(solid(steel)));
    for (int i = 0; i < 3; ++i)
        s.add(Path().move(124, -50 + i * 24).quad(134, -44 + i * 24, 138, -56 + i * 24), stroked(white, 5));
    return s;
}

Sprite partsBin()
{
    Sprite s = sprite("cl_parts_bin", {-150, -100, 150, 100});
    // The sides slope in from 140 at the top to 120 at the bottom. The cream label stays blank, so
    // the one bin can stand for different parts.
    s.add(Path::roundPoly({{-140, -70}, {140, -70}, {120, 90}, {-120, 90}}, 14),
          outlined(vertical(orange.lighter(0.2), orange)));
    s.add(Path::rect(-60, -20, 120, 50, 10), filled(solid(cream)));
    return s;
}

} // namespace

// The calls don't depend on one another, so their order has no effect on the drawings. Builders
// that take a name are called once per colour or size, and each call needs its own name to stay
// distinct.
void addCleaning(ArtKit& kit)
{
    const std::string g = "workshop";
    kit.add(toolbox(), g);
    kit.add(shelf(), g);
    kit.add(spanner("cl_spanner", steel), g);
    kit.add(spanner("cl_spanner_red", red), g);
    kit.add(ball("cl_ball", yellow, sky), g);
    kit.add(ball("cl_ball_pink", pink, lime), g);
    kit.add(duster(), g);
    kit.add(sprayBottle(), g);
    kit.add(mop(), g);
    kit.add(dust(), g);
    kit.add(drop(), g);
    kit.add(mud("cl_mud", 1), g);
    kit.add(mud("cl_mud_small", 0.6), g);
    // chunk() adds the number to the name itself, giving cl_mud_chunk_0 to cl_mud_chunk_2.
    for (int i = 0; i < 3; ++i)
        kit.add(chunk(i), g);
    kit.add(puddle(), g);
    kit.add(bug(), g);
    kit.add(magnifier(), g);
    kit.add(shampoo(), g);
    kit.add(paste(), g);
    kit.add(dustbin(), g);
    kit.add(lid(), g);
    kit.add(can(), g);
    kit.add(paper(), g);
    kit.add(plasticBottle(), g);
    kit.add(tongs(), g);
    kit.add(leaf("cl_leaf", orange), g);
    kit.add(leaf("cl_leaf_green", green), g);
    kit.add(sack(), g);
    kit.add(fridge(), g);
    kit.add(apple(), g);
    kit.add(banana(), g);
    kit.add(brush(), g);
    kit.add(cloth(), g);
    kit.add(foam(), g);
    kit.add(hose(), g);
    kit.add(dryer(), g);
    kit.add(partsBin(), g);
}

} // namespace artgen
