// Round buttons with white icons, the lock, the coin and its counter plate, carousel arrows, the
// progress bar and the pointing hand. Buttons are 1.4 world units across so a small finger hits them.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"

namespace artgen {

using namespace palette;

namespace {

// Draws the round buttons, the lock, the coin and its plate, the carousel arrows, the progress bar
// and the pointing hand, and hands each finished sprite to the kit. addButtons is the entry point:
// it walks a table of kinds, and roundButton paints a face for each and asks drawIcon for the
// picture on it. Icons are drawn around the origin for a face of radius 60 and scaled for other
// sizes. Layers stack in the order they are added, so lips and dark under-strokes go in before the
// shapes that cover them.
constexpr double kIconLine = 6;

Style icon(Colour c = white) { return outlined(vertical(c, c.darker(0.08)), kIconLine); }

// An arc drawn as a thick white tube, for circular arrows.
Path arc(double r, double fromDeg, double toDeg)
{
    // Seventeen points cut the sweep into 16 equal steps. For the replay icon, -70 to 220 degrees
    // is a sweep of 290, so a point falls every 18.125 degrees. With y growing downwards, rising
    // angles run clockwise.
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / 16) * kPi / 180;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return Path::smooth(pts, false);
}

// Points right and is symmetrical about y = 0, so one shape serves three icons: mirrored in x = 0
// for "back", turned by -90 degrees for "jump" and used as it is for "forward".
Path arrowShape() { return Path::roundPoly({{-32, -12}, {2, -12}, {2, -32}, {34, 0}, {2, 32}, {2, 12}, {-32, 12}}, 5); }

// Picks the icon by exact string. A kind that matches no branch draws nothing and reports nothing,
// which the blank advert face relies on; a misspelt kind in the table of addButtons would
// therefore give a button without an icon.
void drawIcon(Sprite& s, const std::string& kind)
{
    if (kind == "play" || kind == "resume") {
        // The corners' x values average (-18 + 32 - 18) / 3, about -1.3, so the triangle's weight
        // sits near the centre of the face although its box reaches further right than left.
        s.add(Path::roundPoly({{-18, -30}, {32, 0}, {-18, 30}}, 9), icon());
    } else if (kind == "pause") {
        s.add(Path::rect(-24, -28, 18, 56, 6), icon());
        s.add(Path::rect(6, -28, 18, 56, 6), icon());
    } else if (kind == "home") {
        s.add(Path::roundPoly({{-36, 0}, {0, -32}, {36, 0}, {24, 0}, {24, 30}, {-24, 30}, {-24, 0}}, 5), icon());
        s.add(Path::rect(-8, 8, 16, 22, 5), outlined(solid(sky.darker(0.1)), 4));
    } else if (kind == "next") {
        s.add(Path::roundPoly({{-28, -28}, {14, 0}, {-28, 28}}, 7), icon());
        s.add(Path::rect(16, -28, 14, 56, 5), icon());
    } else if (kind == "replay") {
        const Path a = arc(24, -70, 220);
        // The dark stroke is 16 + 2 * 6 = 28 wide and the white one added last is 16, which leaves
        // a 6-wide border on both sides. White goes on after the arrowhead so that it also covers
        // the head's outline where the two meet.
        s.add(a, stroked(ink, 16 + 2 * kIconLine));
        const double e = -70 * kPi / 180;
        const Pt tip{24 * std::cos(e), 24 * std::sin(e)};
        s.add(Path::roundPoly({{tip.x - 6, tip.y - 18}, {tip.x + 20, tip.y + 2}, {tip.x - 8, tip.y + 16}}, 4), icon());
        s.add(a, stroked(white, 16));
    } else if (kind == "menu") {
        // Bars are 14 high and 22 apart, centre to centre, which leaves gaps of 8 between them.
        for (double y : {-22.0, 0.0, 22.0})
            s.add(Path::rect(-30, y - 7, 60, 14, 7), icon());
    } else if (kind == "forward") {
        s.add(arrowShape(), icon());
    } else if (kind == "back") {
        s.add(arrowShape().transformed(Affine::mirrorX(0)), icon());
    } else if (kind == "jump") {
        s.add(arrowShape().transformed(Affine::rotate(-90)), icon());
    } else if (kind == "more_games") {
        // The remainder of i by 2 picks the column and i / 2 the row, so the colours run top left,
        // top right, bottom left, bottom right. Tiles span -31 to -3 and 3 to 31, with a gap of 6
        // between them.
        const Colour tiles[] = {red, yellow, green, sky};
        for (int i = 0; i < 4; ++i)
            s.add(Path::rect(i % 2 ? 3 : -31, i / 2 ? 3 : -31, 28, 28, 8), icon(tiles[i]));
    } else if (kind == "rate") {
        s.add(Path::star(0, 3, 5, 36, 16, 0, 5), icon(yellow));
    } else if (kind == "exit") {
        s.add(Path::roundPoly({{-28, -18},
                               {-18, -28},
                               {0, -10},
                               {18, -28},
                               {28, -18},
                               {10, 0},
                               {28, 18},
                               {18, 28},
                               {0, 10},
                               {-18, 28},
                               {-28, 18},
                               {-10, 0}},
                              4),
              icon());
    }
}

// A round button; an empty kind gives a blank face for text drawn on top (the advert countdown).
Sprite roundButton(const std::string& kind, Colour c, double r = 60, const std::string& name = {})
{
    // Without a name the sprite is called after its kind, such as "btn_home". A blank button needs
    // a name of its own, or it would be called just "btn_".
    Sprite s(name.empty() ? "btn_" + kind : name);
    // At radius 60 the canvas reaches 74 from the centre. The lip is shifted down by 6 and ends at
    // 66, so 8 is left for its outline.
    const double half = r + 14; // room for the lip under the face and its outline
    s.setFrame(Box{-half, -half, half, half});
    s.add(Path::circle(0, 6, r), outlined(solid(c.darker(0.4))));
    s.add(Path::circle(0, 0, r), outlined(vertical(c.lighter(0.25), c.darker(0.05))));
    s.add(Path::circle(0, 0, r - 9), stroked(c.lighter(0.35), 4));
    Style gloss = glow(white, 0.3);
    s.add(Path::ellipse(0, -r * 0.55, r * 0.6, r * 0.22), gloss);
    // The icon is built as a sprite of its own so that it can be scaled as a whole. The play
    // button's radius of 90 gives 1.5, which moves the triangle's tip from x = 32 to 48. The lip
    // offset and the rim inset stay the same at any radius.
    Sprite ic("icon");
    drawIcon(ic, kind);
    s.add(ic, Affine::scale(r / 60, r / 60));
    return s;
}

Sprite lockIcon()
{
    Sprite s("icon_lock");
    s.setFrame(Box{-60, -88, 60, 72});
    // An open arch whose legs end at y = 0, below the top of the lock's body at -14. The body is
    // added afterwards and hides the ends. The control points at -62 pull the middle of the curve
    // up to only -53.
    Path shackle;
    shackle.move(-26, 0).line(-26, -26).cubic(-26, -62, 26, -62, 26, -26).line(26, 0);
    s.add(shackle, stroked(ink, 20 + 2 * kLine));
    s.add(shackle, stroked(steel, 20));
    s.add(shackle.transformed(Affine::translate(-3, -3)), stroked(white, 5));
    s.add(Path::rect(-46, -14, 92, 76, 18), outlined(vertical(Colour::hex("#ffe066"), orange)));
    // The keyhole is a disc and a wedge that starts at y = 18, inside the disc, which reaches down
    // to 27; the overlap makes them read as one hole.
    s.add(Path::circle(0, 16, 11), filled(solid(ink)));
    s.add(Path::roundPoly({{-6, 18}, {6, 18}, {9, 44}, {-9, 44}}, 3), filled(solid(ink)));
    shine(s, Path().move(-32, -2).line(20, -2), 6, 0.6);
    return s;
}

Sprite ribbonArrow(const std::string& name, bool right)
{
    Sprite s(name);
    s.setFrame(Box{-65, -75, 65, 75});
    const Path a = Path::roundPoly({{-34, -56}, {44, 0}, {-34, 56}, {-20, 0}}, 14);
    // The arrow is drawn pointing right and mirrored for the left one. The highlight goes through
    // the same transform, so it stays on the arrow's upper edge, while the darker copy is shifted
    // down by 6 for both directions.
    const Affine m = right ? Affine{} : Affine::mirrorX(0);
    s.add(a.transformed(Affine::translate(0, 6) * m), outlined(solid(orange.darker(0.35))));
    s.add(a.transformed(m), outlined(vertical(Colour::hex("#ffe066"), orange)));
    shine(s, Path().move(-24, -38).line(14, -10).transformed(m), 7, 0.6);
    return s;
}

} // namespace

// Kept outside the unnamed namespace because the "no coins" panel in ui_screens.cpp draws it too.
// The rim of radius 42, shifted down by 3, ends at 45 and leaves 5 for its outline inside the
// canvas.
Sprite coinSprite(const std::string& name)
{
    Sprite s(name);
    s.setFrame(Box{-50, -50, 50, 50});
    s.add(Path::circle(0, 3, 42), outlined(solid(orange.darker(0.2))));
    s.add(Path::circle(0, 0, 42), outlined(radial(Colour::hex("#fff1a0"), Colour::hex("#ffb700"), 0.4, 0.35, 0.65)));
    s.add(Path::circle(0, 0, 32), stroked(Colour::hex("#e09000"), 5));
    s.add(Path::star(0, 1, 5, 22, 10, 0, 3), outlined(solid(Colour::hex("#ffe566")), 4));
    shine(s, Path().move(-30, -8).quad(-28, -28, -8, -32), 6, 0.75);
    return s;
}

void addButtons(ArtKit& kit)
{
    // Each kind serves as the icon key in drawIcon and, after "btn_", as the sprite's name. "play"
    // and "resume" share an icon but still come out as two sprites.
    const struct {
        const char* kind;
        Colour colour;
        double radius;
    } buttons[] = {
        {"play", green, 90}, {"home", blue, 60},    {"next", green, 60},      {"replay", orange, 60},
        {"pause", blue, 60}, {"resume", green, 60}, {"menu", purple, 60},     {"forward", green, 72},
        {"back", red, 72},   {"jump", orange, 72},  {"more_games", teal, 60}, {"rate", pink, 60},
        {"exit", red, 60},
    };
    for (const auto& b : buttons)
        kit.add(roundButton(b.kind, b.colour, b.radius), "ui");
    kit.add(roundButton("", orange, 60, "ad_countdown"), "ads");
    kit.add(lockIcon(), "ui");
    kit.add(coinSprite("coin"), "ui");

    Sprite plate("coin_plate");
    plate.setFrame(Box{-170, -55, 170, 55});
    plate.add(Path::rect(-150, -36, 310, 78, 39), outlined(solid(ink.lighter(0.15))));
    plate.add(Path::rect(-150, -42, 310, 78, 39), outlined(vertical(white, cream.darker(0.05))));
    // The recess starts at x = -60, clear of the coin, which covers the plate's left end and juts
    // a little past its edge at -150. The canvas starts at -170 to hold it.
    plate.add(Path::rect(-60, -26, 200, 48, 24), filled(solid(cream.darker(0.1))));
    plate.add(coinSprite("c"), Affine::translate(-118, -3) * Affine::scale(0.95, 0.95));
    kit.add(plate, "ui");

    kit.add(ribbonArrow("arrow_left", false), "ui");
    kit.add(ribbonArrow("arrow_right", true), "ui");

    Sprite frame("progress_frame");
    frame.setFrame(Box{0, 0, 620, 80});
    frame.add(Path::rect(6, 6, 608, 68, 34), outlined(solid(white), 8));
    frame.add(Path::rect(16, 16, 588, 48, 24), filled(solid(slot)));
    kit.add(frame, "ui");
    Sprite fill("progress_fill");
    // This canvas is exactly the size of the slot in the frame, 588 x 48, so the fill lines up
    // when its corner is put at (16, 16) of the frame's canvas. Change one size and the other must
    // follow.
    fill.setFrame(Box{0, 0, 588, 48});
    fill.add(Path::rect(2, 2, 584, 44, 22), outlined(vertical(lime.lighter(0.2), green.darker(0.05)), 4));
    shine(fill, Path().move(22, 14).line(566, 14), 7, 0.55);
    kit.add(fill, "ui");

    Sprite hand("hand_pointer");
    hand.setFrame(Box{-82, -94, 70, 94});
    // Finger, palm, tilted thumb and wrist overlap on purpose: the finger reaches down to y = 14
    // while the palm starts at -14. Parts that only touched could show a seam.
    merged(hand,
           {Path::rect(-16, -82, 32, 96, 16), Path::rect(-44, -14, 92, 78, 30),
            Path::rect(-62, -12, 34, 58, 17).transformed(Affine::rotate(-28, {-44, 16})),
            Path::rect(-36, 54, 72, 30, 8)},
           vertical(white, Colour::hex("#e8ecff")), 6);
    hand.add(Path().move(-12, 8).line(-12, 30).move(8, 8).line(8, 30).move(28, 10).line(28, 30), stroked(grey, 4));
    // The cuff spans -40 to 40 and y 58 to 84, over a wrist that is 72 wide and also ends at 84,
    // so it has to be added after the hand.
    hand.add(Path::rect(-40, 58, 80, 26, 8), outlined(solid(sky), 6));
    kit.add(hand, "ui");
}

} // namespace artgen
