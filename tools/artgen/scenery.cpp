/*
 * Draws landscape pieces into a sprite handed in by the caller: merged blobs, clouds, a sun, sky
 * and rolling hills. cloud() is a blob() of six circles, while hills() fills the outline that
 * hillPath() builds from heights sampled with hillY(). Pieces are painted in the order of the
 * calls, so the sky belongs before the rest.
 */
#include "tools/artgen/scenery.h"

#include <cmath>

#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"

namespace artgen {

using namespace palette;

void blob(Sprite& s, const std::vector<Circle>& circles, Paint fill, double line)
{
    Path all;
    for (const Circle& c : circles)
        all.append(Path::circle(c.x, c.y, c.r));
    // A stroke lies half inside the edge, and the fills added next cover that half; doubling the
    // width leaves the asked-for line visible. Zero or less means no outline.
    if (line > 0)
        s.add(all, stroked(ink, line * 2));
    for (const Circle& c : circles)
        s.add(Path::circle(c.x, c.y, c.r), filled(fill));
}

void merged(Sprite& s, const std::vector<Path>& parts, Paint fill, double line)
{
    Path all;
    for (const Path& p : parts)
        all.append(p);
    if (line > 0)
        s.add(all, stroked(ink, line * 2));
    for (const Path& p : parts)
        s.add(p, filled(fill));
}

void cloud(Sprite& s, Pt c, double k)
{
    blob(s,
         {{c.x - 50 * k, c.y + 8 * k, 30 * k},
          {c.x - 10 * k, c.y - 12 * k, 40 * k},
          {c.x + 36 * k, c.y + 2 * k, 32 * k},
          {c.x + 66 * k, c.y + 14 * k, 20 * k},
          {c.x - 74 * k, c.y + 20 * k, 18 * k},
          {c.x, c.y + 18 * k, 30 * k}},
         vertical(white, Colour::hex("#dceeff")), 5 * std::max(0.6, std::min(1.0, k)));
}

void sun(Sprite& s, Pt c, double r)
{
    s.add(Path::circle(c.x, c.y, r * 1.6), glow(Colour::hex("#fff6b0"), 0.35));
    s.add(Path::star(c.x, c.y, 12, r * 1.35, r * 1.05, 0, r * 0.08), outlined(solid(orange), 6));
    s.add(Path::circle(c.x, c.y, r), outlined(radial(Colour::hex("#fff3a0"), yellow, 0.4, 0.4, 0.6), 7));
    shine(
        s,
        Path().move(c.x - r * 0.55, c.y - r * 0.1).quad(c.x - r * 0.5, c.y - r * 0.55, c.x - r * 0.05, c.y - r * 0.62),
        r * 0.12, 0.7);
}

void skyFill(Sprite& s, Box a, Colour top, Colour bottom)
{
    s.add(Path::rect(a.x0, a.y0, a.width(), a.height()), filled(vertical(top, bottom)));
}

// Both sines complete whole turns across the width, so the heights at x = 0 and x = width agree.
// The weights add up to 1, which keeps the line within amplitude of base.
double hillY(const HillLine& h, double x)
{
    const double t = 2 * kPi * x / h.width * h.waves;
    return h.base - h.amplitude * (0.65 * std::sin(t + h.phase) + 0.35 * std::sin(2 * t + h.phase * 1.7 + 1.1));
}

Path hillPath(const HillLine& h, double bottom)
{
    std::vector<Pt> pts;
    // Sixteen samples per wave: 1280 wide with 2 waves gives a step of 40 and points from -80 to
    // 1360. The 0.01 below keeps rounding errors from dropping the last point. waves must be at
    // least 1.
    const double step = h.width / (h.waves * 16);
    for (double x = -2 * step; x <= h.width + 2 * step + 0.01; x += step)
        pts.push_back({x, hillY(h, x)});
    Path p = Path::smooth(pts, false);
    p.line(pts.back().x, bottom + 20).line(pts.front().x, bottom + 20).close();
    return p;
}

void hills(Sprite& s, const HillLine& h, double bottom, Paint fill, bool outline)
{
    s.add(hillPath(h, bottom), outline ? outlined(fill, 6) : filled(fill));
}

} // namespace artgen
