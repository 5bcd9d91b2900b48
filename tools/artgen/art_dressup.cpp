// The Workshop's dress-up pictures (stems start "dress_"): a truck to decorate whose body is drawn in
// white so the paint colour tints it, its trim, roof lights, stickers, horns, the paint pot, the prop
// panel with its page arrows, the lock cover and the video badge. Wheels come from the twenty trucks.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/workshop.h"

namespace artgen {

using namespace palette;

namespace {

const Colour kPaintWhite = Colour::hex("#ffffff");
const Colour kPaintShade = Colour::hex("#dfe3ee");

// The truck's body and cab in white (tinted by the paint), 620 x 300 px; the wheels sit at x -170 and
// +190, y 110 (their centres), drawn by the scene.
Sprite truckBody()
{
    Sprite s("dress_truck_body");
    s.setFrame(Box{-310, -170, 310, 130});
    s.add(Path::rect(-300, -150, 380, 230, 26), outlined(vertical(kPaintWhite, kPaintShade)));
    s.add(Path::roundPoly({{90, -110}, {210, -110}, {290, -10}, {300, 80}, {90, 80}}, {20, 26, 30, 16, 8}),
          outlined(vertical(kPaintWhite, kPaintShade)));
    return s;
}

// What the paint does not cover: windows, bumper, lamps, mudguards, the load box's ribs.
Sprite truckTrim()
{
    Sprite s("dress_truck_trim");
    s.setFrame(Box{-310, -170, 310, 130});
    s.add(Path::roundPoly({{112, -90}, {196, -90}, {256, -16}, {112, -16}}, 12), outlined(vertical(glass, sky)));
    shine(s, Path().move(130, -74).line(150, -34), 8, 0.6);
    s.add(Path::rect(190, 72, 120, 30, 12), outlined(shaded(steel)));
    s.add(Path::circle(282, 16, 16), outlined(solid(yellow), 5));
    Path ribs;
    for (double x = -250; x < 60; x += 70)
        ribs.move(x, -130).line(x, 60);
    s.add(ribs, stroked(Colour::hex("#c5cad8"), 6));
    for (double cx : {-170.0, 190.0})
        s.add(Path().move(cx - 82, 80).cubic(cx - 80, 10, cx + 80, 10, cx + 82, 80), stroked(ink, 10));
    s.add(Path::rect(120, 0, 50, 10, 5), filled(solid(ink.lighter(0.4))));
    return s;
}

// A roof light: a dome on a base in one colour, or a two-colour bar.
Sprite roofLight(const std::string& name, Colour a, Colour b, int kind)
{
    Sprite s(name);
    s.setFrame(Box{-70, -60, 70, 40});
    s.add(Path::rect(-56, 14, 112, 22, 10), outlined(shaded(grey)));
    if (kind == 0) {
        s.add(Path().move(-40, 16).cubic(-40, -56, 40, -56, 40, 16).close(), outlined(radial(a.lighter(0.45), a)));
    } else if (kind == 1) {
        s.add(Path::rect(-60, -22, 60, 38, 14), outlined(radial(a.lighter(0.45), a)));
        s.add(Path::rect(0, -22, 60, 38, 14), outlined(radial(b.lighter(0.45), b)));
    } else {
        s.add(Path::star(0, -12, 5, 44, 20, -90, 4), outlined(radial(a.lighter(0.5), a)));
        s.add(Path::circle(0, -10, 10), filled(solid(b)));
    }
    shine(s, Path().move(-18, -22).quad(-14, -34, -4, -38), 6, 0.7);
    return s;
}

// A round sticker with a white edge and a picture.
Sprite sticker(const std::string& name, Colour back, int picture)
{
    Sprite s(name);
    s.setFrame(Box{-80, -80, 80, 80});
    s.add(Path::circle(0, 0, 70), outlined(solid(white)));
    s.add(Path::circle(0, 0, 58), filled(radial(back.lighter(0.35), back)));
    switch (picture) {
    case 0: s.add(Path::star(0, 2, 5, 44, 20, -90, 4), outlined(solid(yellow), 5)); break;
    case 1:
        s.add(Path().move(0, 40).cubic(-70, -6, -30, -56, 0, -20).cubic(30, -56, 70, -6, 0, 40).close(),
              outlined(solid(red), 5));
        break;
    case 2:
        s.add(Path::roundPoly({{10, -46}, {-26, 6}, {0, 6}, {-10, 46}, {28, -8}, {2, -8}}, 4),
              outlined(solid(yellow), 5));
        break;
    case 3:
        s.add(Path::circle(0, 0, 36), outlined(solid(yellow), 5));
        s.add(Path::circle(-13, -10, 6), filled(solid(ink)));
        s.add(Path::circle(13, -10, 6), filled(solid(ink)));
        s.add(Path().move(-20, 10).quad(0, 30, 20, 10), stroked(ink, 6));
        break;
    case 4:
        s.add(Path::ellipse(0, 14, 24, 20), outlined(solid(brown), 5));
        for (double x : {-26.0, -9.0, 9.0, 26.0})
            s.add(Path::circle(x, -18 + std::abs(x) * 0.4, 9), outlined(solid(brown), 4));
        break;
    case 5:
        s.add(Path::roundPoly({{-40, 24}, {-22, -30}, {0, 4}, {22, -30}, {40, 24}}, 8), outlined(solid(orange), 5));
        break;
    case 6:
        s.add(Path::circle(0, 0, 26), outlined(solid(yellow), 5));
        for (int i = 0; i < 8; ++i) {
            const double t = i * kPi / 4;
            s.add(Path().move(34 * std::cos(t), 34 * std::sin(t)).line(46 * std::cos(t), 46 * std::sin(t)),
                  stroked(yellow, 8));
        }
        break;
    default:
        s.add(Path::circle(-14, 6, 18), outlined(solid(white), 5));
        s.add(Path::circle(16, -2, 24), outlined(solid(white), 5));
        break;
    }
    return s;
}

// A horn: a trumpet bell on a short pipe, pointing right.
Sprite horn(const std::string& name, Colour c, double bell)
{
    Sprite s(name);
    s.setFrame(Box{-90, -60, 90, 60});
    tube(s, Path().move(-74, 10).line(-10, 10), 18, steel);
    s.add(Path().move(-14, 0).line(40, -bell).quad(58, 0, 40, bell).close(), outlined(vertical(c.lighter(0.3), c)));
    s.add(Path::ellipse(46, 0, 12, bell * 0.9), outlined(solid(c.darker(0.3)), 5));
    s.add(Path::rect(-86, 0, 20, 30, 6), outlined(shaded(grey)));
    shine(s, Path().move(4, -10).line(30, -bell * 0.7), 5, 0.6);
    return s;
}

// A paint pot brimming over, white so each button takes its colour's tint.
Sprite paintPot()
{
    Sprite s("dress_paint");
    s.setFrame(Box{-70, -80, 70, 80});
    s.add(Path::rect(-50, -30, 100, 100, 18), outlined(vertical(kPaintWhite, kPaintShade)));
    s.add(Path::ellipse(0, -32, 54, 16), outlined(solid(kPaintWhite)));
    // Paint running over the rim.
    s.add(Path()
              .move(-40, -34)
              .line(-40, 6)
              .quad(-30, 18, -22, 6)
              .line(-22, -20)
              .line(4, -20)
              .line(4, 26)
              .quad(14, 40, 24, 26)
              .line(24, -34)
              .close(),
          outlined(solid(kPaintWhite), 5));
    s.add(Path().move(-30, 50).line(30, 50), stroked(Colour::hex("#c5cad8"), 8));
    shine(s, Path().move(36, -6).line(36, 40), 6, 0.5);
    return s;
}

// The prop panel: a tall rounded card with a soft top.
Sprite propPanel(const std::string& name, double w, double h)
{
    Sprite s(name);
    s.setFrame(Box{-w / 2 - 6, -h / 2 - 6, w / 2 + 6, h / 2 + 6});
    s.add(Path::rect(-w / 2, -h / 2, w, h, 36), outlined(vertical(Colour::hex("#fff4d6"), Colour::hex("#ffd98a"))));
    s.add(Path::rect(-w / 2 + 16, -h / 2 + 16, w - 32, h - 32, 26), filled(solid(Colour::hex("#fffaf0"))));
    return s;
}

Sprite pageArrow(const std::string& name, bool up)
{
    Sprite s(name);
    s.setFrame(Box{-56, -56, 56, 56});
    s.add(Path::circle(0, 0, 48), outlined(radial(sky.lighter(0.3), blue)));
    const double d = up ? 1 : -1;
    s.add(Path::roundPoly({{0, -22 * d}, {26, 12 * d}, {-26, 12 * d}}, 6), outlined(solid(white), 5));
    return s;
}

// Lays over a locked prop: a dim veil.
Sprite lockCover()
{
    Sprite s("dress_lock_cover");
    s.setFrame(Box{-60, -60, 60, 60});
    Style veil = filled(solid(ink));
    veil.opacity = 0.45;
    s.add(Path::rect(-56, -56, 112, 112, 24), veil);
    s.add(Path::rect(-50, -50, 100, 100, 20), stroked(white, 5)); // the edge says "not yet"
    return s;
}

// The badge on a locked prop: a padlock with a play sign (watch a video to open it).
Sprite videoBadge()
{
    Sprite s("dress_badge_video");
    s.setFrame(Box{-56, -56, 56, 56});
    s.add(Path::circle(0, 0, 48), outlined(radial(Colour::hex("#ffe066"), orange)));
    s.add(Path().move(-16, -6).cubic(-16, -38, 16, -38, 16, -6), stroked(ink, 8));
    s.add(Path::rect(-24, -8, 48, 36, 8), outlined(solid(steel), 5));
    s.add(Path::roundPoly({{-6, 0}, {10, 10}, {-6, 20}}, 3), filled(solid(red)));
    return s;
}

} // namespace

void addDressup(ArtKit& kit)
{
    kit.add(truckBody(), "workshop");
    kit.add(truckTrim(), "workshop");
    const struct {
        Colour a, b;
        int kind;
    } lights[] = {{red, red, 0},      {blue, blue, 0},  {orange, orange, 0}, {red, blue, 1},
                  {green, yellow, 1}, {yellow, red, 2}, {purple, pink, 2}};
    for (int i = 0; i < 7; ++i)
        kit.add(roofLight("dress_light_" + std::to_string(i), lights[i].a, lights[i].b, lights[i].kind), "workshop");
    const Colour stickerBacks[] = {blue, pink, purple, orange, lime, teal, sky, green};
    for (int i = 0; i < 8; ++i)
        kit.add(sticker("dress_sticker_" + std::to_string(i), stickerBacks[i], i), "workshop");
    const Colour horns[] = {yellow, red, steel, purple};
    for (int i = 0; i < 4; ++i)
        kit.add(horn("dress_horn_" + std::to_string(i), horns[i], 26 + i * 8), "workshop");
    kit.add(paintPot(), "workshop");
    kit.add(propPanel("dress_panel", 260, 560), "workshop");
    kit.add(propPanel("dress_panel_parts", 560, 170), "workshop");
    kit.add(pageArrow("dress_page_up", true), "workshop");
    kit.add(pageArrow("dress_page_down", false), "workshop");
    kit.add(lockCover(), "workshop");
    kit.add(videoBadge(), "workshop");
}

} // namespace artgen
