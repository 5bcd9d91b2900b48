// Theme decorations: the one part that tells the trucks apart at a glance. Each sits on the anchors of
// its body and cab so that it lands in the same place in every assembled picture.
#include <cmath>

#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"

namespace artgen {

using namespace palette;

namespace {

// The last argument is the corner radius, passed on to roundPoly.
Path tri(Pt a, Pt b, Pt c, double r) { return Path::roundPoly({a, b, c}, r); }

void ladder(Sprite& s, const TruckFrame&)
{
    // The ladder's centre line runs from a to b. The helper at walks along it with t from 0 to 1
    // and shifts the point vertically by off, so rungs and rails follow if the ends move.
    const Pt a{-186, -104}, b{56, -132};
    auto at = [&](double t, double off) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + off}; };
    // The post stands at x = -60, and 0.52 is how far along the line that x lies: (-60 + 186) /
    // 242. Recompute it when a or b changes, or the post will no longer end on the ladder.
    tube(s, Path().move(-60, -96).line(-60, at(0.52, 0).y), 10, grey.darker(0.2));
    Path rungs;
    for (int i = 0; i <= 10; ++i) {
        const Pt p = at(i / 10.0, -7), q = at(i / 10.0, 9);
        rungs.move(p.x, p.y).line(q.x, q.y);
    }
    // The same path is stroked twice. The wide ink line leaves an outline of 3 on either side of
    // the narrower steel one.
    s.add(rungs, stroked(ink, 10));
    s.add(rungs, stroked(steel.darker(0.1), 4));
    // The rails lie at offsets -9 and 11, just outside the rung ends at -7 and 9, and are added
    // last to cover those ends.
    for (double off : {-9.0, 11.0}) {
        const Pt p = at(0, off), q = at(1, off);
        tube(s, Path().move(p.x, p.y).line(q.x, q.y), 7, steel);
    }
}

void siren(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    // The light bar sits 24 to the left of the middle of the cab.
    const double y = f.cabRoof, cx = (f.cabLeft + f.cabRight) / 2 - 24;
    // Glows go in before the lamps so that they show as a halo behind them. The base bar comes
    // last and starts 2 above the lamps' lower edge, hiding it.
    s.add(Path::ellipse(cx - 16, y - 22, 26, 18), glow(design.accent.lighter(0.3), 0.4));
    s.add(Path::ellipse(cx + 20, y - 22, 26, 18), glow(sky.lighter(0.3), 0.4));
    s.add(Path::roundPoly({{cx - 36, y - 18}, {cx - 30, y - 34}, {cx - 4, y - 34}, {cx - 2, y - 18}}, 9),
          outlined(radial(white, design.accent, 0.4, 0.4, 0.6), kThin + 1));
    s.add(Path::roundPoly({{cx + 2, y - 18}, {cx + 4, y - 34}, {cx + 30, y - 34}, {cx + 36, y - 18}}, 9),
          outlined(radial(white, blue, 0.4, 0.4, 0.6), kThin + 1));
    s.add(Path::rect(cx - 44, y - 20, 88, 16, 7), outlined(shaded(grey.darker(0.4))));
}

void spikes(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    s.add(tri({-150, -40}, {-150, 6}, {-222, -44}, 10), outlined(shaded(design.main)));
    Path plates;
    double x = -160;
    // The first four plates, at x = -160 to -64, follow the body's top edge and grow from 34 to 46
    // tall; the other three, at -32 to 32, stand on the cab roof at a height of 30. The split goes
    // by index, so it does not move with cabLeft.
    for (int i = 0; i < 7; ++i, x += 32) {
        const double base = i < 4 ? f.topAt(x) + 12 : f.cabRoof + 14;
        const double h = i < 4 ? 34 + i * 4 : 30;
        // A plate is 34 wide at the base and the step is 32, so neighbours overlap by 2 and the
        // row shows no gaps. They share one path and are filled and outlined together.
        plates.append(tri({x - 16, base}, {x + 4, base - h}, {x + 18, base}, 7));
    }
    s.add(plates, outlined(shaded(design.second)));
}

void fin(Sprite& s, const TruckFrame&, const TruckDesign& design)
{
    // Here f is the fin's path, not the truck frame, which this function leaves unnamed because
    // all its coordinates are fixed.
    Path f;
    f.move(-150, -30).cubic(-140, -80, -120, -118, -70, -136).cubic(-86, -100, -70, -60, -30, -30).close();
    s.add(f, outlined(shaded(design.main.darker(0.1))));
    // The middle point at x = -190 lies further in than the two tips near -215, which gives the
    // tail its notch.
    s.add(Path::roundPoly({{-150, -36}, {-214, -88}, {-190, -8}, {-216, 38}, {-150, 12}}, 8),
          outlined(shaded(design.main.darker(0.1))));
}

void ears(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    for (double x : {f.cabLeft + 18, f.cabLeft + 66}) {
        const double y = f.cabRoof + 14;
        s.add(tri({x - 18, y}, {x - 4, y - 40}, {x + 20, y}, 10), outlined(shaded(design.main)));
        // The pink inner ear has its base 4 higher and its tip 14 lower than the outer triangle,
        // so a rim of the main colour stays visible around it.
        s.add(tri({x - 8, y - 4}, {x - 3, y - 26}, {x + 9, y - 4}, 5), filled(solid(pink)));
    }
}

void antenna(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    const double x = f.cabLeft + 40, y = f.cabRoof;
    // The rod ends at y - 44 and the ball, centred at y - 52 with radius 11, reaches down to y -
    // 41. The 3 units of overlap hide the end of the rod, so move both together.
    tube(s, Path().move(x, y + 10).line(x, y - 44), 8, steel);
    s.add(Path::circle(x, y - 52, 16), glow(design.accent.lighter(0.4), 0.45));
    s.add(Path::circle(x, y - 52, 11), outlined(radial(white, design.accent, 0.35, 0.35, 0.6)));
    const double x2 = f.cabLeft + 80;
    tube(s, Path().move(x2, y + 10).line(x2, y - 18).line(x2 + 14, y - 30), 6, steel);
    s.add(Path::rect(f.cabLeft + 8, y - 14, 20, 24, 6), outlined(shaded(design.second)));
}

void mast(Sprite& s, const TruckFrame&, const TruckDesign& design)
{
    const double x = -112;
    // The pole goes in first, so the sail covers its middle and the flag and the round cap are
    // laid over its top.
    tube(s, Path().move(x, -20).line(x, -186), 12, brown.darker(0.15));
    Path sail;
    sail.move(x - 50, -170).quad(x - 10, -130, x - 42, -78).line(x + 52, -78).quad(x + 64, -126, x + 48, -170).close();
    s.add(sail, outlined(shaded(cream)));
    s.add(Path().move(x - 30, -146).line(x + 44, -146), stroked(cream.darker(0.15), 4));
    s.add(Path::roundPoly({{x + 6, -196}, {x + 66, -188}, {x + 60, -170}, {x + 6, -168}}, 5),
          outlined(solid(design.second)));
    // A white disc with two ink dots makes a small face on the flag. The dots must follow the disc
    // or it would cover them.
    s.add(Path::circle(x + 32, -183, 8), filled(solid(white)));
    s.add(Path::circle(x + 29, -184, 2.5), filled(solid(ink)));
    s.add(Path::circle(x + 35, -184, 2.5), filled(solid(ink)));
    s.add(Path::circle(x, -190, 7), outlined(solid(design.accent), kThin));
}

void lollipop(Sprite& s, const TruckFrame&, const TruckDesign& design)
{
    auto pop = [&](double x, double top, double r, Colour swirl) {
        // The stick stops at the lower edge of the sweet, top + r, so it needs no hiding behind
        // the white disc.
        tube(s, Path().move(x, -24).line(x, top + r), 8, white);
        s.add(Path::circle(x, top, r), outlined(solid(white)));
        Path sp;
        // Approximates a spiral with 36 short straight pieces, half a radian each, or nearly three
        // turns in all. The radius grows evenly from 0 to 36/40 of r, so a sweet of radius 30 has
        // its last point 27 from the centre.
        for (int i = 0; i <= 36; ++i) {
            const double a = i * 0.5, rr = r * i / 40.0;
            const Pt p{x + rr * std::cos(a), top + rr * std::sin(a)};
            if (i == 0)
                sp.move(p.x, p.y);
            else
                sp.line(p.x, p.y);
        }
        s.add(sp, stroked(swirl, r * 0.28));
        shine(s, Path().move(x - r * 0.6, top - r * 0.2).quad(x - r * 0.5, top - r * 0.6, x - r * 0.1, top - r * 0.7),
              5, 0.7);
    };
    // The smaller sweet is added second and lies in front wherever the two meet.
    pop(-128, -124, 30, design.main.darker(0.05));
    pop(-72, -86, 20, design.accent);
}

void spoiler(Sprite& s, const TruckFrame&, const TruckDesign& design)
{
    // Both struts end at y = -80, inside the blade that is added after them, so their tops are
    // hidden.
    tube(s, Path().move(-150, -36).line(-160, -80), 8, ink.lighter(0.3));
    tube(s, Path().move(-112, -36).line(-122, -80), 8, ink.lighter(0.3));
    s.add(Path::roundPoly({{-206, -98}, {-100, -90}, {-104, -74}, {-200, -78}}, 8), outlined(shaded(design.second)));
    s.add(Path::roundPoly({{-214, -108}, {-196, -102}, {-192, -70}, {-210, -66}}, 5), outlined(shaded(design.main)));
}

void hay(Sprite& s, const TruckFrame&)
{
    const Colour straw = Colour::hex("#f5c542");
    auto bale = [&](double x, double y, double w, double h) {
        s.add(Path::rect(x, y, w, h, 12), outlined(shaded(straw)));
        Path lines;
        // Straw lines start 10 below the top and stop more than 6 above the bottom, so the count
        // follows the height: five for a bale 56 tall, four for one 52 tall.
        for (double ly = y + 10; ly < y + h - 6; ly += 9)
            lines.move(x + 8, ly).line(x + w - 8, ly + 2);
        s.add(lines, stroked(straw.darker(0.35), 2.5));
        s.add(Path().move(x + w * 0.3, y + 3).line(x + w * 0.3, y + h - 3), stroked(brown, 4));
        s.add(Path().move(x + w * 0.7, y + 3).line(x + w * 0.7, y + h - 3), stroked(brown, 4));
    };
    bale(-170, -84, 62, 56);
    bale(-112, -80, 58, 52);
    // The third bale's bottom is at -78, a little below the tops of the other two at -84 and -80.
    // Being added last, it overlaps them and looks stacked on top.
    bale(-150, -122, 64, 44);
}

void crystals(Sprite& s, const TruckFrame&, const TruckDesign& design)
{
    auto crystal = [&](double x, double base, double h, double w, double tilt) {
        const Pt c{x, base};
        // The shoulders sit w below the tip, which makes both upper edges slope at 45 degrees. h
        // must be larger than w or the shoulders would drop below the base. Rotation is about the
        // middle of the base, so the foot stays in place whatever the tilt.
        const Path p =
            Path::roundPoly({{x - w, base}, {x - w, base - h + w}, {x, base - h}, {x + w, base - h + w}, {x + w, base}},
                            4)
                .transformed(Affine::rotate(tilt, c));
        s.add(p, outlined(horizontal(white, design.main.darker(0.05))));
        // The highlight gets the same rotation about the same point, otherwise it would slide off
        // the tilted crystal.
        s.add(Path().move(x, base - h + 6).line(x, base - 6).transformed(Affine::rotate(tilt, c)), stroked(white, 3));
    };
    crystal(-160, -20, 58, 13, -14);
    crystal(-118, -20, 92, 17, 4);
    crystal(-78, -20, 64, 13, 16);
}

void lava(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    // One height, taken from the body's top edge at x = -100, serves all the flames, so they share
    // a base line even where that edge slopes.
    const double y = f.topAt(-100);
    auto flame = [&](double x, double h, double w, Colour c) {
        Path p;
        p.move(x - w, y + 12)
            .cubic(x - w * 1.3, y - h * 0.45, x - w * 0.2, y - h * 0.55, x + w * 0.1, y - h)
            .cubic(x + w * 0.3, y - h * 0.6, x + w * 1.4, y - h * 0.5, x + w, y + 12)
            .close();
        s.add(p, outlined(vertical(c.lighter(0.3), c)));
    };
    // The large flames come first and the smaller accent ones are laid over them as bright cores.
    flame(-130, 76, 30, design.second);
    flame(-84, 56, 24, design.second);
    flame(-128, 46, 16, design.accent);
    flame(-84, 32, 12, design.accent);
    for (Pt p : {Pt{-160, -104}, Pt{-56, -92}})
        s.add(Path::circle(p.x, p.y, 6), outlined(solid(design.accent), kThin));
}

void wings(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    struct Wing {
        Pt c;
        double rx, ry, a;
    };
    // Each entry gives a centre, two radii and an angle in degrees. Ellipse and vein are both
    // turned about that centre, so the vein stays on the wing's long axis.
    for (auto [c, rx, ry, a] : {Wing{{-120, -86}, 54, 26, -32}, Wing{{-78, -72}, 44, 20, -12}}) {
        s.add(Path::ellipse(c.x, c.y, rx, ry).transformed(Affine::rotate(a, c)),
              outlined(radial(white, design.accent, 0.4, 0.4, 0.7)));
        s.add(Path().move(c.x + rx * 0.8, c.y).line(c.x - rx * 0.6, c.y).transformed(Affine::rotate(a, c)),
              stroked(design.accent.darker(0.3), 3));
    }
    const double cx = (f.cabLeft + f.cabRight) / 2;
    // The sign of d mirrors the feeler about the middle of the cab. Its knob is centred 2 above
    // the end of the tube and covers it.
    for (double d : {-18.0, 18.0}) {
        tube(s,
             Path().move(cx + d * 0.6, f.cabRoof + 16).quad(cx + d * 1.1, f.cabRoof - 20, cx + d * 2, f.cabRoof - 30),
             5, design.second);
        s.add(Path::circle(cx + d * 2, f.cabRoof - 32, 8), outlined(solid(design.second), kThin));
    }
}

void mane(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    std::vector<Pt> pts;
    const double y = f.cabRoof + 14, l = f.cabLeft - 6, r = f.cabRight - 40;
    pts.push_back({l, y + 8});
    // Builds a zigzag of seven peaks with a valley halfway between neighbours. Even peaks rise to
    // y - 36, odd ones to y - 28, and valleys drop to y - 12. The last peak has no valley after
    // it, hence the test on i. The points at y + 8 before and after the loop close the shape along
    // the bottom.
    for (int i = 0; i <= 6; ++i) {
        const double x = l + (r - l) * i / 6.0;
        pts.push_back({x, y - 28 - (i % 2 ? 0 : 8)});
        if (i < 6)
            pts.push_back({x + (r - l) / 12.0, y - 12});
    }
    pts.push_back({r + 10, y + 8});
    s.add(Path::roundPoly(pts, 5), outlined(solid(design.second)));
    for (double x : {r - 12, r + 8})
        s.add(tri({x - 10, y - 6}, {x + 2, y - 40}, {x + 12, y - 6}, 6), outlined(shaded(design.main)));
    s.add(tri({r - 6, y - 10}, {r + 1, y - 30}, {r + 6, y - 10}, 3), filled(solid(design.accent)));
}

void alienAntennae(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    const double cx = (f.cabLeft + f.cabRight) / 2;
    for (double d : {-1.0, 1.0}) {
        const Pt tip{cx + d * 40, f.cabRoof - 40};
        // The stalk stops 8 below the tip's centre, inside the ball of radius 11 that is added
        // later, so its end does not show.
        tube(s, Path().move(cx + d * 10, f.cabRoof + 20).quad(cx + d * 14, f.cabRoof - 20, tip.x, tip.y + 8), 6,
             design.second);
        s.add(Path::circle(tip.x, tip.y, 18), glow(design.accent.lighter(0.4), 0.45));
        s.add(Path::circle(tip.x, tip.y, 11), outlined(radial(white, design.accent, 0.35, 0.35, 0.6)));
    }
}

void tarp(Sprite& s, const TruckFrame&, const TruckDesign& design)
{
    s.add(Path::roundPoly({{-176, -84}, {-170, -130}, {-40, -130}, {-32, -84}}, 24), outlined(shaded(design.second)));
    Path ropes;
    // The ropes run from -126 to -90, inside the tarp's upper and lower edges at -130 and -84. The
    // middle one shares x = -104 with the star, which is added on top of it.
    for (double x : {-140.0, -104.0, -68.0})
        ropes.move(x, -126).line(x, -90);
    s.add(ropes, stroked(Colour::hex("#e8d49a"), 4));
    s.add(Path::star(-104, -109, 5, 12, 5, 0, 2), filled(solid(design.accent)));
}

void taxiSign(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    const double cx = (f.cabLeft + f.cabRight) / 2 - 22, y = f.cabRoof;
    s.add(Path::rect(cx - 40, y - 34, 80, 30, 10), outlined(shaded(design.main)));
    Path sq;
    // Eight squares 8 wide fill the 64-wide strip exactly, and i % 2 puts them in its upper or
    // lower half of 6. The white strip has to be added before them, since it forms the other
    // squares.
    for (int i = 0; i < 8; ++i)
        sq.append(Path::rect(cx - 32 + i * 8, y - 18 + (i % 2) * 6, 8, 6));
    s.add(Path::rect(cx - 32, y - 18, 64, 12), filled(solid(white)));
    s.add(sq, filled(solid(design.second)));
    s.add(Path::circle(cx, y - 27, 4), filled(solid(white)));
}

void horn(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    const Pt base{f.cabRight - 58, f.cabRoof + 12};
    const Pt tip{base.x + 40, base.y - 66};
    s.add(tri({base.x - 16, base.y}, tip, {base.x + 16, base.y + 4}, 4),
          outlined(vertical(design.accent.lighter(0.5), design.accent)));
    Path bands;
    // Points a and b slide along the horn's left and right edges, from the base at t = 0 to the
    // tip at t = 1, so the rings narrow with the horn. At t = 0.25 a is at base.x - 2 and b at
    // base.x + 22, which is 24 across against 32 at the base.
    for (double t : {0.25, 0.45, 0.65}) {
        const Pt a{base.x - 16 + (tip.x - base.x + 16) * t, base.y + (tip.y - base.y) * t};
        const Pt b{base.x + 16 + (tip.x - base.x - 16) * t, base.y + 4 + (tip.y - base.y - 4) * t};
        bands.move(a.x, a.y).line(b.x, b.y + 4);
    }
    s.add(bands, stroked(design.accent.darker(0.25), 3));
    const Colour rainbow[] = {design.second, purple, sky, lime};
    // Strands start 14 apart, but the extra i * 4 spreads their ends to 18 apart, so the tail fans
    // out.
    for (int i = 0; i < 4; ++i) {
        const double y = f.cabRoof + 10 + i * 14;
        tube(s, Path().move(f.cabLeft + 40, y).quad(f.cabLeft - 10, y - 10, f.cabLeft - 30, y + 22 + i * 4), 9,
             rainbow[i]);
    }
}

void dragonWings(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    Path wing;
    wing.move(-60, -36)
        .line(-116, -150)
        .quad(-150, -124, -208, -112)
        .quad(-186, -96, -192, -72)
        .quad(-168, -80, -156, -56)
        .quad(-136, -62, -124, -38)
        .close();
    s.add(wing, outlined(vertical(design.accent.lighter(0.2), design.accent.darker(0.1))));
    Path bones;
    // All three bones start at (-116, -148), just under the wing's highest corner, and fan out
    // towards the scalloped edge.
    bones.move(-116, -148).line(-188, -98).move(-116, -148).line(-160, -66).move(-116, -148).line(-128, -46);
    s.add(bones, stroked(design.main.darker(0.2), 5));
    for (double x : {f.cabLeft + 22, f.cabLeft + 58}) {
        Path h;
        h.move(x - 10, f.cabRoof + 12)
            .quad(x - 12, f.cabRoof - 22, x - 30, f.cabRoof - 34)
            .quad(x + 2, f.cabRoof - 22, x + 10, f.cabRoof + 12)
            .close();
        s.add(h, outlined(vertical(cream, cream.darker(0.2))));
    }
}

void headband(Sprite& s, const TruckFrame& f, const TruckDesign& design)
{
    // Takes the midpoint between the cab roof and y = -12, then goes 8 higher. A roof at -100
    // gives -56 - 8 = -64.
    const double y = (f.cabRoof + -12) / 2 - 8;
    s.add(Path::roundPoly(
              {{f.cabLeft + 8, y - 8}, {f.cabRight - 26, y - 8}, {f.cabRight - 20, y + 8}, {f.cabLeft + 4, y + 8}}, 5),
          outlined(shaded(design.second)));
    const Pt knot{f.cabLeft + 12, y};
    // Both tails start at the knot's centre line and are added before the knot, whose circle then
    // covers the place where they meet the band.
    s.add(Path::roundPoly({{knot.x, knot.y - 8},
                           {knot.x - 62, knot.y - 30},
                           {knot.x - 54, knot.y - 12},
                           {knot.x - 70, knot.y - 4},
                           {knot.x, knot.y + 4}},
                          5),
          outlined(shaded(design.second)));
    s.add(Path::roundPoly(
              {{knot.x, knot.y}, {knot.x - 58, knot.y + 20}, {knot.x - 40, knot.y + 28}, {knot.x + 2, knot.y + 8}}, 5),
          outlined(shaded(design.second.darker(0.1))));
    s.add(Path::circle(knot.x, knot.y, 9), outlined(solid(design.second)));
    s.add(Path::star(40, y - 34, 4, 12, 4, 20, 1.5), outlined(solid(design.accent), kThin));
}

} // namespace

Sprite decorationPart(const std::string& name, const TruckDesign& design, const TruckFrame& f)
{
    // The sprite starts empty under the given name and one helper fills it, adding shapes from
    // back to front. A deco value without a case returns the named sprite with nothing in it.
    Sprite s(name);
    switch (design.deco) {
    case Deco::Ladder: ladder(s, f); break;
    case Deco::Siren: siren(s, f, design); break;
    case Deco::Spikes: spikes(s, f, design); break;
    case Deco::Fin: fin(s, f, design); break;
    case Deco::Ears: ears(s, f, design); break;
    case Deco::Antenna: antenna(s, f, design); break;
    case Deco::Mast: mast(s, f, design); break;
    case Deco::Lollipop: lollipop(s, f, design); break;
    case Deco::Spoiler: spoiler(s, f, design); break;
    case Deco::Hay: hay(s, f); break;
    case Deco::Crystals: crystals(s, f, design); break;
    case Deco::Lava: lava(s, f, design); break;
    case Deco::Wings: wings(s, f, design); break;
    case Deco::Mane: mane(s, f, design); break;
    case Deco::AlienAntennae: alienAntennae(s, f, design); break;
    case Deco::Tarp: tarp(s, f, design); break;
    case Deco::TaxiSign: taxiSign(s, f, design); break;
    case Deco::Horn: horn(s, f, design); break;
    case Deco::DragonWings: dragonWings(s, f, design); break;
    case Deco::Headband: headband(s, f, design); break;
    }
    return s;
}

} // namespace artgen
