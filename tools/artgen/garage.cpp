// The garage: background, lift, parts panel, washing tools, dirt, and the petrol machine with its
// nozzle, hose, gauge and tank hint.
#include <cmath>
#include <cstdio>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/glyphs.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_pieces.h"

namespace artgen {

using namespace palette;

namespace {

Colour c(const char* hex) { return Colour::hex(hex); }

// Yellow and dark diagonal bands inside a rectangle, for lifts and floor edges.
void hazard(Sprite& s, Box b)
{
    // The yellow base goes down first, and the dark bands then cover about half of it: each band
    // is 20 px wide and they repeat every 40 px.
    s.add(Path::rect(b.x0, b.y0, b.width(), b.height(), 0), filled(solid(yellow)));
    Path bands;
    const double h = b.height();
    // Each band leans right by the box height from bottom to top, so the loop starts one height
    // left of the box; starting at the left edge would leave the top left corner plain yellow. For
    // the floor strip (x from -10, y 520 to 546) the first x is -36, and clipping leaves the
    // triangle (-10, 520), (10, 520), (-10, 540).
    for (double x = b.x0 - h; x < b.x1; x += 40) {
        const std::vector<Pt> band = clipToBox({{x + h, b.y0}, {x + h + 20, b.y0}, {x + 20, b.y1}, {x, b.y1}}, b);
        // Clipping can return fewer than three corners, down to none for a band wholly outside the
        // box, and that is no polygon to draw.
        if (band.size() >= 3)
            bands.append(Path::roundPoly(band, 0));
    }
    s.add(bands, filled(solid(ink.lighter(0.1))));
    // The outline is painted last because the clipped bands end flush with the box edge and would
    // otherwise cover its inner half.
    s.add(Path::rect(b.x0, b.y0, b.width(), b.height(), 0), stroked(ink, 5));
}

// The scene is painted back to front, and the overlaps rely on that order: the door runs down to y
// 530 and the lowest tyre to 504, while the floor painted last begins at 520 and hides the door's
// bottom edge.
Sprite background()
{
    Sprite s("garage_bg");
    s.setFrame(screenFrame());
    s.add(Path::rect(0, kScreenTop, 1600, kScreenBottom - kScreenTop), filled(vertical(c("#8fb8e8"), c("#c9dcf5"))));
    // Wall panels.
    Path seams;
    for (double x = 0; x <= 1600; x += 200)
        seams.move(x, kScreenTop).line(x, 520);
    seams.move(0, 260).line(1600, 260);
    s.add(seams, stroked(c("#7ea6d8"), 5));
    // Roller door in the middle.
    s.add(Path::rect(520, 60, 560, 470, 16), outlined(solid(c("#9aa3b8"))));
    Path slats;
    // The slats stop 14 px short of the door's sides at 520 and 1080, so they stay clear of its
    // outline.
    for (double y = 100; y < 520; y += 40)
        slats.move(534, y).line(1066, y);
    s.add(slats, stroked(c("#7d869c"), 5));
    s.add(Path::rect(500, 40, 600, 40, 12), outlined(shaded(red)));
    // Tool board on the left.
    s.add(Path::rect(70, 110, 330, 230, 20), outlined(shaded(c("#e0a35c"))));
    // The four tools hang at x 120, 196, 272 and 348, alternating blue and red, with each steel
    // disc painted over the upper end of its handle.
    for (int i = 0; i < 4; ++i) {
        const double x = 120 + i * 76;
        tube(s, Path().move(x, 150).line(x, 290), 12, i % 2 ? red : blue);
        s.add(Path::circle(x, 150, 16), outlined(solid(steel), 5));
    }
    // Tyre stack on the right.
    for (int i = 0; i < 3; ++i) {
        // The stack is built upwards. The 64 px step equals the tyre's height, so the tyres touch
        // without gaps: 440 to 504, 376 to 440 and 312 to 376.
        const double y = 500 - i * 64;
        s.add(Path::rect(1230, y - 60, 200, 64, 30), outlined(solid(tyre)));
        s.add(Path::rect(1290, y - 44, 80, 32, 16), filled(solid(tyre.darker(0.4))));
    }
    // Floor and its edge.
    s.add(Path::rect(-10, 520, 1620, kScreenBottom - 510), outlined(vertical(c("#a7adc2"), c("#7d839b")), 7));
    hazard(s, Box{-10, 520, 1610, 546});
    Path tiles;
    // The spread grows with the floor's depth, so the joints keep their slope if kScreenBottom
    // changes. A depth of 184 gives 1.6, and a joint starting at x 0 then ends at -480. The joints
    // all point back to one vanishing point at x 800, about 307 px above the strip's lower edge.
    const double floorEnd = kScreenBottom + 10, spread = 1 + 0.6 * (floorEnd - 546) / 184;
    for (double x = -560; x < 2160; x += 160)
        tiles.move(x, 546).line(800 + (x - 800) * spread, floorEnd);
    s.add(tiles, stroked(c("#8e94ab"), 4));
    return s;
}

// Everything is mirrored about x 0, with a post at -340 and one at 340. The crossbeam comes after
// both posts because it has to cover their tops and most of the round heads, which show only below
// y -426.
Sprite lift()
{
    Sprite s("garage_lift");
    for (double x : {-340.0, 340.0}) {
        s.add(Path::rect(x - 70, -18, 140, 26, 10), outlined(solid(grey.darker(0.3))));
        s.add(Path::rect(x - 36, -430, 72, 420, 16), outlined(shaded(c("#5b7bd6"))));
        hazard(s, Box{x - 24, -90, x + 24, -30});
        s.add(Path::rect(x - 14, -400, 28, 290, 10), filled(solid(c("#3f5fb8"))));
        s.add(Path::circle(x, -440, 26), outlined(radial(white, steel, 0.35, 0.35, 0.7)));
        shine(s, Path().move(x - 22, -410).line(x - 22, -110), 7, 0.45);
    }
    s.add(Path::rect(-372, -466, 744, 40, 18), outlined(shaded(c("#5b7bd6"))));
    shine(s, Path().move(-340, -456).line(340, -456), 7, 0.5);
    return s;
}

// The column is painted first so that its ends disappear: the deck covers the top down to y 36 and
// the foot covers the bottom from y 186. The tyre pads come after the deck because they overlap
// its upper edge by 6 px.
Sprite liftBase()
{
    Sprite s("garage_lift_base");
    tube(s, Path().move(0, 30).line(0, 190), 60, steel);
    s.add(Path::rect(-250, -20, 500, 56, 16), outlined(shaded(grey.darker(0.25))));
    hazard(s, Box{-232, 0, 232, 20});
    for (double x : {-210.0, 210.0})
        s.add(Path::rect(x - 34, -34, 68, 20, 8), outlined(solid(tyre)));
    s.add(Path::rect(-110, 186, 220, 26, 10), outlined(solid(grey.darker(0.4))));
    return s;
}

Sprite partsPanel()
{
    Sprite s("garage_parts_panel");
    s.setFrame(Box{-150, -340, 150, 340});
    // This is the same shape as the panel itself, set 10 px lower and darker, so it shows as a
    // thick lower lip. The fixed frame keeps (0, 0) at the canvas centre and leaves 12 px below
    // the lip.
    s.add(Path::rect(-136, -318, 272, 646, 40), outlined(solid(blue.darker(0.45)), 8));
    s.add(Path::rect(-136, -328, 272, 646, 40), outlined(vertical(sky.lighter(0.1), blue), 8));
    s.add(Path::rect(-108, -230, 216, 524, 26), outlined(vertical(c("#dff3ff"), white), 6));
    // The band above the list is left blank for the scene's title, lettered in the player's language.
    return s;
}

Sprite soapTool()
{
    Sprite s("tool_soap");
    s.add(Path::rect(-46, -40, 92, 130, 30), outlined(vertical(pink.lighter(0.2), pink.darker(0.1))));
    s.add(Path::rect(-22, -64, 44, 30, 8), outlined(solid(white)));
    // The spout opens at x 46, between y -92 and -78. The foam in squirt() is drawn to meet that
    // opening, so the two have to move together.
    s.add(Path::roundPoly({{-10, -64}, {-10, -92}, {46, -92}, {46, -78}, {6, -78}, {6, -64}}, 5), outlined(solid(sky)));
    s.add(Path::rect(-30, 0, 60, 46, 14), outlined(solid(white), 5));
    for (Circle b : {Circle{-10, 22, 10}, Circle{10, 16, 7}, Circle{8, 34, 5}})
        s.add(Path::circle(b.x, b.y, b.r), outlined(solid(sky.lighter(0.5)), 3));
    shine(s, Path().move(-30, -20).line(-30, 70), 8, 0.5);
    return s;
}

Sprite squirt()
{
    Sprite s("tool_soap_squirt");
    // These coordinates are those of soapTool(): the first puff spans x 44 to 76 around y -86,
    // right at the spout's opening.
    blob(s, {{60, -86, 16}, {84, -94, 20}, {110, -84, 16}, {92, -70, 14}}, solid(white), 4);
    for (Circle b : {Circle{130, -100, 8}, Circle{124, -64, 6}})
        s.add(Path::circle(b.x, b.y, b.r), outlined(solid(sky.lighter(0.6)), 3));
    return s;
}

Sprite sponge()
{
    Sprite s("tool_sponge");
    s.add(Path::rect(-88, -52, 176, 104, 30), outlined(vertical(c("#ffe066"), c("#f5b800"))));
    s.add(Path::rect(-88, 8, 176, 44, 22), outlined(solid(green), 6));
    // The holes stay in the yellow part; the lowest one ends at y -3, above the green layer that
    // starts at 8.
    for (Circle h :
         {Circle{-50, -24, 8}, Circle{-12, -30, 6}, Circle{30, -20, 9}, Circle{60, -34, 5}, Circle{4, -8, 5}})
        s.add(Path::circle(h.x, h.y, h.r), filled(solid(c("#e0a000"))));
    shine(s, Path().move(-64, -36).line(40, -40), 6, 0.5);
    return s;
}

Sprite waterTool()
{
    Sprite s("tool_water");
    s.add(Path::roundPoly({{-30, 0}, {0, 0}, {-12, 90}, {-50, 90}}, 12), outlined(shaded(blue)));
    s.add(Path::rect(-80, -50, 150, 56, 24), outlined(shaded(sky)));
    // The tip ends at x 110 with its middle at y -23. waterSpray() starts its jets at (112, -24),
    // so a change here needs the same change there.
    s.add(Path::rect(60, -38, 50, 30, 10), outlined(solid(steel)));
    s.add(Path::roundPoly({{-4, 6}, {22, 6}, {14, 40}, {-4, 30}}, 5), outlined(solid(yellow), 5));
    shine(s, Path().move(-60, -36).line(40, -36), 7, 0.55);
    tube(s, Path().move(-40, 88).quad(-40, 130, -90, 130), 16, green);
    return s;
}

Sprite waterSpray()
{
    Sprite s("tool_water_spray");
    for (int i = 0; i < 3; ++i) {
        // The jets leave at -12, 0 and 12 degrees; y points down, so the first one tilts upwards.
        const double a = -12 + i * 12;
        Path jet = Path::roundPoly({{0, -6}, {190, -22}, {190, 22}, {0, 6}}, 6).transformed(Affine::rotate(a));
        Style st = outlined(horizontal(white, sky.lighter(0.3)), 4);
        // The jet is turned about its narrow end while that end is still at the origin, and only
        // then moved to the tip. In the other order the jets would swing away from the tip.
        s.add(jet.transformed(Affine::translate(112, -24)), st);
    }
    for (Circle d : {Circle{320, -60, 10}, Circle{330, -10, 12}, Circle{316, 30, 9}})
        s.add(Path::circle(d.x, d.y, d.r), outlined(solid(sky.lighter(0.5)), 4));
    return s;
}

Sprite bubble()
{
    Sprite s("soap_bubble");
    s.setFrame(Box{-34, -34, 34, 34});
    // addHouseAds() divides the radius it wants by this 28 to get its scale, so changing the
    // radius here changes the bubbles in the wash banner too.
    s.add(Path::circle(0, 0, 28), outlined(radial(white, Colour::hex("#d6f3ff"), 0.4, 0.4, 0.6), 4));
    shine(s, Path().move(-16, -4).quad(-14, -16, -2, -18), 5, 0.9);
    s.add(Path::circle(12, 12, 4), filled(solid(pink.lighter(0.5))));
    return s;
}

// The first circle of each list is the main patch and the rest are splashes around it. The variant
// sets both the shape and the sprite's name.
Sprite dirt(int variant)
{
    char name[16];
    std::snprintf(name, sizeof name, "dirt_%d", variant);
    Sprite s(name);
    const Colour mud = c("#8a5a34");
    std::vector<Circle> parts;
    switch (variant) {
    case 1: parts = {{0, 0, 26}, {-22, 8, 14}, {20, 10, 16}, {30, -16, 8}}; break;
    case 2: parts = {{0, 0, 18}, {18, 4, 14}, {-16, -6, 10}, {-30, 12, 6}}; break;
    case 3: parts = {{0, 0, 30}, {26, -14, 12}, {-30, -10, 10}, {10, 26, 10}, {-18, 22, 8}}; break;
    // Variant 4 takes this branch, as would any number without a case; the name still carries the
    // number passed in.
    default: parts = {{0, 0, 14}, {16, 10, 10}, {-14, 12, 7}, {26, -8, 6}}; break;
    }
    blob(s, parts, vertical(mud.lighter(0.15), mud.darker(0.1)), 0);
    // Only circles 1 and 3 get a highlight in each of the four shapes, including the one with five
    // circles. It sits up and to the left at 0.35 of the radius, so a splash of 14 gets one of
    // 4.9.
    for (size_t i = 1; i < parts.size(); i += 2)
        s.add(Path::circle(parts[i].x - 3, parts[i].y - 3, parts[i].r * 0.35), filled(solid(mud.lighter(0.3))));
    return s;
}

Sprite petrolMachine()
{
    Sprite s("petrol_machine");
    s.add(Path::rect(-140, 150, 280, 40, 14), outlined(solid(grey.darker(0.4))));
    s.add(Path::rect(-120, -200, 240, 360, 36), outlined(shaded(red)));
    s.add(Path::rect(-130, -230, 260, 60, 26), outlined(shaded(yellow)));
    s.add(Path::rect(-86, -150, 172, 110, 20), outlined(vertical(c("#26224a"), c("#3d3670"))));
    Lettering look;
    // With no outline, drawText() makes its ink strokes exactly as wide as the lime ones, so the
    // lime covers them and the digits glow plainly on the dark display.
    look.height = 40, look.outline = 0, look.colours = {lime}, look.shadow = false;
    drawText(s, "100", {0, -96}, look);
    s.add(Path::rect(-60, -10, 120, 80, 16), outlined(solid(white), 6));
    s.add(Path::star(0, 30, 5, 26, 12, 0, 3), filled(solid(red)));
    s.add(Path::rect(118, -120, 36, 70, 12), outlined(solid(grey.darker(0.2))));
    shine(s, Path().move(-96, -180).line(-96, 120), 10, 0.4);
    return s;
}

Sprite nozzle()
{
    Sprite s("petrol_nozzle");
    // The hose stub goes first so that its end at (-40, 10) is hidden under the nozzle body.
    tube(s, Path().move(-80, 30).line(-40, 10), 22, tyre);
    s.add(Path::roundPoly({{-46, -18}, {40, -18}, {80, -2}, {80, 10}, {40, 8}, {-46, 20}}, 10),
          outlined(shaded(green)));
    s.add(Path::roundPoly({{-24, 18}, {6, 18}, {-4, 58}, {-30, 58}}, 8), outlined(shaded(green.darker(0.1))));
    s.add(Path::roundPoly({{0, 14}, {24, 14}, {14, 38}}, 5), stroked(ink, 6));
    shine(s, Path().move(-30, -8).line(40, -8), 6, 0.55);
    return s;
}

Sprite hose()
{
    Sprite s("petrol_hose");
    const Path line = Path().move(0, 0).cubic(80, 160, 220, 170, 300, 40);
    // One curve is stroked three times, wide to narrow. The widths 36 and 24 leave a 6 px dark
    // edge on each side.
    s.add(line, stroked(ink, 36));
    s.add(line, stroked(tyre.lighter(0.1), 24));
    Style flow = stroked(sky.lighter(0.3), 6);
    flow.inSilhouette = false;
    s.add(line, flow);
    return s;
}

Sprite tankHint()
{
    Sprite s("tank_hint");
    s.setFrame(Box{-70, -70, 70, 70});
    s.add(Path::circle(0, 0, 60), glow(yellow.lighter(0.5), 0.35));
    Path dashes;
    for (int i = 0; i < 12; ++i) {
        // Twelve dashes start 30 degrees apart and each covers 15, so dashes and gaps are equally
        // long. The control point lies 4 % outside the radius of 48 to bend the dash, which would
        // be straight if it lay on the chord.
        const double a0 = 2 * kPi * i / 12, a1 = a0 + kPi / 12;
        dashes.move(48 * std::cos(a0), 48 * std::sin(a0))
            .quad(48 * std::cos((a0 + a1) / 2) * 1.04, 48 * std::sin((a0 + a1) / 2) * 1.04, 48 * std::cos(a1),
                  48 * std::sin(a1));
    }
    // Ink at 18 under yellow at 10 leaves a 4 px dark rim around each dash.
    s.add(dashes, stroked(ink, 18));
    s.add(dashes, stroked(yellow, 10));
    s.add(Path::roundPoly({{-14, -30}, {14, -30}, {14, 0}, {28, 0}, {0, 30}, {-28, 0}, {-14, 0}}, 4),
          outlined(solid(yellow), 6));
    return s;
}

Sprite fuelCap()
{
    Sprite s("fuel_cap");
    s.setFrame(Box{-30, -30, 30, 30});
    s.add(Path::circle(0, 0, 24), outlined(radial(white, steel, 0.35, 0.35, 0.7)));
    s.add(Path::rect(-14, -5, 28, 10, 5), filled(solid(grey.darker(0.2))));
    return s;
}

Sprite gauge()
{
    Sprite s("fuel_gauge");
    // The frame's centre is (0, -35), so the hub at (0, 10) lies 45 px below it; anything placed
    // on the hub has to allow for that.
    s.setFrame(Box{-110, -110, 110, 40});
    s.add(Path().move(-100, 20).cubic(-100, -118, 100, -118, 100, 20).close(), outlined(vertical(white, cream)));
    const Colour zones[] = {red, orange, yellow, lime, green};
    for (int i = 0; i < 5; ++i) {
        // Angles run from pi to 2 pi, which with y down goes over the top from left to right, red
        // to green. Trimming 0.04 from both ends leaves gaps of about 6 px at radius 76.
        const double a0 = kPi + kPi * i / 5 + 0.04, a1 = kPi + kPi * (i + 1) / 5 - 0.04;
        Path arcPath;
        for (int k = 0; k <= 6; ++k) {
            const double a = a0 + (a1 - a0) * k / 6;
            if (k == 0)
                arcPath.move(76 * std::cos(a), 10 + 76 * std::sin(a));
            else
                arcPath.line(76 * std::cos(a), 10 + 76 * std::sin(a));
        }
        Style st = stroked(zones[i], 18);
        // Round caps would add 9 px to each end and close the 6 px gaps between the zones.
        st.roundCaps = false;
        s.add(arcPath, st);
    }
    s.add(Path::circle(0, 10, 14), outlined(solid(ink.lighter(0.2)), 5));
    return s;
}

Sprite needle()
{
    // The pivot is the sprite's centre, so the needle turns about its own position.
    Sprite s("fuel_needle");
    // The frame reaches as far below the pivot as above it, although the needle hardly extends
    // below; trimming it would move the centre off the pivot. The tip at 72 falls within the
    // gauge's coloured band, which spans radii 67 to 85 around its hub.
    s.setFrame(Box{-14, -86, 14, 86});
    s.add(Path::roundPoly({{-6, 6}, {0, -72}, {6, 6}}, 3), outlined(solid(red), 4));
    s.add(Path::circle(0, 0, 9), outlined(solid(ink.lighter(0.2)), 4));
    return s;
}

Sprite blackCover()
{
    Sprite s("black_cover");
    // This size is fixed, unlike the background's, which follows screenFrame(), kScreenTop and
    // kScreenBottom.
    s.setFrame(Box::of(0, 0, 1600, 720));
    s.add(Path::rect(0, 0, 1600, 720), filled(solid(Colour{0, 0, 0})));
    return s;
}

} // namespace

// addHouseAds() looks up garage_bg, garage_lift_base, tool_sponge and soap_bubble in the kit and
// throws if one is missing, so this has to run before it on the same kit, and those names have to
// stay.
void addGarage(ArtKit& kit)
{
    kit.add(background(), "garage");
    kit.add(lift(), "garage");
    kit.add(liftBase(), "garage");
    kit.add(partsPanel(), "garage");
    kit.add(soapTool(), "garage");
    kit.add(squirt(), "garage");
    kit.add(sponge(), "garage");
    kit.add(waterTool(), "garage");
    kit.add(waterSpray(), "garage");
    kit.add(bubble(), "garage");
    for (int i = 1; i <= 4; ++i)
        kit.add(dirt(i), "garage");
    kit.add(petrolMachine(), "garage");
    kit.add(nozzle(), "garage");
    kit.add(hose(), "garage");
    kit.add(tankHint(), "garage");
    kit.add(fuelCap(), "garage");
    kit.add(gauge(), "garage");
    kit.add(needle(), "garage");
    kit.add(blackCover(), "garage");
}

} // namespace artgen
