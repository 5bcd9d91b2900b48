// Paint jobs laid inside the body outline. There is no clipping in the rasteriser, so each pattern keeps
// to the band above the wheel arches or to the panel between them, where the outline is known.
#include <cmath>

#include "tools/artgen/glyphs.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"

namespace artgen {

using namespace palette;

namespace {

// Both values are y coordinates with y growing downwards, so the band is 16 tall and -26 is its
// upper edge.
constexpr double kBandTop = -26, kBandBottom = -10;

// A fixed scatter of points in the body's safe areas, the same for every run.
std::vector<Pt> scatter(const TruckFrame& f, int count, unsigned seed)
{
    // Draws candidate points and keeps those that pass the spacing test below. The result can hold
    // fewer than count points, so callers loop over what they get instead of indexing up to count.
    std::vector<Pt> pts;
    unsigned state = seed;
    // A linear congruential generator that relies on unsigned wrap-around. It returns bits 8 to
    // 23, because the lowest bits of such a generator repeat after very few steps, and scales them
    // to 0 to 1 inclusive. Changing the constants, or the order or number of draws, moves the
    // points of all patterns that use scatter.
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xffff) / 65535.0;
    };
    // The attempt limit ends the loop when the body has no room left for count points at the
    // required spacing.
    for (int attempt = 0; attempt < 4000 && static_cast<int>(pts.size()) < count; ++attempt) {
        const double x = f.bandLeft + 10 + next() * (f.bandRight - f.bandLeft - 20);
        const double top = f.topAt(x) + 14;
        // Within 34 of the centre the body is clear of the wheel arches, so points may go down to
        // 14 above its bottom edge. Elsewhere they have to stay above y = -8.
        const bool between = std::abs(x) < 34;
        const double bottom = between ? f.bottom - 14 : -8;
        // Where the top edge is so low that no height remains, the column is dropped after a
        // single draw, before a y is taken.
        if (bottom <= top)
            continue;
        const Pt p{x, top + next() * (bottom - top)};
        bool clear = true;
        // Centres must be more than 26 apart. The widest marks placed this way, the 24-wide camo
        // blobs, therefore stay separate; a larger mark needs a larger distance here.
        for (Pt q : pts)
            clear = clear && std::hypot(p.x - q.x, p.y - q.y) > 26;
        if (clear)
            pts.push_back(p);
    }
    return pts;
}

// Tapered stripes hanging from the top edge.
void stripes(Sprite& s, const TruckFrame& f, Colour c, double length, double step, bool wavy)
{
    Path p;
    int i = 0;
    // Reads the first point of topLine, so the frame must arrive with at least one.
    for (double x = f.topLine.front().x + 30; x < f.bandRight - 10; x += step, ++i) {
        // Odd stripes are 8 longer, and the cap keeps tips from going below y = -6. With length 34
        // and a top edge at -40, t is -42 and the cap is 36, so an even stripe keeps 34 while an
        // odd one is cut from 42 to 36.
        const double t = f.topAt(x) - 2, len = std::min(length + (i % 2) * 8, -6 - t);
        if (wavy)
            p.append(Path()
                         .move(x - 13, t)
                         .cubic(x - 16, t + len * 0.4, x + 2, t + len * 0.6, x - 4, t + len)
                         .cubic(x + 12, t + len * 0.6, x + 4, t + len * 0.35, x + 13, t)
                         .close());
        else
            p.append(Path::roundPoly({{x - 11, t}, {x + 11, t}, {x + 2, t + len}}, 5));
    }
    s.add(p, filled(solid(c)));
}

void band(Sprite& s, const TruckFrame& f, Colour c)
{
    // The corner radius of 8 is half the band's height, which makes the ends fully round.
    s.add(Path::rect(f.bandLeft, kBandTop, f.bandRight - f.bandLeft, kBandBottom - kBandTop, 8),
          outlined(solid(c), kThin));
}

} // namespace

void paintPattern(Sprite& s, const TruckDesign& design, const TruckFrame& f)
{
    // There is no default case, so a pattern without a case here leaves the sprite as it was.
    switch (design.pattern) {
    case Pattern::None: break;
    case Pattern::Band:
        band(s, f, design.second);
        // The box body gets a second, shorter band at a fixed place on its side, from x = -160 to
        // -52.
        if (design.body == BodyKind::Box)
            s.add(Path::rect(-160, -78, 108, 14, 7), outlined(solid(design.second), kThin));
        break;
    case Pattern::Spots:
        // The truck's number is the seed, so a truck keeps its spots from run to run. The colour
        // lies 55% of the way from main to accent, or to second when the accent is white.
        for (Pt p : scatter(f, 9, static_cast<unsigned>(design.number)))
            s.add(Path::ellipse(p.x, p.y, 9, 7),
                  filled(solid(design.main.mix(design.accent == white ? design.second : design.accent, 0.55))));
        break;
    case Pattern::Stripes:
        if (design.deco == Deco::Wings) {
            // Bee bands: full-height where they fall between the arches, to the arch tops elsewhere.
            Path bands;
            // Of these five positions just -14 is within 34 of the centre, so that one band
            // reaches down to f.bottom - 4 and the other four end at y = -4.
            for (double x : {-140.0, -80.0, -14.0, 50.0, 110.0}) {
                const double bottom = std::abs(x) < 34 ? f.bottom - 4 : -4;
                bands.append(Path::roundPoly(
                    {{x - 13, f.topAt(x) - 2}, {x + 13, f.topAt(x + 13) - 2}, {x + 13, bottom}, {x - 13, bottom}},
                    {0, 0, 10, 10}));
            }
            s.add(bands, filled(solid(design.second)));
        } else {
            // Lengths alternate between 34 and 42, before the cap in stripes, at a spacing of 40.
            stripes(s, f, design.second, 34, 40, true);
        }
        break;
    case Pattern::Planks: {
        Path p;
        for (double y : {-28.0, -14.0})
            p.move(f.bandLeft, y).line(f.bandRight - 6, y);
        for (double x : {-120.0, -40.0, 50.0})
            p.move(x, -28).line(x, -14);
        s.add(p, stroked(design.main.darker(0.45), 3));
        // A porthole at 24 with radius 9 reaches x = 33, just inside the 34 limit that scatter
        // uses for the panel between the arches.
        for (double x : {-24.0, 24.0}) {
            s.add(Path::circle(x, 4, 9), outlined(solid(glass), kThin));
        }
        break;
    }
    case Pattern::Dots: {
        const Colour sprinkles[] = {white, yellow, sky, lime};
        int i = 0;
        for (Pt p : scatter(f, 12, 8)) {
            // Steps of 47 degrees make neighbours in the list point in clearly different
            // directions: 0, 47, 94, 141, then 188 - 180 = 8. A line looks the same after half a
            // turn, so the remainder by 180 loses nothing.
            const double a = (i * 47) % 180;
            s.add(Path().move(p.x - 5, p.y).line(p.x + 5, p.y).transformed(Affine::rotate(a, p)),
                  stroked(sprinkles[i % 4], 5));
            ++i;
        }
        break;
    }
    case Pattern::RaceStripes: {
        s.add(Path::rect(f.bandLeft, -30, f.bandRight - f.bandLeft, 8, 4), filled(solid(design.second)));
        s.add(Path::rect(f.bandLeft, -18, f.bandRight - f.bandLeft, 8, 4), filled(solid(design.second)));
        // The disc is added after both stripes, so it covers the part of the lower one that
        // crosses it, and the number then goes on top at the same centre.
        s.add(Path::circle(0, 6, 20), outlined(solid(white), kThin));
        Lettering look;
        look.height = 20, look.outline = 0, look.shadow = false, look.colours = {design.second};
        look.weight = 0.22;
        drawText(s, std::to_string(design.number), {0, 6}, look);
        break;
    }
    case Pattern::Flames: {
        const Colour cols[] = {yellow, orange};
        for (int k = 0; k < 2; ++k) {
            Path p;
            const double inset = k * 5;
            p.move(150 - inset, -30 + inset * 0.5);
            double x = 150 - inset;
            // Traces four tongues along the top of the flame, pointing towards lower x. For the
            // yellow layer the tips fall at x = 106, 96, 86 and 76 and sink by 6 each time; the
            // curve after the loop runs back along the underside to the start.
            for (int i = 0; i < 4; ++i) {
                const double tip = x - 44 + i * 4, y0 = -28 + i * 6;
                p.quad(x - 20, y0 - 6 + inset, tip, y0 + inset * 0.3).quad(x - 22, y0 + 6, x - 16, y0 + 8);
                x -= 14;
            }
            p.quad(x, -2 - inset, 150 - inset, -6 - inset * 0.5).close();
            s.add(p, filled(solid(cols[k])));
        }
        break;
    }
    case Pattern::Checker: {
        // Lays a white ground two 9-unit rows deep, so the loop needs to add just the coloured
        // squares, one per column in alternating rows. The outline comes last because the squares
        // would otherwise cover its inner half.
        s.add(Path::rect(f.bandLeft, kBandTop, f.bandRight - f.bandLeft, 18, 0), filled(solid(white)));
        Path p;
        for (int i = 0; f.bandLeft + i * 9 < f.bandRight - 9; ++i)
            p.append(Path::rect(f.bandLeft + i * 9, kBandTop + (i % 2) * 9, 9, 9));
        s.add(p, filled(solid(design.second)));
        s.add(Path::rect(f.bandLeft, kBandTop, f.bandRight - f.bandLeft, 18, 0), stroked(ink, kThin - 1));
        break;
    }
    case Pattern::Camo:
        for (Pt p : scatter(f, 10, 16)) {
            const double r = 12;
            s.add(Path::smooth({{p.x - r, p.y}, {p.x - 3, p.y - r * 0.8}, {p.x + r, p.y - 3}, {p.x + 4, p.y + r * 0.7}},
                               true),
                  filled(solid(design.second)));
        }
        // The box side gets three larger blobs at fixed points, in addition to the scattered ones.
        if (design.body == BodyKind::Box)
            for (Pt p : {Pt{-140, -70}, Pt{-90, -80}, Pt{-64, -58}})
                s.add(Path::smooth({{p.x - 14, p.y}, {p.x - 2, p.y - 10}, {p.x + 14, p.y - 2}, {p.x + 2, p.y + 10}},
                                   true),
                      filled(solid(design.second)));
        break;
    case Pattern::Scales: {
        Path p;
        // The second row is shifted by 8, half the spacing of 16, so its arcs sit under the gaps
        // of the first.
        for (int row = 0; row < 2; ++row)
            for (double x = f.bandLeft + 12 + row * 8; x < f.bandRight - 10; x += 16) {
                const double y = -28 + row * 12;
                // Leaves out scales less than 10 below the top edge. With the edge at -36 the
                // limit is -26, so the row at -28 is skipped and the row at -16 is drawn.
                if (y < f.topAt(x) + 10)
                    continue;
                p.move(x - 7, y).quad(x, y + 10, x + 7, y);
            }
        s.add(p, stroked(design.main.darker(0.35), 3));
        break;
    }
    case Pattern::Panels: {
        Path p;
        p.move(-60, f.topAt(-60) + 4).line(-60, -8).move(f.bandLeft, -20).line(f.bandRight - 6, -20);
        if (design.body == BodyKind::Box)
            p.move(-166, -60).line(-42, -60);
        s.add(p, stroked(design.main.darker(0.35), 3));
        for (double x : {-140.0, -80.0, -40.0, 40.0, 100.0})
            bolt(s, {x, -30}, 3.5, steel);
        if (design.body == BodyKind::Box)
            for (double x : {-150.0, -110.0, -70.0})
                bolt(s, {x, -84}, 3.5, steel);
        break;
    }
    case Pattern::Frost:
        for (Pt p : scatter(f, 6, 11)) {
            Path flake;
            // Three lines through the same centre, turned by 0, 60 and 120 degrees, give a flake
            // with six arms.
            for (int i = 0; i < 3; ++i)
                flake.append(Path().move(p.x - 8, p.y).line(p.x + 8, p.y).transformed(Affine::rotate(60.0 * i, p)));
            s.add(flake, stroked(white, 3.5));
        }
        break;
    case Pattern::Stars: {
        // Counts the stars so that colours alternate, beginning with the accent.
        int i = 0;
        for (Pt p : scatter(f, 8, 18))
            s.add(Path::star(p.x, p.y, 5, 9, 4, 0, 1.5), filled(solid(i++ % 2 ? design.second : design.accent)));
        break;
    }
    }
}

} // namespace artgen
