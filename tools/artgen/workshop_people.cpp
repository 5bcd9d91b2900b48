// The Workshop's two characters, the mechanic and the driver: bodies with their open eyes drawn in,
// three eye frames (closing, nearly shut, shut) and three mouth frames (rest, open, wide) each, on
// canvases the scenes place over the face: eyes 160 x 80 px centred 110 px above the body's centre,
// mouth 90 x 56 px centred 58 px above it. Speech and dream bubbles.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/workshop.h"

namespace artgen {

using namespace palette;

namespace {

// Draws the mechanic and the driver from one set of shapes, varied by a table of colours and a few
// props, and then the speech and dream bubbles. Body, eye frames and mouth frames use the same
// coordinates: an overlay's canvas is a window cut around the face constants, so its drawing lands
// on the body's face without any conversion. addWorkshopPeople adds the body, three eye frames and
// three mouth frames for each character. Moving a face constant moves body and overlays together,
// but also changes the offset at which a scene has to place the overlay.
struct Look {
    std::string id;
    Colour skin, hair, cap, capBand, shirt, overall, cheek;
};

// Body canvas 360 x 520 px; head centre and eye places within it.
constexpr double kW = 360, kH = 520;
// Halfway across the canvas, so that the eyes and mouth, which are placed from it, are centred on
// the body as well.
constexpr Pt kHead{180, 150};
// The eyes are centred at x = 146 and 214; each is 34 wide, with another 34 between them.
constexpr double kEyeDx = 34, kEyeY = 148, kEyeRx = 17, kEyeRy = 21;
// The canvas centre is at y = 260, so the mouth lies 58 above it, which is the offset the scenes
// use.
constexpr double kMouthY = 202;

// Points along the top of an ellipse from left to right (y down: the upper half).
std::vector<Pt> upperArc(double cx, double cy, double rx, double ry)
{
    std::vector<Pt> pts;
    for (int i = 0; i <= 16; ++i) {
        // Angles from pi to 2 pi have a negative sine, which is upwards here. The first point is
        // the left end, the ninth (cx, cy - ry) and the seventeenth the right end; lid relies on
        // this order.
        const double a = kPi + kPi * i / 16;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// Used for the body and for the first two eye frames, so the eye does not shift when an overlay
// appears. The pupil is offset the same way in both eyes, which makes them look in one direction.
void eyeOpen(Sprite& s, Pt c)
{
    s.add(Path::ellipse(c.x, c.y, kEyeRx, kEyeRy), outlined(solid(white), 5));
    s.add(Path::circle(c.x + 3, c.y + 3, 10), filled(solid(ink)));
    s.add(Path::circle(c.x + 6, c.y - 2, 4), filled(solid(white)));
}

// A lid lowered over the eye by `fraction` of its height (1: shut, with a lash line).
void lid(Sprite& s, Pt c, double fraction, Colour skin)
{
    // The lid is 4 larger than the eye all round so that it covers the white's outline too.
    const double rx = kEyeRx + 4, ry = kEyeRy + 4;
    // Fully shut: skin over the whole eye and a lash line that sags by 7 in the middle, half of
    // its control point's offset of 14.
    if (fraction >= 1) {
        s.add(Path::ellipse(c.x, c.y, rx, ry), filled(solid(skin)));
        Path lash;
        lash.move(c.x - kEyeRx, c.y).quad(c.x, c.y + 14, c.x + kEyeRx, c.y);
        s.add(lash, stroked(ink, 6));
        return;
    }
    std::vector<Pt> pts = upperArc(c.x, c.y, rx, ry);
    // The lid's lower edge, measured from its top. With ry = 25, a fraction of 0.45 puts it 2.5
    // above the eye's centre and 0.8 puts it 15 below.
    const double edge = c.y - ry + 2 * ry * fraction;
    // Lifts arc points that lie below the edge up to it, which matters when the edge is above the
    // centre. With a lower edge no point changes, and the two corners added next carry the lid
    // straight down at its full width.
    for (Pt& p : pts)
        p.y = std::min(p.y, edge);
    pts.push_back({c.x + rx, edge});
    pts.push_back({c.x - rx, edge});
    Path shape;
    shape.move(pts[0].x, edge);
    for (const Pt& p : pts)
        shape.line(p.x, p.y);
    shape.close();
    s.add(shape, filled(solid(skin)));
    s.add(Path().move(c.x - kEyeRx + 2, edge).line(c.x + kEyeRx - 2, edge), stroked(ink, 6));
}

Sprite eyes(const Look& l, int frame)
{
    Sprite s("ws_" + l.id + "_eyes_" + std::to_string(frame));
    s.setFrame(Box{kHead.x - 80, kEyeY - 40, kHead.x + 80, kEyeY + 40});
    // One entry for each frame, so the frame must be 0, 1 or 2. The last one skips the open eye
    // because a fraction of 1 covers all of it.
    const double fraction[] = {0.45, 0.8, 1.0};
    for (double dx : {-kEyeDx, kEyeDx}) {
        const Pt c{kHead.x + dx, kEyeY};
        if (frame < 2)
            eyeOpen(s, c);
        lid(s, c, fraction[frame], l.skin);
    }
    return s;
}

Sprite mouth(const Look& l, int frame)
{
    Sprite s("ws_" + l.id + "_mouth_" + std::to_string(frame));
    s.setFrame(Box{kHead.x - 45, kMouthY - 28, kHead.x + 45, kMouthY + 28});
    // The resting smile is a single stroke and leaves early; its lowest point is 6 below the
    // mouth's centre. The tongue and teeth below belong to the open shapes.
    if (frame == 0) {
        Path smile;
        smile.move(kHead.x - 26, kMouthY - 6).quad(kHead.x, kMouthY + 18, kHead.x + 26, kMouthY - 6);
        s.add(smile, stroked(ink, 7));
        return s;
    }
    const double rx = frame == 1 ? 18 : 26, ry = frame == 1 ? 12 : 20;
    s.add(Path::ellipse(kHead.x, kMouthY, rx, ry), outlined(solid(Colour::hex("#a2273c")), 6));
    // The tongue's lower end is at 0.45 + 0.4 = 0.85 of the mouth's half height, so it stays
    // inside at both sizes. In the wide frame that is 17 of 20.
    s.add(Path::ellipse(kHead.x, kMouthY + ry * 0.45, rx * 0.6, ry * 0.4), filled(solid(pink)));
    if (frame == 2)
        s.add(Path::rect(kHead.x - 14, kMouthY - ry + 3, 28, 8, 4), filled(solid(white)));
    return s;
}

// The hand goes on after the sleeve and 4 below its end, which hides the tube's tip.
void arm(Sprite& s, Pt shoulder, Pt hand, Colour sleeve, Colour skin)
{
    tube(s, Path().move(shoulder.x, shoulder.y).line(hand.x, hand.y), 40, sleeve);
    s.add(Path::circle(hand.x, hand.y + 4, 22), outlined(shaded(skin)));
}

Sprite body(const Look& l, bool mechanic)
{
    Sprite s("ws_" + l.id);
    s.setFrame(Box::of(0, 0, kW, kH));
    // Arms behind the torso.
    arm(s, {100, 300}, {58, 440}, l.shirt, l.skin);
    if (mechanic) {
        // A big spanner in the raised right hand.
        arm(s, {262, 300}, {318, 238}, l.shirt, l.skin);
        // The shaft ends at y = 240, in the middle of the hand, and is added after the arm, so it
        // lies over the palm.
        s.add(Path::rect(308, 120, 22, 120, 10), outlined(shaded(steel)));
        s.add(Path::roundPoly({{292, 96}, {346, 96}, {346, 136}, {330, 150}, {308, 150}, {292, 136}}, 10),
              outlined(shaded(steel)));
        // The gap in the jaw is a light shape painted on the steel, not a hole, so no background
        // shows through it.
        s.add(Path::rect(310, 92, 18, 30, 6), filled(solid(l.skin.mix(white, 0.6))));
    } else {
        arm(s, {262, 300}, {300, 440}, l.shirt, l.skin);
    }
    // Torso: shirt, overall with bib and straps.
    s.add(Path::roundPoly({{88, 262}, {272, 262}, {300, 520}, {60, 520}}, 40), outlined(shaded(l.shirt)));
    // Shirt and overall both run to y = 520, the canvas edge, which cuts the figure off there.
    s.add(Path::roundPoly({{112, 330}, {248, 330}, {262, 520}, {98, 520}}, 22), outlined(shaded(l.overall)));
    // The straps end at 336, 6 inside the bib that starts at 330, and the yellow bolts at 342 then
    // cover their ends.
    tube(s, Path().move(120, 270).line(124, 336), 18, l.overall);
    tube(s, Path().move(240, 270).line(236, 336), 18, l.overall);
    s.add(Path::rect(146, 370, 68, 52, 12), outlined(solid(l.overall.lighter(0.15)), 5));
    if (mechanic) {
        // The pencil starts 20 above the pocket's top edge at 370, so it sticks out. The driver's
        // star sits at the pocket's exact centre instead.
        s.add(Path::rect(162, 350, 10, 40, 4), outlined(solid(red), 4)); // a pencil in the pocket
    } else {
        s.add(Path::star(180, 396, 5, 20, 9, 0, 3), outlined(solid(yellow), 4)); // a driver's badge
    }
    for (Pt b : {Pt{124, 342}, Pt{236, 342}})
        bolt(s, b, 8, yellow);
    // Neck and head.
    s.add(Path::rect(150, 220, 60, 56, 20), outlined(solid(l.skin.darker(0.08))));
    // The ears are centred 92 from the middle of a head of radius 96, so the head, added next,
    // covers their inner halves.
    s.add(Path::circle(kHead.x - 92, kHead.y + 8, 20), outlined(shaded(l.skin)));
    s.add(Path::circle(kHead.x + 92, kHead.y + 8, 20), outlined(shaded(l.skin)));
    s.add(Path::circle(kHead.x, kHead.y, 96), outlined(shaded(l.skin)));
    // Hair under the cap, then the cap with its peak.
    blob(s, {{kHead.x - 70, kHead.y - 40, 34}, {kHead.x + 70, kHead.y - 40, 34}}, solid(l.hair), 6);
    // Repaints the face without an outline to clear the hair from it. The hair's circles reach
    // about 115 from the head's centre, so some 19 still shows outside the edge; the cap has to
    // follow, as it covers the upper part.
    s.add(Path::circle(kHead.x, kHead.y, 96), filled(shaded(l.skin)));
    Path dome;
    // The control points lie at y = 0, but the curve climbs only to y = 30, which leaves room
    // above the cap. The band added next hides its flat lower edge.
    dome.move(kHead.x - 96, kHead.y - 30)
        .cubic(kHead.x - 96, kHead.y - 150, kHead.x + 96, kHead.y - 150, kHead.x + 96, kHead.y - 30);
    dome.close();
    s.add(dome, outlined(shaded(l.cap)));
    s.add(Path::rect(kHead.x - 98, kHead.y - 46, 196, 24, 12), outlined(solid(l.capBand), 6));
    s.add(Path::roundPoly({{kHead.x + 40, kHead.y - 44},
                           {kHead.x + 150, kHead.y - 40},
                           {kHead.x + 140, kHead.y - 22},
                           {kHead.x + 40, kHead.y - 22}},
                          10),
          outlined(solid(l.cap.darker(0.15)), 6));
    shine(s, Path().move(kHead.x - 60, kHead.y - 90).quad(kHead.x - 20, kHead.y - 118, kHead.x + 30, kHead.y - 110), 8,
          0.55);
    // Face: brows, open eyes, nose and cheeks (the mouth is an overlay).
    for (double dx : {-kEyeDx, kEyeDx}) {
        eyeOpen(s, {kHead.x + dx, kEyeY});
        s.add(Path().move(kHead.x + dx - 14, kEyeY - 34).quad(kHead.x + dx, kEyeY - 42, kHead.x + dx + 14, kEyeY - 34),
              stroked(l.hair, 7));
        // Cheeks lie 1.9 times as far out as the eyes, about 65 from the middle, clear of the
        // mouth's overlay, which ends at 45.
        s.add(Path::ellipse(kHead.x + dx * 1.9, kMouthY - 18, 18, 11), glow(l.cheek, 0.55));
    }
    s.add(Path::ellipse(kHead.x, kEyeY + 30, 13, 10), outlined(solid(l.skin.darker(0.12)), 5));
    if (mechanic)
        s.add(Path::ellipse(kHead.x - 64, kHead.y + 40, 14, 7), glow(ink, 0.25)); // a grease smudge
    return s;
}

Sprite bubble(const std::string& name, Colour rim, bool tailLeft)
{
    Sprite s(name);
    s.setFrame(Box::of(0, 0, 700, 280));
    // The two tail positions mirror each other about the middle at 350. The tail starts at y =
    // 200, inside the bubble that ends at 216, and its tip leans outwards to x = 50 or 650.
    const double tx = tailLeft ? 90 : 610;
    merged(s,
           {Path::rect(20, 16, 660, 200, 70),
            Path::roundPoly({{tx - 40, 200}, {tx + 40, 200}, {tx + (tailLeft ? -40 : 40), 266}}, 8)},
           solid(white), 8);
    s.add(Path::rect(34, 30, 632, 172, 60), stroked(rim.lighter(0.2), 6));
    shine(s, Path().move(90, 44).line(300, 44), 8, 0.8);
    return s;
}

Sprite dreamBubble()
{
    Sprite s("ws_dream");
    s.setFrame(Box::of(0, 0, 460, 340));
    blob(s,
         {{130, 130, 90},
          {230, 100, 100},
          {330, 130, 90},
          {190, 190, 80},
          {290, 190, 80},
          {110, 200, 60},
          {360, 200, 60}},
         vertical(white, Colour::hex("#e8f0ff")));
    // The two small bubbles shrink from 22 to 13 on their way down to the left, leading the eye
    // from the cloud to the dreamer.
    s.add(Path::circle(120, 290, 22), outlined(solid(white), 6));
    s.add(Path::circle(80, 322, 13), outlined(solid(white), 5));
    return s;
}

} // namespace

void addWorkshopPeople(ArtKit& kit)
{
    // Values go in by position: id, skin, hair, cap, cap band, shirt, overall, cheek. Most are
    // colours, so a swapped pair would compile and just look wrong.
    const Look mechanic{"mechanic", Colour::hex("#ffd1a8"), brown.darker(0.2), red, white, Colour::hex("#ffe9a8"),
                        blue,       Colour::hex("#ff8fa3")};
    const Look driver{"driver", Colour::hex("#c98a5e"), ink.lighter(0.15), yellow, orange, teal,
                      purple,   Colour::hex("#ff7b7b")};
    // The loop goes over the addresses of the two looks because body is told which one is the
    // mechanic by comparing pointers. Looping over copies would make that test fail, and both
    // would get the driver's pose and badge.
    for (const Look* l : {&mechanic, &driver}) {
        kit.add(body(*l, l == &mechanic), "workshop");
        for (int f = 0; f < 3; ++f)
            kit.add(eyes(*l, f), "workshop");
        for (int f = 0; f < 3; ++f)
            kit.add(mouth(*l, f), "workshop");
    }
    kit.add(bubble("ws_bubble_mechanic", orange, true), "workshop");
    kit.add(bubble("ws_bubble_driver", teal, false), "workshop");
    kit.add(dreamBubble(), "workshop");
}

} // namespace artgen
