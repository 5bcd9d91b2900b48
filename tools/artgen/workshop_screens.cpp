// The Workshop's screens: the garage front (home), four garage interiors (one per grade), the title,
// the roller doors that open onto the home screen, grade buttons, the finished-grade star, the terms
// notice and the activity cards of the menu. Backgrounds are 1600 x 720 px like the truck game's.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/glyphs.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_pieces.h"
#include "tools/artgen/workshop.h"

namespace artgen {

using namespace palette;

namespace {

Colour hex(const char* h) { return Colour::hex(h); }

void rollerDoor(Sprite& s, Box b, Colour c)
{
    s.add(Path::rect(b.x0, b.y0, b.width(), b.height(), 10), outlined(vertical(c.lighter(0.15), c.darker(0.1))));
    Path slats;
    for (double y = b.y0 + 36; y < b.y1 - 10; y += 36)
        slats.move(b.x0 + 10, y).line(b.x1 - 10, y);
    s.add(slats, stroked(c.darker(0.2), 5));
}

Sprite home()
{
    Sprite s("ws_bg_home");
    s.setFrame(screenFrame());
    s.add(Path::rect(0, kScreenTop, kScreenW, kScreenBleed + 1), filled(solid(hex("#5fd0ff"))));
    skyFill(s, Box::of(0, 0, kScreenW, kScreenH), hex("#5fd0ff"), hex("#c8f0ff"));
    // The sun on the right, clear of the settings gear at the top left.
    sun(s, {1290, 110}, 70);
    cloud(s, {440, 90}, 0.9); // clear of the "Pick a grade!" title, whatever its language
    cloud(s, {190, 270}, 0.8);
    HillLine far{1600, 430, 40, 3, 0.5};
    hills(s, far, kScreenBottom, vertical(hex("#9be37a"), hex("#6cc75a")));
    // The garage: walls, a striped roof, the sign plate and two roller doors.
    s.add(Path::rect(300, 230, 1000, 380, 14), outlined(shaded(hex("#ffe0a3"))));
    Path roof = Path::roundPoly({{250, 250}, {420, 150}, {1180, 150}, {1350, 250}}, 16);
    s.add(roof, outlined(shaded(red)));
    Path stripes;
    for (double x = 460; x < 1160; x += 90)
        stripes.append(Path::rect(x, 160, 44, 84, 10));
    s.add(stripes, filled(solid(white.mix(red, 0.15))));
    rollerDoor(s, Box{360, 330, 760, 610}, hex("#8fa2c8"));
    rollerDoor(s, Box{840, 330, 1240, 610}, hex("#8fa2c8"));
    for (double x : {330.0, 1270.0})
        s.add(Path::rect(x - 14, 300, 28, 310, 8), outlined(shaded(blue)));
    // Yard, kerb and a tyre stack.
    s.add(Path::rect(-10, 600, 1620, kScreenBottom - 590), outlined(vertical(hex("#8b8fa8"), hex("#6d7190"))));
    Path dashes;
    for (double x = 20; x < 1600; x += 140)
        dashes.append(Path::rect(x, 700, 80, 14, 7)); // low: the buttons' captions read on plain road
    s.add(dashes, filled(solid(yellow)));
    for (int i = 0; i < 3; ++i) {
        s.add(Path::rect(1390, 540 - i * 50, 150, 56, 26), outlined(solid(tyre)));
        s.add(Path::rect(1430, 554 - i * 50, 70, 26, 13), filled(solid(tyre.darker(0.4))));
    }
    return s;
}

Sprite interior(int grade, Colour wall, Colour accent)
{
    Sprite s("ws_bg_grade_" + std::to_string(grade));
    s.setFrame(screenFrame());
    s.add(Path::rect(0, kScreenTop, kScreenW, kScreenBottom - kScreenTop), filled(vertical(wall.lighter(0.25), wall)));
    Path seams;
    for (double x = 0; x <= 1600; x += 200)
        seams.move(x, kScreenTop).line(x, 520);
    s.add(seams, stroked(wall.darker(0.08), 5));
    // A window onto the sunny yard.
    s.add(Path::rect(560, 70, 480, 260, 24), outlined(solid(steel)));
    skyFill(s, Box::of(580, 90, 440, 220), hex("#5fd0ff"), hex("#c8f0ff"));
    HillLine h{440, 250, 24, 2, 1.0};
    Sprite view("view");
    hills(view, h, 220, vertical(lime, green));
    s.add(view, Affine::translate(580, 90));
    s.add(Path::rect(580, 90, 440, 220, 0), stroked(ink, 6));
    s.add(Path().move(800, 90).line(800, 310), stroked(steel, 14));
    s.add(Path().move(800, 90).line(800, 310), stroked(ink, 4));
    // Tool board and tyre stack.
    s.add(Path::rect(80, 110, 330, 230, 20), outlined(shaded(accent)));
    const Colour handles[] = {red, blue, yellow, green};
    for (int i = 0; i < 4; ++i) {
        const double x = 130 + i * 76;
        tube(s, Path().move(x, 150).line(x, 290), 12, handles[i]);
        s.add(Path::circle(x, 150, 16), outlined(solid(steel), 5));
    }
    for (int i = 0; i < 3; ++i) {
        const double y = 500 - i * 64;
        s.add(Path::rect(1230, y - 60, 200, 64, 30), outlined(solid(tyre)));
        s.add(Path::rect(1290, y - 44, 80, 32, 16), filled(solid(tyre.darker(0.4))));
    }
    // The grade's number on a plate above the door.
    s.add(Path::rect(1180, 60, 120, 100, 24), outlined(shaded(accent)));
    Lettering look;
    look.height = 60;
    drawText(s, std::to_string(grade), {1240, 110}, look);
    // Floor.
    s.add(Path::rect(-10, 520, 1620, kScreenBottom - 510), outlined(vertical(hex("#a7adc2"), hex("#7d839b"))));
    s.add(Path::rect(-10, 520, 1620, 24), filled(solid(yellow)));
    Path tiles;
    const double floorEnd = kScreenBottom + 10, spread = 1 + 0.6 * (floorEnd - 544) / 186;
    for (double x = -560; x < 2160; x += 160)
        tiles.move(x, 544).line(800 + (x - 800) * spread, floorEnd);
    s.add(tiles, stroked(hex("#8e94ab"), 4));
    return s;
}

Sprite logo()
{
    Sprite s("ws_logo");
    s.setFrame(Box{-460, -150, 460, 150});
    s.add(Path::roundPoly({{-420, -70}, {420, -92}, {436, 90}, {-430, 104}}, 56), outlined(solid(ink.lighter(0.1)), 8));
    s.add(Path::roundPoly({{-410, -84}, {412, -104}, {426, 78}, {-420, 92}}, 52),
          outlined(vertical(yellow.lighter(0.2), orange), 8));
    // The plate is left blank: the scenes letter the Workshop's name on it in the player's language.
    for (Pt p : {Pt{-420, -96}, Pt{430, -112}, Pt{410, 104}})
        s.add(Path::star(p.x, p.y, 5, 30, 13, 10, 5), outlined(solid(yellow), 6));
    return s;
}

// One half of the roller door that covers the screen; its image empties towards its outer edge.
Sprite door(bool left)
{
    Sprite s(left ? "ws_door_left" : "ws_door_right");
    // As tall as the backgrounds, bleed included: it covers 4:3 screens too.
    s.setFrame(Box::of(0, kScreenTop, 800, kScreenBottom - kScreenTop));
    s.add(Path::rect(0, kScreenTop, 800, kScreenBottom - kScreenTop), filled(vertical(hex("#a9b8d8"), hex("#7f90b8"))));
    Path slats;
    for (double y = 40 - 48 * 3; y < kScreenBottom; y += 48)
        slats.move(0, y).line(800, y);
    s.add(slats, stroked(hex("#6d7ea8"), 6));
    const double edge = left ? 790 : 10;
    s.add(Path().move(edge, kScreenTop).line(edge, kScreenBottom), stroked(red, 20));
    s.add(Path::rect(left ? 700 : 40, 330, 60, 60, 16), outlined(shaded(yellow)));
    return s;
}

Sprite gradeButton(int grade, Colour c)
{
    Sprite s("ws_grade_" + std::to_string(grade));
    s.setFrame(Box{-110, -110, 110, 110});
    s.add(Path::circle(0, 8, 92), outlined(solid(c.darker(0.4))));
    s.add(Path::circle(0, 0, 92), outlined(vertical(c.lighter(0.25), c.darker(0.05))));
    s.add(Path::circle(0, 0, 80), stroked(c.lighter(0.35), 5));
    s.add(Path::ellipse(0, -52, 56, 20), glow(white, 0.3));
    Lettering look;
    look.height = 96;
    drawText(s, std::to_string(grade), {0, 4}, look);
    return s;
}

// The truck game's menu button into the Workshop: a round orange button with a spanner.
Sprite workshopButton()
{
    Sprite s("btn_workshop");
    const double r = 60, half = r + 14;
    s.setFrame(Box{-half, -half, half, half});
    const Colour c = orange;
    s.add(Path::circle(0, 6, r), outlined(solid(c.darker(0.4))));
    s.add(Path::circle(0, 0, r), outlined(vertical(c.lighter(0.25), c.darker(0.05))));
    s.add(Path::circle(0, 0, r - 9), stroked(c.lighter(0.35), 4));
    s.add(Path::ellipse(0, -r * 0.55, r * 0.6, r * 0.22), glow(white, 0.3));
    Sprite spanner("spanner");
    spanner.add(Path::rect(-9, -22, 18, 58, 9), outlined(vertical(white, white.darker(0.08)), 6));
    spanner.add(Path::roundPoly({{-24, -44},
                                 {-8, -44},
                                 {-8, -28},
                                 {8, -28},
                                 {8, -44},
                                 {24, -44},
                                 {24, -22},
                                 {10, -10},
                                 {-10, -10},
                                 {-24, -22}},
                                5),
                outlined(vertical(white, white.darker(0.08)), 6));
    s.add(spanner, Affine::rotate(40));
    return s;
}

Sprite star()
{
    Sprite s("ws_star");
    s.setFrame(Box{-60, -60, 60, 60});
    s.add(Path::star(0, 4, 5, 52, 24, 0, 8), outlined(solid(orange.darker(0.2))));
    s.add(Path::star(0, 0, 5, 52, 24, 0, 8), outlined(vertical(hex("#fff07a"), yellow)));
    shine(s, Path().move(-16, -20).line(-4, -34), 6, 0.8);
    return s;
}

Sprite termsPanel()
{
    Sprite s("ws_panel_terms");
    s.setFrame(Box::of(0, 0, 760, 420));
    s.add(Path::rect(10, 22, 740, 390, 44), outlined(solid(ink.lighter(0.15)), 8));
    s.add(Path::rect(10, 10, 740, 390, 44), outlined(vertical(white, cream.darker(0.05)), 8));
    // The teal band is left blank for the greeting, lettered by the scene in the player's language.
    s.add(Path::rect(40, 40, 680, 90, 30), outlined(shaded(teal), 6));
    return s;
}

Sprite card(const std::string& name, Colour c)
{
    Sprite s(name);
    s.setFrame(Box::of(0, 0, 320, 320));
    s.add(Path::rect(12, 22, 296, 290, 44), outlined(solid(c.darker(0.4))));
    s.add(Path::rect(12, 12, 296, 290, 44), outlined(vertical(c.lighter(0.3), c)));
    s.add(Path::rect(36, 36, 248, 242, 30), filled(solid(white.mix(c, 0.12))));
    return s;
}

} // namespace

void addWorkshopScreens(ArtKit& kit)
{
    kit.add(home(), "workshop");
    const Colour walls[] = {hex("#8fc8f0"), hex("#98e0b4"), hex("#ffc79a"), hex("#c9b0f5")};
    const Colour accents[] = {orange, blue, teal, pink};
    for (int g = 0; g < 4; ++g)
        kit.add(interior(g + 1, walls[g], accents[g]), "workshop");
    kit.add(logo(), "workshop");
    kit.add(door(true), "workshop");
    kit.add(door(false), "workshop");
    const Colour grades[] = {green, blue, orange, purple};
    for (int g = 0; g < 4; ++g)
        kit.add(gradeButton(g + 1, grades[g]), "workshop");
    kit.add(star(), "workshop");
    kit.add(workshopButton(), "ui");
    kit.add(termsPanel(), "workshop");
    kit.add(card("ws_card_green", green), "workshop");
    kit.add(card("ws_card_purple", purple), "workshop");
}

} // namespace artgen
