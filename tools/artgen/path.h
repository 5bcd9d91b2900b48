#pragma once
// Path outlines built from lines and Bézier curves; every picture in the kit is made of these, so that
// outlines, bounds and transforms work the same for all shapes.
#include <string>
#include <vector>

#include "tools/artgen/geometry.h"

namespace artgen {

class Path {
public:
    Path& move(double x, double y);
    Path& line(double x, double y);
    Path& quad(double cx, double cy, double x, double y);
    Path& cubic(double c1x, double c1y, double c2x, double c2y, double x, double y);
    Path& close();
    Path& append(const Path& other); // adds the other path's sub-paths

    // Closed outlines.
    static Path circle(double cx, double cy, double r);
    static Path ellipse(double cx, double cy, double rx, double ry);
    static Path rect(double x, double y, double w, double h, double r = 0);
    // A polygon whose corners are rounded with radius r (clamped to half of each side).
    static Path roundPoly(const std::vector<Pt>& corners, double r);
    static Path roundPoly(const std::vector<Pt>& corners, const std::vector<double>& radii);
    // An open or closed smooth curve through the points (Catmull-Rom turned into cubics).
    static Path smooth(const std::vector<Pt>& points, bool closed);
    // A star with n points between the two radii, corners rounded.
    static Path star(double cx, double cy, int n, double outer, double inner, double rotDegrees, double round);

    Path transformed(const Affine& m) const;
    Box bounds() const; // control points included, so never smaller than the drawn shape
    std::string data() const;

private:
    struct Cmd {
        char op;
        std::vector<Pt> pts;
    };
    std::vector<Cmd> cmds_;
};

// Number text for SVG output: at most two decimals, no trailing zeros, never "-0".
std::string num(double v);

} // namespace artgen
