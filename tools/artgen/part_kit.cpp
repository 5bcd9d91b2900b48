/*
 * Draws each truck part as its own sprite in coordinates shared by the whole truck, so parts made
 * separately line up. truckFrame has to run first: it turns the body and cab kinds of a design
 * into the edges and anchor points that the body, cab, bumper, light and exhaust functions read. A
 * wheel needs only its centre and the design. Within a part the order of the add calls is the
 * stacking order, later shapes covering earlier ones, and tube, bolt and shine draw the details
 * that parts share.
 */
#include "tools/artgen/part_kit.h"

#include <cmath>

#include "tools/artgen/palette.h"

namespace artgen {

using namespace palette;

// Interpolates along the segment that holds x and holds the end heights beyond either end. On the
// pickup, x = 110 lies halfway from (70, -40) to (150, -28) and gives -34. topLine must be
// non-empty and its x values must not decrease.
double TruckFrame::topAt(double x) const
{
    if (x <= topLine.front().x)
        return topLine.front().y;
    // The first segment ending at or past x wins. At the box body's wall, x = -36 gives the upper
    // height, -96, and anything just right of it gives -40; the upright segment itself is skipped,
    // so its zero width is not divided by.
    for (size_t i = 1; i < topLine.size(); ++i)
        if (x <= topLine[i].x) {
            const Pt a = topLine[i - 1], b = topLine[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    return topLine.back().y;
}

// Starts from the defaults in TruckFrame and overrides what the body and cab kinds change. A new
// body kind needs a top line here, since topAt and bodyPart read its points without checking for
// an empty list.
TruckFrame truckFrame(const TruckDesign& design)
{
    TruckFrame f;
    switch (design.body) {
    case BodyKind::Pickup: f.topLine = {{-172, -40}, {70, -40}, {150, -28}, {176, -8}}; break;
    case BodyKind::Box: f.topLine = {{-172, -96}, {-36, -96}, {-36, -40}, {70, -40}, {150, -28}, {176, -8}}; break;
    case BodyKind::Wedge:
        f.topLine = {{-174, -46}, {-100, -42}, {60, -30}, {180, -4}};
        f.bandRight = 70;
        break;
    case BodyKind::Round:
        f.topLine = {{-176, -46}, {150, -46}, {180, -4}};
        f.bandLeft = -150, f.bandRight = 140;
        break;
    }
    switch (design.cab) {
    case CabKind::Classic: f.cabLeft = -44, f.cabRight = 80, f.cabRoof = -114; break;
    case CabKind::Square: f.cabLeft = -40, f.cabRight = 74, f.cabRoof = -116; break;
    case CabKind::Low: f.cabLeft = -38, f.cabRight = 98, f.cabRoof = -88; break;
    case CabKind::Bubble: f.cabLeft = -56, f.cabRight = 76, f.cabRoof = -118; break;
    case CabKind::Long: f.cabLeft = -98, f.cabRight = 88, f.cabRoof = -108; break;
    }
    // The box's front wall stands at x = -36, so its load area can reach 6 px further forward than
    // the default -50.
    if (design.body == BodyKind::Box)
        f.bedRight = -44;
    // Relies on cabLeft, so it has to follow the cab switch: a classic cab puts the exhaust at
    // -60, a long one at -114.
    f.exhaustX = f.cabLeft - 16;
    // On the pickup and box bodies the top edge at x = 166 is about -15.7, so the lamp is centred
    // almost on the edge of the nose.
    f.light = design.body == BodyKind::Wedge ? Pt{164, -10} : Pt{166, -16};
    f.bumper = {172, 18};
    return f;
}

void tube(Sprite& s, const Path& line, double width, Colour colour)
{
    // The ink line is 10 px wider than the tube, which leaves 5 px showing on each side once the
    // colour is laid over it.
    s.add(line, stroked(ink, width + 2 * kThin + 2));
    s.add(line, stroked(colour, width));
    Style hi = stroked(colour.lighter(0.6), width * 0.28);
    hi.inSilhouette = false;
    // The highlight moves up and to the left in proportion to the width: 1.68 and 2.52 px for a 14
    // px tube.
    s.add(line.transformed(Affine::translate(-width * 0.12, -width * 0.18)), hi);
}

void bolt(Sprite& s, Pt at, double r, Colour colour)
{
    s.add(Path::circle(at.x, at.y, r), outlined(radial(colour.lighter(0.5), colour, 0.35, 0.35, 0.7), kThin - 1));
}

void shine(Sprite& s, const Path& line, double width, double opacity)
{
    Style st = stroked(white, width);
    st.opacity = opacity;
    s.add(line, st);
}

namespace {

// The body's lower edge from front to back, with arches over both wheels.
void appendUnderside(std::vector<Pt>& c, double bottom)
{
    // Adds 11 points per wheel: a lead-in, nine along half an ellipse, and a lead-out. hullPath
    // counts on that number. The arch peaks at 36 - 41 = -5, while the tyre's knobs reach up to 57
    // - 53 = 4, so the wheel has room to turn.
    for (Pt w : {kFrontWheel, kBackWheel}) {
        const double rx = 62, ry = 41;
        c.push_back({w.x + rx + 10, bottom});
        for (int i = 0; i <= 8; ++i) {
            const double a = kPi * i / 8;
            c.push_back({w.x + rx * std::cos(a), bottom - ry * std::sin(a)});
        }
        c.push_back({w.x - rx - 10, bottom});
    }
}

// Goes clockwise on screen: top edge to the front, down the nose, back along the underside and up
// the tail. Points and radii are parallel lists, so each point added needs its radius at the same
// index.
Path hullPath(const TruckDesign& design, const TruckFrame& f)
{
    std::vector<Pt> c = f.topLine;
    std::vector<double> r(c.size(), 16);
    // One radius for each of the three top points truckFrame gives the round body; change both
    // together.
    if (design.body == BodyKind::Round)
        r = {44, 40, 16};
    // Front face down to the bumper, the underside, and back up the tail.
    c.push_back({178, 24}), r.push_back(14);
    const size_t underStart = c.size();
    appendUnderside(c, f.bottom);
    r.resize(c.size(), 9);
    // Offsets 10 and 11 are the end of the front arch and the start of the back one, at x = 36 and
    // -36, where the flat belly between the wheels meets them. r.back() is still the last
    // underside point here, so this has to come before the tail is pushed.
    r[underStart] = 10, r[underStart + 10] = 14, r[underStart + 11] = 14, r.back() = 10;
    c.push_back({-176, 24}), r.push_back(design.body == BodyKind::Round ? 22 : 14);
    return Path::roundPoly(c, r);
}

// Chassis rails and shock absorbers, seen under the lifted body.
void chassis(Sprite& s)
{
    s.add(Path::rect(-150, 26, 300, 24, 10), outlined(shaded(grey.darker(0.35)), kLine));
    for (Pt w : {kFrontWheel, kBackWheel}) {
        // Mirrors the shock absorber so that both lean outwards from the middle: the front one
        // runs from (72, 36) to (102, 51), the back one from (-72, 36) to (-102, 51).
        const double dir = w.x > 0 ? -1 : 1;
        tube(s, Path().move(w.x + dir * 36, 36).line(w.x + dir * 6, w.y - 6), 12, red.darker(0.1));
    }
}

} // namespace

// Layers chassis, fill, paint job, outline and highlights in that order. The outline is added
// after the paint job so that it covers the pattern's edges.
Sprite bodyPart(const std::string& name, const TruckDesign& design, const TruckFrame& f)
{
    Sprite s(name);
    chassis(s);
    const Path hull = hullPath(design, f);
    s.add(hull, filled(shaded(design.main)));
    paintPattern(s, design, f);
    s.add(hull, stroked(ink, kLine + 1));
    // Highlight along the top edge, broken where the edge steps (the box body's front wall).
    auto highlight = [&](double l, double r) {
        Path top;
        top.move(l, f.topAt(l) + 10);
        // Sampling the edge every 20 px lets the line follow its slopes; the closing point is
        // added apart so that the stroke ends exactly at r.
        for (double x = l + 20; x < r; x += 20)
            top.line(x, f.topAt(x) + 10);
        top.line(r, f.topAt(r) + 10);
        shine(s, top, 6, 0.55);
    };
    // Stops 6 px short of where the side band ends or the nose starts to drop, whichever comes
    // first: 144 on the pickup, 54 on the wedge.
    const double front = std::min(f.bandRight, f.topLine[f.topLine.size() - 2].x) - 6;
    if (design.body == BodyKind::Box) {
        highlight(-150, -58);
        highlight(-18, front);
    } else {
        highlight(f.topLine.front().x + 22, front);
    }
    for (double x : {-154.0, 24.0})
        bolt(s, {x, 10}, 4.5, design.main.darker(0.2));
    return s;
}

Sprite cabPart(const std::string& name, const TruckDesign& design, const TruckFrame& f)
{
    Sprite s(name);
    // B lies below the body's top edge, so cab and body overlap without a gap. The tightest fit is
    // the low cab on the wedge, about 10 px at x = 98.
    const double L = f.cabLeft, R = f.cabRight, T = f.cabRoof, B = -12;
    const Colour frame = design.main;
    const Paint glassPaint = vertical(glass.lighter(0.45), glass.darker(0.08));
    auto window = [&](const std::vector<Pt>& pts, double r) {
        s.add(Path::roundPoly(pts, r), outlined(glassPaint, kThin + 1));
        // Two diagonal glints, inside the glass.
        const Box b = Path::roundPoly(pts, r).bounds();
        // Glints are sized from the glass, keeping 10 px clear at top and bottom. The classic
        // window is 48 px high, so gh = 28 and the long glint drops 19.6 px. Glass of 20 px or
        // less would turn them upside down or flatten them; the shortest here is the low cab's, at
        // 34.
        const double gx = b.x0 + b.width() * 0.32, gy = b.y0 + 10, gh = b.height() - 20;
        shine(s, Path().move(gx, gy).line(gx - gh * 0.35, gy + gh * 0.7), 8, 0.7);
        shine(s, Path().move(gx + 18, gy).line(gx + 18 - gh * 0.2, gy + gh * 0.4), 5, 0.6);
    };
    switch (design.cab) {
    case CabKind::Classic:
        s.add(Path::roundPoly({{L, B}, {L + 4, T}, {R - 46, T}, {R, B}}, 18), outlined(shaded(frame)));
        window({{L + 16, -50}, {L + 18, T + 16}, {R - 54, T + 16}, {R - 22, -50}}, 10);
        break;
    case CabKind::Square:
        s.add(Path::roundPoly({{L, B}, {L, T}, {R - 12, T}, {R, B}}, 16), outlined(shaded(frame)));
        window({{L + 16, -54}, {L + 16, T + 16}, {R - 26, T + 16}, {R - 18, -54}}, 10);
        break;
    case CabKind::Low:
        s.add(Path::roundPoly({{L, B}, {L + 26, T}, {R - 52, T}, {R, B}}, 16), outlined(shaded(frame)));
        window({{L + 26, -40}, {L + 38, T + 14}, {R - 58, T + 14}, {R - 30, -40}}, 9);
        break;
    case CabKind::Bubble: {
        // Two mirrored cubics meet at the roof's middle. Their handles are upright at the base and
        // level at the top, so the dome has no kink there.
        const double cx = (L + R) / 2, rx = (R - L) / 2, ry = -T - 6;
        Path dome;
        dome.move(L, B)
            .cubic(L, B - ry * 0.75, cx - rx * 0.6, T, cx, T)
            .cubic(cx + rx * 0.6, T, R, B - ry * 0.75, R, B)
            .close();
        s.add(dome, outlined(radial(glass.lighter(0.55), glass.darker(0.05), 0.4, 0.35, 0.7)));
        shine(s, Path().move(L + 24, -44).quad(L + 26, T + 22, cx - 4, T + 12), 9, 0.75);
        // The rim the dome sits in.
        s.add(Path::rect(L - 6, -44, R - L + 12, 22, 11),
              outlined(shaded(design.second == white ? design.accent : design.second)));
        break;
    }
    case CabKind::Long:
        s.add(Path::roundPoly({{L, B}, {L + 10, T}, {R - 46, T}, {R, B}}, 18), outlined(shaded(frame)));
        window({{L + 20, -52}, {L + 26, T + 16}, {(L + R) / 2 - 10, T + 16}, {(L + R) / 2 - 10, -52}}, 10);
        // The panes end at 10 px before the middle and start 2 px after it, leaving a 12 px
        // pillar.
        window({{(L + R) / 2 + 2, -52}, {(L + R) / 2 + 2, T + 16}, {R - 54, T + 16}, {R - 22, -52}}, 10);
        break;
    }
    if (design.cab != CabKind::Bubble)
        shine(s, Path().move(L + 16, T + 7).line(R - 60, T + 7), 5, 0.5);
    return s;
}

Sprite bumperPart(const std::string& name, const TruckDesign& design, const TruckFrame& f)
{
    Sprite s(name);
    const Pt c = f.bumper;
    switch (design.bumper) {
    case BumperKind::Chrome:
        s.add(Path::rect(c.x - 16, c.y - 15, 36, 30, 12), outlined(vertical(steel.lighter(0.6), steel.darker(0.25))));
        shine(s, Path().move(c.x - 6, c.y - 7).line(c.x + 10, c.y - 7), 5, 0.8);
        bolt(s, {c.x + 6, c.y + 6}, 4, grey);
        break;
    case BumperKind::Teeth: {
        s.add(Path::rect(c.x - 18, c.y - 17, 40, 34, 14), outlined(solid(design.main.darker(0.55))));
        Path teeth;
        for (int i = 0; i < 3; ++i) {
            // Teeth are 8 px high at a 10 px pitch. They are gathered in one path, so a single add
            // fills and outlines all three.
            const double y = c.y - 12 + i * 10;
            teeth.append(Path::roundPoly({{c.x + 2, y}, {c.x + 24, y + 2}, {c.x + 8, y + 8}}, 2));
        }
        s.add(teeth, outlined(solid(white), kThin - 1));
        break;
    }
    case BumperKind::Bar:
        s.add(Path::rect(c.x - 18, c.y - 16, 40, 32, 8), outlined(shaded(grey.darker(0.45))));
        for (double y : {c.y - 7, c.y + 7})
            bolt(s, {c.x + 8, y}, 4, yellow);
        break;
    }
    return s;
}

Sprite lightsPart(const std::string& name, const TruckDesign& design, const TruckFrame& f)
{
    Sprite s(name);
    const Pt c = f.light;
    const Paint lamp = radial(white, Colour::hex("#ffe36b"), 0.38, 0.38, 0.65);
    switch (design.lights) {
    case LightKind::Round: s.add(Path::circle(c.x, c.y, 12), outlined(lamp, kThin + 1)); break;
    case LightKind::Square: s.add(Path::rect(c.x - 11, c.y - 10, 22, 20, 6), outlined(lamp, kThin + 1)); break;
    case LightKind::Twin:
        // The upper lamp sits 6 px behind the lower one, so the pair leans with the sloping nose.
        s.add(Path::circle(c.x - 3, c.y - 7, 8), outlined(lamp, kThin));
        s.add(Path::circle(c.x + 3, c.y + 8, 8), outlined(lamp, kThin));
        break;
    }
    return s;
}

Sprite exhaustPart(const std::string& name, const TruckDesign& design, const TruckFrame& f)
{
    Sprite s(name);
    const Colour chrome = steel;
    auto stack = [&](double x, double top) {
        // The tube stops inside the cap so its round end does not bulge out of the cap.
        tube(s, Path().move(x, f.topAt(x) + 14).line(x, top + 4), 14, chrome);
        s.add(Path::roundPoly({{x - 13, top + 10}, {x - 13, top - 4}, {x + 13, top - 12}, {x + 13, top + 10}}, 4),
              outlined(vertical(chrome.lighter(0.4), chrome.darker(0.3)), kThin));
    };
    switch (design.exhaust) {
    case ExhaustKind::Stack: stack(f.exhaustX, f.cabRoof - 14); break;
    case ExhaustKind::Twin:
        stack(f.exhaustX - 4, f.cabRoof - 8);
        // The caps are 26 px wide and stand 22 px apart, so this taller stack overlaps the first
        // and must be drawn second.
        stack(f.exhaustX + 18, f.cabRoof - 22);
        break;
    case ExhaustKind::Side:
        // Uses fixed coordinates rather than the frame, so the side pipe sits in the same place on
        // every body and cab.
        tube(s, Path().move(-150, 18).line(-186, 18).quad(-200, 18, -200, 4), 14, chrome);
        s.add(Path::ellipse(-200, 0, 10, 6), outlined(solid(ink.lighter(0.15)), kThin));
        break;
    }
    return s;
}

Sprite wheelPart(const std::string& name, const TruckDesign& design, Pt c)
{
    Sprite s(name);
    // A square frame centred on the hub keeps the sprite's middle on the axle when it spins. The
    // knobs with their outline reach about 56 px from the centre, inside the 60 allowed.
    s.setFrame(Box{c.x - 60, c.y - 60, c.x + 60, c.y + 60});
    const int knobs = 14;
    Path tread;
    for (int i = 0; i < knobs; ++i) {
        const double a = 360.0 * i / knobs;
        // Each knob spans radii 37 to 53. The tyre drawn next covers it up to 48, so about 5 px
        // stands out.
        tread.append(Path::rect(c.x - 9, c.y - kTyreRadius - 5, 18, 16, 5).transformed(Affine::rotate(a, c)));
    }
    s.add(tread, outlined(solid(tyre), kThin + 1));
    s.add(Path::circle(c.x, c.y, kTyreRadius), outlined(radial(tyre.lighter(0.12), tyre.darker(0.2), 0.5, 0.5, 0.5)));
    s.add(Path::circle(c.x, c.y, kTyreRadius - 11), stroked(tyre.darker(0.35), 3));
    // A white or steel accent would blend into the white and steel centre cap and the steel bolts,
    // so the second colour takes its place.
    const Colour hub = design.accent == white || design.accent == steel ? design.second : design.accent;
    const double rim = 28;
    s.add(Path::circle(c.x, c.y, rim), outlined(radial(hub.lighter(0.35), hub.darker(0.1), 0.4, 0.35, 0.7), kThin + 1));
    switch (design.hub) {
    case HubKind::Star: s.add(Path::star(c.x, c.y, 5, rim - 5, 10, 0, 3), filled(solid(hub.lighter(0.55)))); break;
    case HubKind::Bolts:
        for (int i = 0; i < 6; ++i) {
            const double a = kPi * 2 * i / 6;
            bolt(s, {c.x + 17 * std::cos(a), c.y + 17 * std::sin(a)}, 4, steel);
        }
        break;
    case HubKind::Spiral: {
        s.add(Path::circle(c.x, c.y, rim - 4), filled(solid(white)));
        Path sp;
        for (int i = 0; i <= 40; ++i) {
            // The spiral makes about 2.7 turns, from radius 2 to 25.2. Turns lie some 8.7 px
            // apart, so the 6 px stroke leaves white between them.
            const double a = i * 0.42, r = 2 + i * 0.58;
            if (i == 0)
                sp.move(c.x + r * std::cos(a), c.y + r * std::sin(a));
            else
                sp.line(c.x + r * std::cos(a), c.y + r * std::sin(a));
        }
        s.add(sp, stroked(hub, 6));
        break;
    }
    case HubKind::Dome:
        s.add(Path::circle(c.x, c.y, rim - 9), outlined(radial(hub.lighter(0.6), hub, 0.35, 0.35, 0.7), kThin - 1));
        break;
    case HubKind::Spokes:
        for (int i = 0; i < 5; ++i) {
            const double a = kPi * 2 * i / 5 - kPi / 2;
            s.add(Path().move(c.x, c.y).line(c.x + (rim - 6) * std::cos(a), c.y + (rim - 6) * std::sin(a)),
                  stroked(hub.lighter(0.6), 7));
        }
        break;
    }
    // Drawn after the hub pattern, because it hides the point where the spokes meet and the start
    // of the spiral.
    s.add(Path::circle(c.x, c.y, 8), outlined(radial(white, steel, 0.35, 0.35, 0.7), kThin - 1));
    // A fixed glint on the tyre; the wheel spins so it reads as a rolling shine.
    shine(s, Path().move(c.x - 36, c.y - 14).quad(c.x - 32, c.y - 32, c.x - 16, c.y - 38), 5, 0.35);
    return s;
}

} // namespace artgen
