#pragma once
// A sprite: named, ordered filled and stroked paths on a pixel canvas, written as one SVG file that
// SDL_image's rasteriser reads (paths, gradients and a translate; no text, filters, masks or clips).
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/colour.h"
#include "tools/artgen/path.h"

namespace artgen {

// Fill of a shape: none, one colour, or a two-stop gradient across the shape's bounding box.
struct Paint {
    enum class Kind { None, Solid, Linear, Radial };
    Kind kind = Kind::None;
    Colour c0, c1;
    // Linear: from (x1, y1) to (x2, y2); radial: centre (x1, y1), radius x2. Fractions of the box.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 1;
    bool operator==(const Paint&) const = default;
};

Paint solid(Colour c);
Paint vertical(Colour top, Colour bottom);
Paint horizontal(Colour left, Colour right);
Paint radial(Colour centre, Colour edge, double cx = 0.5, double cy = 0.5, double r = 0.5);
// The kit's standard body shading: lit from above, a little darker at the bottom.
Paint shaded(Colour c);

struct Style {
    Paint fill;
    std::optional<Colour> stroke;
    double strokeWidth = 0;
    double opacity = 1;
    bool roundCaps = true;
    bool inSilhouette = true; // false for glows and shadows that lie outside the solid shape
};

Style outlined(Paint fill, double width = 7.0);
Style filled(Paint fill);
Style stroked(Colour c, double width);
Style glow(Colour c, double opacity); // a soft, semi-transparent fill left out of silhouettes

// Every generated file carries this comment, so the writer can tell its own files from anyone else's.
inline constexpr const char* kGeneratedMark = "<!-- made by tools/artgen: change the generator, not this file -->";

class Sprite {
public:
    explicit Sprite(std::string name) : name_(std::move(name)) {}

    Sprite& add(const Path& path, const Style& style);
    Sprite& add(const Sprite& other, const Affine& m = {}); // paints the other's shapes on top
    Sprite& setFrame(Box frame);                            // a fixed canvas instead of the fitted one, rounded out

    const std::string& name() const { return name_; }
    Box bounds() const; // drawn extent including strokes
    // The canvas in the sprite's own coordinates: the fixed frame, or the bounds grown by a margin and
    // rounded out to whole pixels.
    Box frame() const;
    // The same shapes in one flat colour on the same canvas: the part's slot in the garage.
    Sprite silhouette(std::string name, Colour colour) const;
    std::string svg() const;
    bool isEmpty() const { return shapes_.empty(); }

private:
    struct Shape {
        Path path;
        Style style;
    };
    std::string name_;
    std::vector<Shape> shapes_;
    std::optional<Box> frame_;
};

} // namespace artgen
