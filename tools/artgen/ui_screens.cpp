// Full screens and big interface pictures: backgrounds, the title logo, pop-up panels, the countdown
// and the level cards of the selection screen.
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

// Composes the large interface pictures: the logo, three backgrounds, the pop-up panels, the
// countdown bursts and sixteen level cards. addScreens is the entry point; its helpers either
// return a finished sprite or, like sunburst, paint onto one that is passed in. Everything is
// stacked in the order it is added, so backgrounds come first and text or rims last. Panels and
// bursts are drawn around the origin, backgrounds in screen coordinates and cards from their top
// left corner.
void sunburst(Sprite& s, Pt c, Colour a, Colour b, int rays, double reach)
{
    // Fills from kScreenTop to kScreenBottom and not just from 0 to kScreenH, so the picture also
    // covers the parts that are seen on taller screens.
    s.add(Path::rect(0, kScreenTop, kScreenW, kScreenBottom - kScreenTop),
          filled(radial(a.lighter(0.3), a, 0.5, 0.45, 0.7)));
    Path p;
    for (int i = 0; i < rays; ++i) {
        // Each ray takes half of its share of the circle. With 24 rays a share is 15 degrees: 7.5
        // of ray, then 7.5 of gap. The reach has to exceed the distance from the centre to the
        // farthest corner, or the rays' straight ends would show.
        const double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
        p.move(c.x, c.y)
            .line(c.x + reach * std::cos(a0), c.y + reach * std::sin(a0))
            .line(c.x + reach * std::cos(a1), c.y + reach * std::sin(a1))
            .close();
    }
    Style rayStyle = filled(solid(b));
    rayStyle.opacity = 0.55;
    s.add(p, rayStyle);
}

Sprite screen(const std::string& name)
{
    Sprite s(name);
    s.setFrame(screenFrame());
    return s;
}

Sprite logo()
{
    Sprite s("logo_truckyard");
    s.setFrame(Box{-580, -180, 580, 180});
    s.add(Path::roundPoly({{-520, -70}, {520, -100}, {540, 100}, {-530, 120}}, 60),
          outlined(solid(ink.lighter(0.1)), 8));
    s.add(Path::roundPoly({{-510, -84}, {512, -112}, {530, 86}, {-520, 104}}, 56),
          outlined(vertical(sky.lighter(0.3), blue), 8));
    Path dashes;
    // Ten dashes, from x = -440 to 370. The -0.02 slope lifts them from about y = 79 on the left
    // to 63 on the right, following the tilt of the board.
    for (double x = -440; x < 440; x += 90)
        dashes.append(Path::rect(x, 70 - x * 0.02, 46, 12, 6));
    s.add(dashes, filled(solid(white.mix(sky, 0.3))));
    Lettering look;
    look.height = 150, look.outline = 9, look.wave = 0.12, look.tilt = 4;
    // One colour for each of the nine letters.
    look.colours = {yellow, orange, red, pink, purple, sky, lime, yellow, orange};
    // The word is first measured at height 150, then the height is scaled to bring it to 960 wide:
    // a measured 1200 would give a height of 120. Outline and the other settings are filled in
    // before this, since the measurement takes the whole look.
    look.height *= 960 / textWidth("TRUCKYARD", look);
    drawText(s, "TRUCKYARD", {0, -6}, look);
    for (Pt p : {Pt{-520, -110}, Pt{530, -128}, Pt{500, 120}})
        s.add(Path::star(p.x, p.y, 5, 34, 15, 10, 5), outlined(solid(yellow), 6));
    return s;
}

// The title ribbon is left blank: the scene letters the title over it in the player's language.
Sprite panel(const std::string& name, Colour c)
{
    Sprite s(name);
    s.setFrame(Box{-380, -300, 380, 300});
    s.add(Path::rect(-350, -210, 700, 500, 56), outlined(solid(c.darker(0.45)), 8));
    s.add(Path::rect(-350, -224, 700, 500, 56), outlined(vertical(c.lighter(0.25), c.darker(0.05)), 8));
    // The cream area leaves a margin of 32 at the sides and at the bottom of the coloured body. At
    // the top it starts at -150, which is 40 below the ribbon's lower edge.
    s.add(Path::rect(-318, -150, 636, 394, 38), outlined(solid(cream), 6));
    // Title ribbon with folded ends.
    for (double d : {-1.0, 1.0}) {
        // Multiplying x by d mirrors one outline to both sides; the point at d * 310 is the notch.
        // The inner edge at 250 lies behind the ribbon's front, which is added next and reaches
        // about 300, and the ends hang 20 below it.
        const Path end =
            Path::roundPoly({{d * 250, -250}, {d * 340, -250}, {d * 310, -210}, {d * 340, -170}, {d * 250, -170}}, 8);
        s.add(end, outlined(solid(red.darker(0.25)), 7));
    }
    s.add(Path::roundPoly({{-290, -290}, {290, -290}, {300, -190}, {-300, -190}}, 22),
          outlined(vertical(red.lighter(0.15), red.darker(0.05)), 8));
    shine(s, Path().move(-250, -272).line(250, -272), 8, 0.5);
    return s;
}

// A burst as wide as `sized` lettered, with `text` on it (numbers; "GO!" is lettered by the scene over a
// blank burst, in the player's language).
Sprite countdown(const std::string& name, const std::string& sized, const std::string& text, Colour c)
{
    Sprite s(name);
    Lettering look;
    look.height = 150, look.outline = 10, look.colours = {white};
    // Half the canvas width: half the lettering plus 50, but at least 160 so that single digits
    // share a round burst. A text 300 wide gives 200, one 200 wide would give 150 and is raised to
    // 160.
    const double w = std::max(160.0, textWidth(sized, look) / 2 + 50);
    s.setFrame(Box{-w, -160, w, 160});
    // Stretches the burst sideways only, to stop 10 short of the canvas edge. At w = 160 the
    // factor is 1; at w = 200 it is 190 / 150, about 1.27.
    s.add(Path::star(0, 0, 14, 150, 118, 0, 10).transformed(Affine::scale((w - 10) / 150, 1)),
          outlined(vertical(c.lighter(0.3), c), 8));
    if (!text.empty())
        drawText(s, text, {0, -6}, look);
    return s;
}

Sprite levelCard(int level, const TrackTheme& t)
{
    char name[32];
    // Pads to two digits, so level 7 becomes "level_07" and names sort in level order.
    std::snprintf(name, sizeof name, "level_%02d", level);
    Sprite s(name);
    s.setFrame(Box::of(0, 0, 300, 230));
    // A miniature of the theme on a rounded card.
    s.add(Path::rect(8, 14, 284, 208, 30), outlined(solid(ink.lighter(0.1)), 7));
    // The face has no outline yet. Hill and ground are painted over it, and the rim stroked after
    // them covers their cut edges.
    s.add(Path::rect(8, 8, 284, 208, 30), filled(vertical(t.skyTop, t.skyBottom)));
    // Hills without the sky, kept inside the card's straight middle.
    HillLine h{284, 150, 20, 1, 1.0 * level};
    Path hill;
    std::vector<Pt> pts;
    // Steps of 14 give 21 points from 10 to 290; the limit of 290.5 keeps the last one in. The
    // hill line is 284 wide and starts at the card's edge, hence x - 8.
    for (double x = 10; x <= 290.5; x += 14)
        pts.push_back({x, hillY(h, x - 8)});
    hill = Path::smooth(pts, false);
    // Closes the hill at y = 190, below the start of the ground at 176, so that the ground hides
    // its flat bottom.
    hill.line(290, 190).line(10, 190).close();
    if (t.night) {
        for (Pt p : {Pt{40, 40}, Pt{110, 30}, Pt{70, 90}, Pt{260, 40}})
            s.add(Path::star(p.x, p.y, 4, 8, 3, 0, 1), filled(solid(white)));
    } else {
        s.add(Path::circle(60, 58, 26), outlined(solid(yellow), 5));
        cloud(s, {112, 50}, 0.35);
    }
    s.add(hill, outlined(solid(t.far), 5));
    // Only the lower two corners are rounded, by 30 like the card itself, so that the ground
    // follows the card's outline.
    s.add(Path::roundPoly({{8, 176}, {292, 176}, {292, 216}, {8, 216}}, {0, 0, 30, 30}),
          filled(vertical(t.edge, t.ground)));
    s.add(Path::rect(8, 8, 284, 208, 30), stroked(ink, 7));
    std::vector<Sprite> decos = themeDecorations(t);
    // The check also guards the remainder, which is undefined for a size of zero. With three
    // decorations, level 7 takes index 1.
    if (!decos.empty())
        s.add(decos[static_cast<size_t>(level) % decos.size()], Affine::translate(70, 186) * Affine::scale(0.6, 0.6));
    s.add(Path::circle(196, 100, 56), outlined(vertical(white, cream), 7));
    Lettering look;
    look.height = 52, look.outline = 6, look.colours = {orange};
    look.shadow = false;
    drawText(s, std::to_string(level), {196, 100}, look);
    return s;
}

} // namespace

void addScreens(ArtKit& kit)
{
    kit.add(logo(), "ui");

    Sprite splash = screen("bg_splash");
    sunburst(splash, {kScreenW / 2, kScreenH * 0.45}, yellow, Colour::hex("#ffeb80"), 24, 1400);
    hills(splash, {kScreenW, 640, 30, 2, 0.4}, kScreenBottom, vertical(lime, green));
    kit.add(splash, "ui");

    Sprite menu = screen("bg_menu");
    // A band of plain sky above the landscape; its extra unit of height makes it overlap what is
    // drawn below, so no hairline shows between them.
    menu.add(Path::rect(0, kScreenTop, kScreenW, kScreenBleed + 1), filled(solid(trackThemes()[1].skyTop)));
    // The sun on the right, clear of the settings gear at the top left.
    landscape(menu, trackThemes()[1], kScreenW, kScreenH, 470, Pt{1280, 300});
    // The road, and below it a kerb and a verge (seen on 4:3 screens).
    menu.add(Path::rect(-10, 756, kScreenW + 20, kScreenBottom - 746), outlined(vertical(lime, green), 7));
    // The kerb overlaps the verge by 6 and is painted after it; the road then covers everything
    // down to y = 734. All three run 10 past both sides, which keeps their end outlines off the
    // screen.
    menu.add(Path::rect(-10, 734, kScreenW + 20, 28), outlined(solid(Colour::hex("#c9c6d8")), 7));
    menu.add(Path::rect(-10, 600, kScreenW + 20, 134), outlined(solid(Colour::hex("#5d5a73")), 7));
    Path lanes;
    for (double x = 20; x < kScreenW; x += 140)
        lanes.append(Path::rect(x, 650, 80, 14, 7));
    menu.add(lanes, filled(solid(Colour::hex("#f5e27a"))));
    kit.add(menu, "ui");

    Sprite selection = screen("bg_selection");
    sunburst(selection, {kScreenW / 2, kScreenH * 0.42}, sky, Colour::hex("#b8ecff"), 28, 1400);
    selection.add(Path::rect(-10, 560, kScreenW + 20, kScreenBottom - 550),
                  outlined(vertical(purple.lighter(0.2), purple.darker(0.1)), 7));
    Path floorLines;
    // How far the floor lines have fanned out by the bottom edge: 1.8 times their distance from
    // the middle at 168 below the horizon. Scaling by the real depth keeps their angles when the
    // bleed changes; a depth of 280 gives about 2.33.
    const double floorEnd = kScreenBottom + 10, spread = 1 + 0.8 * (floorEnd - 562) / 168;
    for (double x = -400; x < kScreenW + 400; x += 120)
        floorLines.move(x, 562).line(kScreenW / 2 + (x - kScreenW / 2) * spread, floorEnd);
    selection.add(floorLines, stroked(purple.darker(0.2), 4));
    kit.add(selection, "ui");

    kit.add(panel("panel_pause", blue), "ui");
    Sprite done = panel("panel_complete", green);
    // The middle star is bigger and 30 higher, at y = -50; the outer two sit at x = -160 and 160,
    // tilted 12 degrees in opposite directions.
    for (int i = -1; i <= 1; ++i)
        done.add(Path::star(i * 160, -20 - (i == 0 ? 30 : 0), 5, i == 0 ? 92 : 74, i == 0 ? 40 : 32, i * 12, 10),
                 outlined(vertical(Colour::hex("#fff3a0"), yellow), 8));
    kit.add(done, "ui");
    Sprite failed = panel("panel_failed", orange);
    kit.add(failed, "ui");
    Sprite poor = panel("panel_no_coins", purple);
    poor.add(coinSprite("coin"), Affine::translate(-40, -40) * Affine::scale(1.2, 1.2));
    poor.add(coinSprite("coin"), Affine::translate(40, -50) * Affine::scale(1.2, 1.2));
    kit.add(poor, "ui");

    kit.add(countdown("countdown_3", "3", "3", red), "ui");
    kit.add(countdown("countdown_2", "2", "2", orange), "ui");
    kit.add(countdown("countdown_1", "1", "1", Colour::hex("#f5b800")), "ui");
    kit.add(countdown("countdown_go", "GO!", "", green), "ui");

    // Themes repeat when there are fewer than sixteen: with five, level 6 uses index 0 again. The
    // list must not be empty, and the menu background above needs at least two entries.
    const auto& themes = trackThemes();
    for (int level = 1; level <= 16; ++level)
        kit.add(levelCard(level, themes[static_cast<size_t>(level - 1) % themes.size()]), "ui");
}

} // namespace artgen
