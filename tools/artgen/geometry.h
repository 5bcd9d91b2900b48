#pragma once
// Plane geometry in sprite pixels: x right, y down (SVG), 100 px per world unit.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace artgen {

inline constexpr double kPixelsPerUnit = 100.0;
inline constexpr double kPi = 3.14159265358979323846;

struct Pt {
    double x = 0, y = 0;
};

struct Box {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -std::numeric_limits<double>::infinity(), y1 = x1;

    static Box of(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }
    bool empty() const { return x1 < x0 || y1 < y0; }
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    Pt centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    void add(Pt p)
    {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    void add(const Box& b)
    {
        if (b.empty())
            return;
        add(Pt{b.x0, b.y0}), add(Pt{b.x1, b.y1});
    }
    Box grown(double d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

// An affine map p -> (a x + c y + e, b x + d y + f), as in SVG's matrix().
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Pt operator()(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // (*this * o) applies o first.
    Affine operator*(const Affine& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine scaleAbout(double s, Pt c) { return translate(c.x, c.y) * scale(s, s) * translate(-c.x, -c.y); }
    static Affine rotate(double degrees, Pt c = {})
    {
        const double r = degrees * kPi / 180, cs = std::cos(r), sn = std::sin(r);
        return translate(c.x, c.y) * Affine{cs, sn, -sn, cs, 0, 0} * translate(-c.x, -c.y);
    }
    static Affine mirrorX(double aboutX) { return {-1, 0, 0, 1, 2 * aboutX, 0}; }
};

// A convex polygon cut to an axis-aligned box (Sutherland-Hodgman), for stripes that must stay inside a
// rectangle: the rasteriser has no clip paths.
inline std::vector<Pt> clipToBox(std::vector<Pt> poly, const Box& b)
{
    auto clip = [&poly](auto inside, auto cross) {
        std::vector<Pt> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Pt a = poly[i], c = poly[(i + 1) % poly.size()];
            if (inside(a))
                out.push_back(a);
            if (inside(a) != inside(c))
                out.push_back(cross(a, c));
        }
        poly = out;
    };
    auto atX = [](Pt a, Pt c, double x) { return Pt{x, a.y + (c.y - a.y) * (x - a.x) / (c.x - a.x)}; };
    auto atY = [](Pt a, Pt c, double y) { return Pt{a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y), y}; };
    clip([&](Pt p) { return p.x >= b.x0; }, [&](Pt a, Pt c) { return atX(a, c, b.x0); });
    clip([&](Pt p) { return p.x <= b.x1; }, [&](Pt a, Pt c) { return atX(a, c, b.x1); });
    clip([&](Pt p) { return p.y >= b.y0; }, [&](Pt a, Pt c) { return atY(a, c, b.y0); });
    clip([&](Pt p) { return p.y <= b.y1; }, [&](Pt a, Pt c) { return atY(a, c, b.y1); });
    return poly;
}

} // namespace artgen
