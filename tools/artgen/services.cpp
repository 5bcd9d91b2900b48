// The shared services' pictures: the settings gear and its row (music, sound, vibrate and hint switches,
// volume sliders), the shop button, the kit's three coins, the exit dialog, and the gallery's props (a
// piggy bank, a flag to wave, a flare, a cloud). Round buttons are 1.2 world units across, like the game's.
#include <cmath>
#include <string>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/glyphs.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"

namespace artgen {

using namespace palette;

namespace {

// Outline width of the icons. Bars drawn as strokes add it twice to their own width, once for each
// side.
constexpr double kIconLine = 6;

// Gives icon parts a common look: a slight downward darkening and an outline of kIconLine.
Style icon(Colour c = white) { return outlined(vertical(c, c.darker(0.08)), kIconLine); }

// The round button face of the interface (lip, face, rim, gloss), with `draw` adding the icon on top.
template <class Draw>
Sprite roundFace(const std::string& name, Colour c, Draw draw, double r = 60)
{
    Sprite s(name);
    // The 14 beyond the radius leaves room for the outline and for the lip, which sits 6 lower
    // than the face. With r = 60 the frame runs from -74 to 74.
    const double half = r + 14;
    s.setFrame(Box{-half, -half, half, half});
    s.add(Path::circle(0, 6, r), outlined(solid(c.darker(0.4))));
    s.add(Path::circle(0, 0, r), outlined(vertical(c.lighter(0.25), c.darker(0.05))));
    s.add(Path::circle(0, 0, r - 9), stroked(c.lighter(0.35), 4));
    s.add(Path::ellipse(0, -r * 0.55, r * 0.6, r * 0.22), glow(white, 0.3));
    // Icons are drawn for a face of radius 60 and then scaled to the real one, so one drawing
    // serves different sizes: the settings gear with r = 56 shrinks to about 0.93.
    Sprite ic("icon");
    draw(ic);
    s.add(ic, Affine::scale(r / 60, r / 60));
    return s;
}

// A red bar across an icon: the "off" look of a switch.
void slash(Sprite& s)
{
    const Path bar = Path().move(-34, -34).line(34, 34);
    // The ink bar is 14 + 12 = 26 wide and must be drawn first; the red one on top then leaves an
    // edge of 6 on both sides.
    s.add(bar, stroked(ink, 14 + 2 * kIconLine));
    s.add(bar, stroked(red, 14));
}

void gear(Sprite& s)
{
    Path teeth;
    // One tooth at the top is turned in steps of 45 degrees about (0, 0). Its inner end is at 20,
    // inside the hub's radius of 28, so teeth and hub overlap and merge without gaps.
    for (int i = 0; i < 8; ++i)
        teeth.append(Path::rect(-9, -40, 18, 20, 5).transformed(Affine::rotate(i * 45.0)));
    merged(s, {teeth, Path::circle(0, 0, 28)}, vertical(white, Colour::hex("#e8ecff")), kIconLine);
    // The hole is a grey disc painted over the gear, not an opening, so the button face does not
    // show through it.
    s.add(Path::circle(0, 0, 11), outlined(solid(grey.darker(0.2)), kIconLine));
}

void note(Sprite& s)
{
    s.add(Path::rect(-4, -34, 10, 52, 4), icon());
    s.add(Path::roundPoly({{2, -34}, {30, -26}, {30, -12}, {2, -20}}, 3), icon());
    // The head comes last and covers the foot of the stem.
    s.add(Path::ellipse(-12, 20, 16, 12), icon());
}

void speaker(Sprite& s, bool waves)
{
    s.add(Path::roundPoly({{-34, -12}, {-16, -12}, {4, -30}, {4, 30}, {-16, 12}, {-34, 12}}, 4), icon());
    // Without waves just the loudspeaker remains, which the "off" button then crosses out.
    if (!waves)
        return;
    for (double r : {16.0, 30.0}) {
        // Approximates an arc about (10, 0) from -0.8 to 0.8 radians with one curve. For r = 16
        // the ends are near (21.1, -11.5) and (21.1, 11.5), and the control point at 31.6 puts the
        // middle at about 26.4, close to a true radius.
        Path arc;
        arc.move(10 + r * std::cos(-0.8), r * std::sin(-0.8))
            .quad(10 + r * 1.35, 0, 10 + r * std::cos(0.8), r * std::sin(0.8));
        s.add(arc, stroked(ink, 6 + 2 * kIconLine));
        s.add(arc, stroked(white, 6));
    }
}

void phone(Sprite& s)
{
    s.add(Path::rect(-16, -30, 32, 60, 8), icon());
    s.add(Path::rect(-9, -22, 18, 36, 3), filled(solid(sky)));
    // The sign mirrors the zigzag, so one set of numbers draws the buzz on both sides of the
    // phone.
    for (double side : {-1.0, 1.0}) {
        const Path buzz = Path().move(side * 26, -14).line(side * 32, -6).line(side * 26, 2).line(side * 32, 10);
        s.add(buzz, stroked(ink, 4 + 2 * kIconLine));
        s.add(buzz, stroked(yellow, 4));
    }
}

void bulb(Sprite& s)
{
    s.add(Path::circle(0, -8, 24), icon(yellow));
    // The base starts at 12 while the glass reaches down to 16, so adding it second hides the
    // glass's lower edge.
    s.add(Path::rect(-11, 12, 22, 20, 5), icon(grey));
    s.add(Path().move(-6, -12).quad(0, -22, 6, -12), stroked(orange, 4));
}

// A smiling head in profile with a speech bubble: the voice that reads out what to do.
void talkingHead(Sprite& s)
{
    s.add(Path::circle(-10, 4, 22), icon(yellow));
    s.add(Path().move(-2, 12).quad(4, 18, 10, 12), stroked(ink, 4));
    s.add(Path::circle(-2, -4, 3.5), filled(solid(ink)));
    // The corner at (14, -6) is the bubble's tail, pointing down towards the head; the others form
    // the box that holds the three dots.
    s.add(Path::roundPoly({{8, -36}, {38, -36}, {38, -14}, {22, -14}, {14, -6}, {16, -14}, {8, -14}}, 4), icon());
    for (double x : {16.0, 23.0, 30.0})
        s.add(Path::circle(x, -25, 2.5), filled(solid(ink)));
}

void bag(Sprite& s)
{
    Path handle;
    handle.move(-14, -12).cubic(-14, -40, 14, -40, 14, -12);
    // The handle goes in before the bag, whose top edge at -14 hides the handle's open ends at
    // -12.
    s.add(handle, stroked(ink, 8 + 2 * kIconLine));
    s.add(handle, stroked(white, 8));
    s.add(Path::roundPoly({{-30, -14}, {30, -14}, {26, 30}, {-26, 30}}, 6), icon());
    s.add(Path::star(0, 8, 5, 12, 5, 0, 2), filled(solid(pink)));
}

// Draws a tick about 50 wide round the origin. It serves the yes button at full size and the small
// toggle badge at 0.6.
void tick(Sprite& s, Colour c)
{
    const Path t = Path().move(-24, 0).line(-6, 18).line(26, -18);
    s.add(t, stroked(ink, 14 + 2 * kIconLine));
    s.add(t, stroked(c, 14));
}

void cross(Sprite& s)
{
    for (double a : {45.0, -45.0})
        s.add(Path::rect(-34, -8, 68, 16, 8).transformed(Affine::rotate(a)), icon());
}

// A coin of the kit's purse, its value written on it.
Sprite money(const std::string& name, int value, Colour light, Colour dark, double r)
{
    Sprite s(name);
    s.setFrame(Box{-r - 8, -r - 8, r + 8, r + 8});
    s.add(Path::circle(0, 4, r), outlined(solid(dark.darker(0.25))));
    s.add(Path::circle(0, 0, r), outlined(radial(light, dark, 0.4, 0.35, 0.65)));
    s.add(Path::circle(0, 0, r * 0.76), stroked(dark.darker(0.1), 5));
    Lettering look;
    // Lettering, inner ring and highlight are fractions of r, so they follow the coin's size: r =
    // 40 gives digits 34 high. Stroke widths stay fixed.
    look.height = r * 0.85;
    look.colours = {white};
    look.outline = 5;
    look.shadow = false;
    drawText(s, std::to_string(value), {0, 2}, look);
    shine(s, Path().move(-r * 0.7, -r * 0.2).quad(-r * 0.66, -r * 0.66, -r * 0.2, -r * 0.76), 6, 0.7);
    return s;
}

Sprite exitPanel()
{
    Sprite s("panel_exit");
    s.setFrame(Box{-330, -210, 330, 210});
    // The dark plate sits 10 lower than the cream one and shows as a lip below it, so it has to be
    // added first.
    s.add(Path::rect(-310, -180, 620, 380, 50), outlined(solid(ink.lighter(0.1))));
    s.add(Path::rect(-310, -190, 620, 380, 50), outlined(vertical(cream, cream.darker(0.08))));
    // The sky band is left blank for the question, lettered by the scene in the player's language.
    s.add(Path::rect(-280, -160, 560, 120, 36), filled(solid(sky)));
    return s;
}

Sprite settingsRow()
{
    Sprite s("panel_settings");
    s.setFrame(Box{-440, -150, 440, 150});
    s.add(Path::rect(-420, -124, 840, 266, 60), outlined(solid(ink.lighter(0.1))));
    s.add(Path::rect(-420, -132, 840, 266, 60), outlined(vertical(Colour::hex("#fff6e0"), Colour::hex("#ffe2b0"))));
    // Inset by 24 at the sides and top and lying within the cream plate, this line is decoration;
    // the switches go on the panel separately.
    s.add(Path::rect(-396, -108, 792, 218, 44), stroked(orange.lighter(0.3), 5));
    return s;
}

Sprite sliderTrack()
{
    Sprite s("slider_track");
    // The slider's track and fill start at (0, 0) rather than being centred like the handle. The
    // fill is 396 x 26 and so fits the 408 x 40 channel with a little room on every side.
    s.setFrame(Box{0, 0, 420, 56});
    s.add(Path::rect(6, 10, 408, 40, 20), outlined(solid(slot), 6));
    return s;
}

Sprite sliderFill()
{
    Sprite s("slider_fill");
    s.setFrame(Box{0, 0, 400, 30});
    s.add(Path::rect(2, 2, 396, 26, 13), filled(vertical(lime.lighter(0.2), green)));
    shine(s, Path().move(16, 9).line(384, 9), 5, 0.5);
    return s;
}

Sprite sliderHandle()
{
    Sprite s("slider_handle");
    s.setFrame(Box{-44, -44, 44, 44});
    s.add(Path::circle(0, 4, 34), outlined(solid(orange.darker(0.4))));
    s.add(Path::circle(0, 0, 34), outlined(vertical(yellow.lighter(0.2), orange)));
    shine(s, Path().move(-18, -14).quad(-14, -24, -2, -26), 5, 0.7);
    return s;
}

Sprite piggyBank()
{
    Sprite s("piggy_bank");
    s.setFrame(Box{-170, -150, 170, 140});
    const Paint pinkBody = vertical(pink.lighter(0.35), pink.darker(0.05));
    // Body, head, legs and ear overlap and share one outline, so no lines show where they join.
    // Parts that need their own edge, such as the snout, are added afterwards.
    merged(s,
           {Path::ellipse(0, 0, 130, 100), Path::circle(118, -10, 40), Path::rect(-90, 60, 40, 60, 14),
            Path::rect(50, 60, 40, 60, 14), Path::roundPoly({{-70, -80}, {-40, -130}, {-20, -86}}, 10)},
           pinkBody, kLine);
    s.add(Path::ellipse(134, -8, 22, 18), outlined(solid(pink.darker(0.15)), 5));
    s.add(Path::circle(128, -10, 4), filled(solid(ink)));
    s.add(Path::circle(142, -10, 4), filled(solid(ink)));
    s.add(Path::circle(80, -40, 9), filled(solid(ink)));
    s.add(Path::rect(-36, -98, 70, 14, 7), filled(solid(ink)));
    // Starts at the body's left edge, about -130, and curls outwards; the wider ink stroke beneath
    // gives it an outline.
    Path tail;
    tail.move(-128, -10).cubic(-160, -30, -168, 10, -146, 4);
    s.add(tail, stroked(ink, 10 + 2 * kLine));
    s.add(tail, stroked(pink, 10));
    shine(s, Path().move(-80, -54).quad(-40, -86, 20, -84), 10, 0.55);
    return s;
}

// Drawn flat: the wavy mesh does the waving.
Sprite flag()
{
    Sprite s("flag_wave");
    s.setFrame(Box{0, 0, 300, 200});
    s.add(Path::rect(4, 4, 292, 192, 10), outlined(solid(red)));
    // Stripes 32 high start 64 apart, at 4, 68 and 132, so equal bands of the red base remain
    // between them. The middle stripe is yellow.
    for (int i = 0; i < 3; ++i)
        s.add(Path::rect(4, 4 + 64.0 * i, 292, 32, 0), filled(solid(i % 2 ? yellow : red.lighter(0.1))));
    s.add(Path::star(150, 100, 5, 60, 26, 0, 5), outlined(solid(white), 6));
    return s;
}

Sprite flare()
{
    Sprite s("flare");
    s.setFrame(Box{-150, -150, 150, 150});
    // Twelve spikes share a base at the centre and turn by 30 degrees each, with two colours
    // taking turns. The round glows go on top and cover the point where they meet.
    for (int i = 0; i < 12; ++i)
        s.add(Path::roundPoly({{-14, 0}, {0, -140}, {14, 0}}, 4).transformed(Affine::rotate(i * 30.0)),
              glow(i % 2 ? Colour::hex("#fff3a0") : white, 0.7));
    s.add(Path::circle(0, 0, 60), glow(Colour::hex("#fff8d0"), 0.6));
    s.add(Path::circle(0, 0, 34), glow(white, 0.9));
    return s;
}

Sprite puffyCloud()
{
    Sprite s("cloud_puff");
    // At 1.6 the shapes grow but the outline does not: cloud() caps its width at 5.
    cloud(s, {0, 0}, 1.6);
    return s;
}

} // namespace

void addServices(ArtKit& kit)
{
    const std::string group = "services";
    // A function that takes just the sprite can be passed as it is; icons that need another
    // argument or a second step are wrapped in a lambda.
    kit.add(roundFace("btn_settings", purple, gear, 56), group);
    kit.add(roundFace("btn_music_on", pink, note), group);
    // Switched-off buttons reuse the icon of their "on" twin on a grey face, with the slash drawn
    // last so that it lies on top.
    kit.add(roundFace("btn_music_off", grey,
                      [](Sprite& s) {
                          note(s);
                          slash(s);
                      }),
            group);
    kit.add(roundFace("btn_sound_on", orange, [](Sprite& s) { speaker(s, true); }), group);
    kit.add(roundFace("btn_sound_off", grey,
                      [](Sprite& s) {
                          speaker(s, false);
                          slash(s);
                      }),
            group);
    kit.add(roundFace("btn_vibrate", teal, phone), group);
    kit.add(roundFace("btn_hint", blue, bulb), group);
    kit.add(roundFace("btn_voice", pink, talkingHead), group);
    kit.add(roundFace("btn_shop", green, bag), group);
    kit.add(roundFace("btn_yes", green, [](Sprite& s) { tick(s, white); }), group);
    kit.add(roundFace("btn_no", red, cross), group);

    Sprite badge("toggle_tick");
    badge.setFrame(Box{-34, -34, 34, 34});
    badge.add(Path::circle(0, 0, 26), outlined(solid(green)));
    // The tick gets a sprite of its own so that it can be scaled: at 0.6 it spans from -14.4 to
    // 15.6 and fits inside the disc of radius 26.
    Sprite t("t");
    tick(t, white);
    badge.add(t, Affine::scale(0.6, 0.6));
    kit.add(badge, group);

    // The radius grows with the value, 40, 46 and 52, so the coins differ in size as well as in
    // colour.
    kit.add(money("money_1", 1, Colour::hex("#ffd1a8"), Colour::hex("#c8743a"), 40), group);
    kit.add(money("money_5", 5, Colour::hex("#ffffff"), Colour::hex("#9aa8c0"), 46), group);
    kit.add(money("money_10", 10, Colour::hex("#fff1a0"), Colour::hex("#ffb700"), 52), group);

    kit.add(exitPanel(), group);
    kit.add(settingsRow(), group);
    kit.add(sliderTrack(), group);
    kit.add(sliderFill(), group);
    kit.add(sliderHandle(), group);
    kit.add(piggyBank(), group);
    kit.add(flag(), group);
    kit.add(flare(), group);
    kit.add(puffyCloud(), group);
}

} // namespace artgen
