// The six track themes: colours, far landscapes and standing decorations.
#include <cmath>

#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_pieces.h"

namespace artgen {

using namespace palette;

namespace {
Colour c(const char* hex) { return Colour::hex(hex); }

Sprite named(const TrackTheme& t, const char* what) { return Sprite("track_" + t.id + "_" + what); }

// Decorations stand on or near y = 0 with y running downwards, so heights are negative. Here each
// elbow bar overlaps both its upright arm and the trunk: the left one runs from x = -70 to -10,
// past the trunk's side at -22, which leaves no gap between the parts.
void cactus(Sprite& s)
{
    const Colour g = c("#4cbf56");
    merged(s,
           {Path::rect(-22, -170, 44, 170, 22), Path::rect(-70, -120, 30, 70, 15), Path::rect(-70, -70, 60, 26, 13),
            Path::rect(40, -140, 30, 80, 15), Path::rect(10, -84, 60, 26, 13)},
           vertical(g.lighter(0.2), g.darker(0.1)));
    s.add(Path().move(-6, -150).line(-6, -14).move(8, -150).line(8, -14), stroked(g.darker(0.3), 3));
    s.add(Path::circle(0, -176, 12), outlined(solid(pink), 5));
}

void rock(Sprite& s, Colour col)
{
    s.add(Path::smooth({{-70, 0}, {-62, -40}, {-20, -70}, {30, -62}, {66, -30}, {72, 0}}, false).close(),
          outlined(shaded(col)));
    shine(s, Path().move(-40, -40).quad(-26, -58, 0, -60), 7, 0.5);
}

void sign(Sprite& s)
{
    tube(s, Path().move(0, 0).line(0, -120), 14, brown);
    s.add(Path::roundPoly({{-60, -150}, {50, -150}, {76, -126}, {50, -102}, {-60, -102}}, 8),
          outlined(shaded(c("#d9924a"))));
    s.add(Path::roundPoly({{-30, -136}, {24, -136}, {36, -126}, {24, -116}, {-30, -116}}, 3),
          filled(solid(c("#a86432"))));
}

void tree(Sprite& s)
{
    tube(s, Path().move(0, 0).line(0, -110), 30, brown);
    blob(s, {{0, -170, 62}, {-52, -130, 44}, {52, -126, 46}, {-20, -110, 40}, {26, -104, 40}},
         vertical(c("#6ad35a"), c("#2f9a45")));
    for (Pt p : {Pt{-30, -160}, Pt{24, -180}, Pt{40, -126}})
        s.add(Path::circle(p.x, p.y, 7), outlined(solid(red), 4));
}

void bush(Sprite& s)
{
    blob(s, {{-40, -30, 34}, {0, -46, 42}, {42, -30, 34}, {0, -20, 30}}, vertical(c("#5ccb55"), c("#2f9a45")));
}

void mushroom(Sprite& s)
{
    s.add(Path::rect(-14, -60, 28, 60, 12), outlined(vertical(cream, cream.darker(0.1))));
    s.add(Path().move(-56, -52).cubic(-56, -110, 56, -110, 56, -52).close(),
          outlined(vertical(red.lighter(0.15), red)));
    for (Circle d : {Circle{-28, -68, 8}, Circle{8, -82, 9}, Circle{32, -62, 7}})
        s.add(Path::circle(d.x, d.y, d.r), filled(solid(white)));
}

void snowman(Sprite& s)
{
    blob(s, {{0, -48, 48}, {0, -120, 34}, {0, -174, 26}}, vertical(white, c("#d8ecff")));
    s.add(Path::roundPoly({{2, -178}, {40, -170}, {2, -164}}, 3), outlined(solid(orange), 4));
    for (Pt p : {Pt{-9, -184}, Pt{12, -186}})
        s.add(Path::circle(p.x, p.y, 4), filled(solid(ink)));
    // The scarf spans y = -150 to -136 and hides the neck, where the head circle (down to -148)
    // meets the middle one (up to -154). It has to follow the blob to lie on top.
    s.add(Path::rect(-30, -150, 60, 14, 7), outlined(solid(red), 5));
    for (double y : {-126.0, -104.0, -60.0})
        s.add(Path::circle(0, y, 5), filled(solid(ink)));
}

void pine(Sprite& s, bool snowy)
{
    tube(s, Path().move(0, 0).line(0, -40), 22, brown);
    const Colour g = c("#2f9a6a");
    // Tiers go from the bottom up, each narrower and painted over the one before. Bases lie at
    // -40, -90 and -140 and tips 80 higher, so a tier starts 30 px below the tip under it and the
    // tree stays closed.
    for (int i = 0; i < 3; ++i) {
        const double y = -40 - i * 50, w = 74 - i * 16;
        s.add(Path::roundPoly({{-w, y}, {0, y - 80}, {w, y}}, 10), outlined(vertical(g.lighter(0.2), g.darker(0.1))));
        // The 0.45 follows from the 44: at 44 of the 80 px height a tier's half width is w * (1 -
        // 44 / 80) = 0.45 * w. The cap's lower corners therefore sit on the slanted sides; change
        // both numbers together.
        if (snowy)
            s.add(Path::roundPoly({{-w * 0.45, y - 44}, {0, y - 78}, {w * 0.45, y - 44}, {0, y - 52}}, 4),
                  filled(solid(white)));
    }
}

void iceRock(Sprite& s)
{
    s.add(Path::roundPoly({{-60, 0}, {-50, -50}, {-10, -80}, {40, -60}, {60, 0}}, 8),
          outlined(horizontal(white, c("#8fd8ff"))));
    s.add(Path().move(-20, -60).line(-30, -10).move(10, -66).line(20, -16), stroked(white, 5));
}

void lamp(Sprite& s)
{
    tube(s, Path().move(0, 0).line(0, -200).quad(0, -222, 30, -222), 12, c("#5d6a8a"));
    s.add(Path::circle(44, -210, 30), glow(c("#fff3a0"), 0.45));
    s.add(Path::roundPoly({{20, -230}, {58, -230}, {62, -210}, {16, -210}}, 6), outlined(solid(c("#5d6a8a"))));
    s.add(Path::ellipse(39, -206, 14, 7), filled(solid(c("#fff3a0"))));
    s.add(Path::rect(-22, -20, 44, 20, 6), outlined(solid(c("#5d6a8a"))));
}

void cone(Sprite& s)
{
    s.add(Path::roundPoly({{-20, -96}, {20, -96}, {40, -10}, {-40, -10}}, 8),
          outlined(vertical(orange.lighter(0.2), orange)));
    // The band's corners follow the slope of the cone, whose half width is about 28.4 at y = -60
    // and 32.6 at y = -42, so the white stays just inside the edge.
    s.add(Path::roundPoly({{-28, -60}, {28, -60}, {32, -42}, {-32, -42}}, 3), filled(solid(white)));
    s.add(Path::rect(-52, -14, 104, 14, 6), outlined(solid(orange.darker(0.15))));
}

void hydrant(Sprite& s)
{
    s.add(Path::rect(-30, -110, 60, 110, 14), outlined(shaded(red)));
    s.add(Path().move(-30, -110).cubic(-30, -150, 30, -150, 30, -110).close(), outlined(shaded(red)));
    s.add(Path::rect(-48, -84, 96, 26, 10), outlined(shaded(red.darker(0.1))));
    bolt(s, {0, -71}, 9, steel);
    s.add(Path::rect(-40, -12, 80, 12, 5), outlined(solid(red.darker(0.3))));
}

void palm(Sprite& s)
{
    tube(s, Path().move(0, 0).quad(10, -120, 40, -220), 26, c("#c98a4b"));
    // The rings slide right as they climb, to follow the leaning trunk: the one at y = -40 starts
    // at x = -5.2, the one at -160 at x = 9.2.
    for (double y : {-40.0, -80.0, -120.0, -160.0})
        s.add(Path().move(-10 + y * -0.12, y).line(16 + y * -0.12, y - 4), stroked(c("#8a5a34"), 4));
    const Pt top{40, -222};
    const Colour leaf = c("#3cc24f");
    for (double a : {-170.0, -135.0, -100.0, -65.0, -30.0, 5.0, 175.0}) {
        const double r = a * kPi / 180;
        // Tips lie on an ellipse of 130 by 80 around the crown, lowered by 50 so that the leaves
        // droop. With y running down, negative angles point up: 5 degrees ends near (170, -165),
        // -100 degrees near (17, -251).
        const Pt tip{top.x + 130 * std::cos(r), top.y + 80 * std::sin(r) + 50};
        Path p;
        p.move(top.x, top.y - 4)
            .quad((top.x + tip.x) / 2, top.y - 56 + (tip.y - top.y) * 0.3, tip.x, tip.y)
            .quad((top.x + tip.x) / 2, top.y + 4 + (tip.y - top.y) * 0.3, top.x, top.y + 12)
            .close();
        s.add(p, outlined(vertical(leaf.lighter(0.2), leaf.darker(0.1)), 6));
    }
    for (Pt p : {Pt{30, -210}, Pt{50, -206}})
        s.add(Path::circle(p.x, p.y, 12), outlined(solid(brown), 5));
}

void umbrella(Sprite& s)
{
    tube(s, Path().move(0, 0).line(0, -150), 8, white);
    Path canopy;
    canopy.move(-100, -140)
        .cubic(-90, -220, 90, -220, 100, -140)
        .quad(66, -156, 33, -140)
        .quad(0, -156, -33, -140)
        .quad(-66, -156, -100, -140)
        .close();
    s.add(canopy, outlined(vertical(red.lighter(0.1), red)));
    // The white panel ends in the same curve as the canopy's middle scallop, from 33 to -33
    // through (0, -156), so the two lower edges coincide. Change them together.
    s.add(Path().move(-33, -140).quad(-30, -190, 0, -196).quad(30, -190, 33, -140).quad(0, -156, -33, -140).close(),
          filled(solid(white)));
}

void sandcastle(Sprite& s)
{
    const Colour sand = c("#f2c46d");
    merged(s,
           {Path::rect(-80, -70, 160, 70, 8), Path::rect(-70, -120, 40, 60, 6), Path::rect(30, -120, 40, 60, 6),
            Path::rect(-24, -150, 48, 90, 6)},
           vertical(sand.lighter(0.2), sand.darker(0.1)), 6);
    s.add(Path().move(-14, 0).line(-14, -30).quad(0, -46, 14, -30).line(14, 0).close(),
          filled(solid(sand.darker(0.35))));
    tube(s, Path().move(0, -150).line(0, -196), 5, brown);
    s.add(Path::roundPoly({{2, -196}, {38, -186}, {2, -174}}, 3), outlined(solid(red), 4));
}

void crater(Sprite& s)
{
    rock(s, c("#a9a4d4"));
    for (Circle d : {Circle{-20, -30, 12}, Circle{24, -40, 8}})
        s.add(Path::circle(d.x, d.y, d.r), outlined(solid(c("#8681b8")), 4));
}

void rocket(Sprite& s)
{
    const Path fins = Path::roundPoly({{-54, 0}, {-30, -70}, {30, -70}, {54, 0}}, 10);
    s.add(fins, outlined(shaded(red)));
    s.add(Path().move(-30, -20).cubic(-40, -140, -10, -200, 0, -220).cubic(10, -200, 40, -140, 30, -20).close(),
          outlined(horizontal(white, c("#cfd8e8"))));
    s.add(Path::circle(0, -120, 18), outlined(radial(white, sky, 0.4, 0.4, 0.6)));
    s.add(Path().move(-26, -180).cubic(-16, -200, 16, -200, 26, -180).quad(0, -170, -26, -180).close(),
          filled(solid(red)));
}

void dish(Sprite& s)
{
    tube(s, Path().move(0, 0).line(0, -80), 12, steel);
    s.add(Path().move(-60, -130).quad(0, -60, 60, -110).close().transformed(Affine::rotate(-15, {0, -110})),
          outlined(horizontal(white, steel)));
    tube(s, Path().move(0, -100).line(20, -140), 5, steel);
    s.add(Path::circle(22, -144, 8), outlined(solid(red), 4));
}

} // namespace

const std::vector<TrackTheme>& trackThemes()
{
    // Built on the first call and kept for the whole run, so references to it stay valid. Values
    // fill the fields by position, and a swapped pair of colours would still compile. The ids are
    // also compared as text in themeDecorations() and landscape(), so renaming one means changing
    // those too.
    static const std::vector<TrackTheme> themes = {
        {"desert", "Desert", c("#7fd0ff"), c("#ffe6a8"), c("#f2b66b"), c("#e89a4a"), c("#e8a656"), c("#c97f3a"),
         c("#f6c86e")},
        {"forest", "Forest", c("#6cc8ff"), c("#d8f5ff"), c("#7bcf6a"), c("#3ea552"), c("#9a6538"), c("#74492a"),
         c("#4cc24f")},
        {"snow", "Snow", c("#8fd0ff"), c("#eef9ff"), c("#cfe6f7"), c("#f4fbff"), c("#d6ebfb"), c("#aacfee"),
         c("#ffffff")},
        {"city", "City", c("#7fa8ff"), c("#ffd3e6"), c("#9a9ee0"), c("#767bc4"), c("#5d5a73"), c("#4a4760"),
         c("#b9b6c9")},
        {"beach", "Beach", c("#5fd0ff"), c("#d4f6ff"), c("#ffe0a0"), c("#2fb6e8"), c("#f5d08a"), c("#e0b266"),
         c("#fff0c0")},
        {"moon", "Moon", c("#1d1b4a"), c("#4a3a8a"), c("#6d68a8"), c("#8e89c4"), c("#9a96c0"), c("#7a76a4"),
         c("#c4c0e6"), true},
    };
    return themes;
}

std::vector<Sprite> themeDecorations(const TrackTheme& t)
{
    std::vector<Sprite> out;
    // Takes plain functions and lambdas alike; the lambdas supply the extra argument that rock()
    // and pine() need. An id that matches no branch leaves the list empty, with no error.
    auto make = [&](const char* what, auto draw) {
        Sprite s = named(t, what);
        draw(s);
        out.push_back(std::move(s));
    };
    if (t.id == "desert") {
        make("cactus", cactus);
        make("rock", [](Sprite& s) { rock(s, c("#d9925a")); });
        make("sign", sign);
    } else if (t.id == "forest") {
        make("tree", tree);
        make("bush", bush);
        make("mushroom", mushroom);
    } else if (t.id == "snow") {
        make("snowman", snowman);
        make("pine", [](Sprite& s) { pine(s, true); });
        make("ice_rock", iceRock);
    } else if (t.id == "city") {
        make("lamp", lamp);
        make("cone", cone);
        make("hydrant", hydrant);
    } else if (t.id == "beach") {
        make("palm", palm);
        make("umbrella", umbrella);
        make("sandcastle", sandcastle);
    } else if (t.id == "moon") {
        make("crater", crater);
        make("rocket", rocket);
        make("dish", dish);
    }
    return out;
}

// Paints from back to front: sky, then sun and clouds or stars, then the far layer, then the near
// one. Shapes may run past w and h, so the caller should fix the sprite's frame, as addTracks()
// does; a fitted canvas would grow with them.
void landscape(Sprite& s, const TrackTheme& t, double w, double h, double horizon, std::optional<Pt> sunAt)
{
    skyFill(s, Box::of(0, 0, w, h), t.skyTop, t.skyBottom);
    // A width of 2560 gives 4 tiles. The lower limit of 1 matters below 320 px, where rounding
    // gives 0 and the sun's default position would divide by it.
    const int tiles = std::max(1, static_cast<int>(std::lround(w / 640)));
    if (t.night) {
        unsigned state = 7;
        for (int i = 0; i < 40 * tiles; ++i) {
            // The fixed seed gives the same stars on each run, and unsigned overflow simply wraps.
            // With 32-bit unsigned, a width of 2560 and a horizon of 470, the first star lands at
            // x = 597, y = 88.4. The width is used as a modulus, so it must be at least 1.
            state = state * 1103515245u + 12345u;
            const double x = (state >> 8) % static_cast<unsigned>(w),
                         y = ((state >> 4) % 1000) / 1000.0 * horizon * 0.8;
            s.add(Path::star(x, y, 4, 7, 2.5, 0, 1), filled(solid(i % 3 ? white : yellow)));
        }
        s.add(Path::circle(w * 0.3, horizon * 0.35, 60), outlined(radial(sky.lighter(0.3), blue, 0.4, 0.4, 0.6)));
        // The green patches repeat the planet's centre and must move with it. Their far edges
        // reach about 45 px from that centre, inside its radius of 60.
        blob(s, {{w * 0.3 - 20, horizon * 0.35 - 10, 22}, {w * 0.3 + 18, horizon * 0.35 + 14, 18}}, solid(green), 0);
    } else {
        sun(s, sunAt.value_or(Pt{w * 0.5 / tiles, horizon * 0.3}), 64);
        // Two clouds per 640 px, away from the sun and from the seams.
        for (int i = 0; i < 2 * tiles; ++i) {
            // The integer division i / 2 picks the tile and i % 2 the place within it: i = 3 gives
            // 640 + 500 + 0 = 1140. With several tiles the very first cloud is skipped, which
            // leaves seven at a width of 2560.
            const double x = 640.0 * (i / 2) + (i % 2 ? 500 : 150) + (i % 3) * 20;
            if (i == 0 && tiles > 1)
                continue;
            cloud(s, {x, horizon * (0.22 + 0.2 * (i % 2))}, 0.8 + 0.25 * (i % 3));
        }
    }
    if (t.id == "city") {
        // A skyline that repeats every 640 px.
        for (int k = 0; k < tiles; ++k)
            for (int i = 0; i < 8; ++i) {
                // Sizes depend on i alone, so each tile repeats the same row. The remainders make
                // short and tall alternate: heights 120, 191, 122, 193. Widths run from 60 to 97
                // at a spacing of 80, so a building may cover the edge of the one before it. The
                // extra 200 px carries the walls below the horizon, under the near layer.
                const double bw = 60 + (i * 37) % 40, bh = 120 + (i * 71) % 140, x = k * 640 + i * 80 + 4;
                s.add(Path::rect(x, horizon - bh, bw, bh + 200, 8), outlined(solid(t.far), 6));
                // All windows of a building form one path and so one shape. The first building, 60
                // wide and 120 high, gets two columns and three rows; the loop limits keep windows
                // off the right wall and the horizon.
                Path windows;
                for (double wy = horizon - bh + 18; wy < horizon - 20; wy += 28)
                    for (double wx = x + 12; wx < x + bw - 18; wx += 22)
                        windows.append(Path::rect(wx, wy, 10, 14, 3));
                s.add(windows, filled(solid(Colour::hex("#fff3a0"))));
            }
    } else {
        hills(s, {w, horizon - 40, 70, tiles, 0.7}, h, vertical(t.far.lighter(0.1), t.far));
    }
    // The sea starts 10 px left of the canvas and ends 10 px right of it, so its side outlines
    // fall outside and no vertical line shows where the background repeats.
    if (t.id == "beach")
        s.add(Path::rect(-10, horizon + 30, w + 20, h, 0), outlined(vertical(t.near.lighter(0.2), t.near), 6));
    else
        hills(s, {w, horizon + 60, 45, 2 * tiles, 2.1}, h, vertical(t.near.lighter(0.15), t.near));
}

} // namespace artgen
