/*
 * Gathers styled paths in paint order and writes them out as SVG text. The paint and style helpers
 * build plain values that add() stores beside each path, and adding one sprite to another copies
 * its shapes through an affine map. frame() settles the canvas, fixed or fitted to the stroked
 * bounds, and both silhouette() and svg() rely on it, so a part and its flat outline come out the
 * same size. svg() works from the shapes as they stand at the call, numbering the gradients it
 * meets and placing their definitions ahead of the paths that refer to them.
 */
#include "tools/artgen/sprite.h"

#include <cmath>

#include "tools/artgen/palette.h"

namespace artgen {

Paint solid(Colour c) { return {Paint::Kind::Solid, c, c}; }
Paint vertical(Colour top, Colour bottom) { return {Paint::Kind::Linear, top, bottom, 0, 0, 0, 1}; }
Paint horizontal(Colour left, Colour right) { return {Paint::Kind::Linear, left, right, 0, 0, 1, 0}; }
Paint radial(Colour centre, Colour edge, double cx, double cy, double r)
{
    return {Paint::Kind::Radial, centre, edge, cx, cy, r, 0};
}
Paint shaded(Colour c) { return vertical(c.lighter(0.22), c.darker(0.12)); }

Style outlined(Paint fill, double width)
{
    Style s;
    s.fill = fill;
    s.stroke = palette::ink;
    s.strokeWidth = width;
    return s;
}
Style filled(Paint fill)
{
    Style s;
    s.fill = fill;
    return s;
}
Style stroked(Colour c, double width)
{
    Style s;
    s.stroke = c;
    s.strokeWidth = width;
    return s;
}
Style glow(Colour c, double opacity)
{
    Style s;
    s.fill = solid(c);
    s.opacity = opacity;
    s.inSilhouette = false;
    return s;
}

Sprite& Sprite::add(const Path& path, const Style& style)
{
    shapes_.push_back({path, style});
    return *this;
}

Sprite& Sprite::add(const Sprite& other, const Affine& m)
{
    for (const auto& s : other.shapes_) {
        Style style = s.style;
        // The determinant is the change in area, so its square root is the change in length:
        // scaling by 2 both ways gives 4, hence a stroke twice as wide. abs() covers a mirrored
        // sprite, whose determinant is negative.
        style.strokeWidth *= std::sqrt(std::abs(m.a * m.d - m.b * m.c));
        shapes_.push_back({s.path.transformed(m), style});
    }
    return *this;
}

Sprite& Sprite::setFrame(Box frame)
{
    // Whole pixels, so the SVG size and the catalogue size agree exactly.
    frame_ = Box{std::floor(frame.x0), std::floor(frame.y0), std::ceil(frame.x1), std::ceil(frame.y1)};
    return *this;
}

Box Sprite::bounds() const
{
    // A stroke straddles its path, so half its width lies outside: an edge at x = -22 with a 7 px
    // stroke reaches -25.5. frame() takes that to -27.5 with its margin and to -28 after rounding.
    Box b;
    for (const auto& s : shapes_)
        b.add(s.path.bounds().grown(s.style.stroke ? s.style.strokeWidth / 2 : 0));
    return b;
}

Box Sprite::frame() const
{
    if (frame_)
        return *frame_;
    const Box b = bounds().grown(2);
    return {std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)};
}

Sprite Sprite::silhouette(std::string name, Colour colour) const
{
    Sprite out(std::move(name));
    // Fix the canvas before any shape is left out. One fitted to the remaining shapes could be
    // smaller, and the outline would no longer line up with the part.
    out.frame_ = frame();
    for (const auto& s : shapes_) {
        // Opacity below 1 drops a shape even when inSilhouette is true, so translucent paint does
        // not turn into a solid patch.
        if (!s.style.inSilhouette || s.style.opacity < 1)
            continue;
        Style style = s.style;
        if (style.fill.kind != Paint::Kind::None)
            style.fill = solid(colour);
        if (style.stroke)
            style.stroke = colour;
        out.shapes_.push_back({s.path, style});
    }
    return out;
}

namespace {
// Gradient geometry as percentages: nanosvg reads bare numbers as user-space pixels even in the
// default objectBoundingBox units, which would squeeze the whole gradient into one pixel.
std::string pct(double v) { return num(v * 100) + "%"; }

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about "g" + std::to_string(i).
std::string gradientName(size_t i)
{
    std::string id = "g";
    id += std::to_string(i);
    return id;
}

std::string gradientDef(const Paint& p, const std::string& id)
{
    std::string head;
    if (p.kind == Paint::Kind::Linear)
        head = "<linearGradient id=\"" + id + "\" x1=\"" + pct(p.x1) + "\" y1=\"" + pct(p.y1) + "\" x2=\"" + pct(p.x2) +
               "\" y2=\"" + pct(p.y2) + "\">";
    else
        head = "<radialGradient id=\"" + id + "\" cx=\"" + pct(p.x1) + "\" cy=\"" + pct(p.y1) + "\" r=\"" + pct(p.x2) +
               "\">";
    head +=
        "<stop offset=\"0\" stop-color=\"" + p.c0.str() + "\"/><stop offset=\"1\" stop-color=\"" + p.c1.str() + "\"/>";
    head += p.kind == Paint::Kind::Linear ? "</linearGradient>" : "</radialGradient>";
    return head;
}
} // namespace

std::string Sprite::svg() const
{
    const Box f = frame();
    const int w = static_cast<int>(std::lround(f.width())), h = static_cast<int>(std::lround(f.height()));
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n" +
                      kGeneratedMark + "\n";

    // Gradients are shared by equal paints; ids are local to the file.
    std::vector<Paint> gradients;
    // Returns the id of an equal paint already met, or appends a new one. The vector index is the
    // id, so the definitions below must be written from the same vector.
    auto gradientId = [&](const Paint& p) {
        for (size_t i = 0; i < gradients.size(); ++i)
            if (gradients[i] == p)
                return gradientName(i);
        gradients.push_back(p);
        return gradientName(gradients.size() - 1);
    };
    std::string body;
    for (const auto& s : shapes_) {
        std::string fill = "none";
        if (s.style.fill.kind == Paint::Kind::Solid)
            fill = s.style.fill.c0.str();
        else if (s.style.fill.kind != Paint::Kind::None)
            fill = "url(#" + gradientId(s.style.fill) + ")";
        body += "<path d=\"" + s.path.data() + "\" fill=\"" + fill + "\"";
        if (s.style.stroke && s.style.strokeWidth > 0) {
            body += " stroke=\"" + s.style.stroke->str() + "\" stroke-width=\"" + num(s.style.strokeWidth) +
                    "\" stroke-linejoin=\"round\"";
            if (s.style.roundCaps)
                body += " stroke-linecap=\"round\"";
        }
        if (s.style.opacity < 1)
            body += " opacity=\"" + num(s.style.opacity) + "\"";
        body += "/>\n";
    }
    if (!gradients.empty()) {
        out += "<defs>";
        for (size_t i = 0; i < gradients.size(); ++i)
            out += gradientDef(gradients[i], gradientName(i));
        out += "</defs>\n";
    }
    // Moves the frame's top left corner to the origin, where the viewBox starts: a frame beginning
    // at (-230, -210) shifts the shapes by 230 and 210.
    out += "<g transform=\"translate(" + num(-f.x0) + " " + num(-f.y0) + ")\">\n" + body + "</g>\n</svg>\n";
    return out;
}

} // namespace artgen
