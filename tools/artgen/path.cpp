/*
 * Builds vector outlines from move, line, curve and close commands and prints them as SVG path
 * data. The shape helpers all end up as those same commands, so transformed, bounds and data need
 * no special case for any shape. Rectangles and stars are corner lists handed to roundPoly, which
 * does the rounding for both. Coordinates stay in full precision until data passes them through
 * num.
 */
#include "tools/artgen/path.h"

#include <cstdio>

namespace artgen {

namespace {
// Control distance for a quarter circle drawn as one cubic.
constexpr double kKappa = 0.5522847498;

Pt lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }
} // namespace

std::string num(double v)
{
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", v);
    std::string s = out;
    // The decimal point stops the stripping, so 100.00 becomes 100 and not 1; 12.50 becomes 12.5.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // Tiny negatives such as -0.001 round to -0.00 and would otherwise print as -0.
    if (s == "-0")
        s = "0";
    return s;
}

Path& Path::move(double x, double y) { return cmds_.push_back({'M', {{x, y}}}), *this; }
Path& Path::line(double x, double y) { return cmds_.push_back({'L', {{x, y}}}), *this; }
Path& Path::quad(double cx, double cy, double x, double y) { return cmds_.push_back({'Q', {{cx, cy}, {x, y}}}), *this; }
Path& Path::cubic(double c1x, double c1y, double c2x, double c2y, double x, double y)
{
    return cmds_.push_back({'C', {{c1x, c1y}, {c2x, c2y}, {x, y}}}), *this;
}
Path& Path::close() { return cmds_.push_back({'Z', {}}), *this; }
// The other path brings its own move commands, so its shapes stay separate outlines within this
// path.
Path& Path::append(const Path& other)
{
    cmds_.insert(cmds_.end(), other.cmds_.begin(), other.cmds_.end());
    return *this;
}

Path Path::ellipse(double cx, double cy, double rx, double ry)
{
    const double kx = rx * kKappa, ky = ry * kKappa;
    Path p;
    p.move(cx + rx, cy);
    p.cubic(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    p.cubic(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    p.cubic(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    p.cubic(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return p.close();
}

Path Path::circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

Path Path::rect(double x, double y, double w, double h, double r)
{
    return roundPoly({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, r);
}

Path Path::roundPoly(const std::vector<Pt>& c, double r) { return roundPoly(c, std::vector<double>(c.size(), r)); }

// Cuts each corner back by its radius along both edges and bridges the cut with a cubic. Fewer
// than three points give an empty path, and a point without a radius stays sharp.
Path Path::roundPoly(const std::vector<Pt>& c, const std::vector<double>& radii)
{
    Path p;
    const size_t n = c.size();
    if (n < 3)
        return p;
    for (size_t i = 0; i < n; ++i) {
        const Pt prev = c[(i + n - 1) % n], cur = c[i], next = c[(i + 1) % n];
        const double r = i < radii.size() ? radii[i] : 0;
        // Half an edge is the most a corner may take, so neighbouring cuts cannot cross. The two
        // sides are capped separately.
        const double rin = std::min(r, dist(prev, cur) / 2), rout = std::min(r, dist(cur, next) / 2);
        // The floor of 1e-9 keeps repeated points from dividing zero by zero; the cut then stays
        // on the corner.
        const Pt a = lerp(cur, prev, rin / std::max(dist(prev, cur), 1e-9));
        const Pt b = lerp(cur, next, rout / std::max(dist(cur, next), 1e-9));
        if (i == 0)
            p.move(a.x, a.y);
        else
            p.line(a.x, a.y);
        // A cubic through the corner reads rounder than a quadratic at the same radius.
        const Pt c1 = lerp(a, cur, kKappa), c2 = lerp(b, cur, kKappa);
        p.cubic(c1.x, c1.y, c2.x, c2.y, b.x, b.y);
    }
    return p.close();
}

Path Path::smooth(const std::vector<Pt>& pts, bool closed)
{
    Path p;
    const size_t n = pts.size();
    if (n < 2)
        return p;
    auto at = [&](long i) {
        // Adding n before the second remainder wraps index -1 to the last point. An open path
        // repeats its end points instead.
        if (closed)
            return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        return pts[static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
    };
    p.move(pts[0].x, pts[0].y);
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each handle is a sixth of the step between the neighbours on either side, so the curve
        // passes through every point and keeps its direction there.
        p.cubic(p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6,
                p2.x, p2.y);
    }
    if (closed)
        p.close();
    return p;
}

Path Path::star(double cx, double cy, int n, double outer, double inner, double rotDegrees, double round)
{
    std::vector<Pt> c;
    for (int i = 0; i < 2 * n; ++i) {
        // The -90 puts the first tip straight up, as y points down. With n = 5, tips and notches
        // alternate every 36 degrees.
        const double a = (rotDegrees - 90 + 180.0 * i / n) * kPi / 180;
        const double r = i % 2 ? inner : outer;
        c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return roundPoly(c, round);
}

Path Path::transformed(const Affine& m) const
{
    Path p = *this;
    for (auto& cmd : p.cmds_)
        for (auto& pt : cmd.pts)
            pt = m(pt);
    return p;
}

// Control points count too, so the box may be larger than the curve but does not cut into it.
// Stroke width is not included.
Box Path::bounds() const
{
    Box b;
    for (const auto& cmd : cmds_)
        for (const auto& pt : cmd.pts)
            b.add(pt);
    return b;
}

std::string Path::data() const
{
    std::string d;
    for (const auto& cmd : cmds_) {
        if (!d.empty())
            d += ' ';
        d += cmd.op;
        for (size_t i = 0; i < cmd.pts.size(); ++i) {
            if (i)
                d += ' ';
            d += num(cmd.pts[i].x) + ',' + num(cmd.pts[i].y);
        }
    }
    return d;
}

} // namespace artgen
