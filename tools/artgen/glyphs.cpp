/*
 * Turns characters into pen paths on a small grid and paints them into a sprite as layered
 * strokes. A lookup gives each character its path and width, and one spacing rule serves both
 * measuring and drawing. Drawing first measures the text to find its left end, then walks the
 * characters to scale, shift and tilt each path, and only then paints all of them layer by layer.
 * Nothing is kept between calls.
 */
#include "tools/artgen/glyphs.h"

#include <cctype>

#include "tools/artgen/palette.h"

namespace artgen {

namespace {

// A letter on a 100-unit-high grid, y down, drawn as strokes; width excludes the stroke.
struct Glyph {
    double width = 0;
    Path path;
};

// Callers pass a centre that puts the widest ring's left edge at x 0, as the other letters start
// there: O has centre 32 and radius 32, and so a width of 64.
Path loop(double cx, double cy, double rx, double ry) { return Path::ellipse(cx, cy, rx, ry); }

// Letter outlines read best one letter a line.
// clang-format off
Glyph glyph(char ch)
{
    Path p;
    // Lower case is drawn as capitals. The cast matters because toupper() is undefined for
    // negative values other than EOF, which a plain char can hold.
    switch (std::toupper(static_cast<unsigned char>(ch))) {
    case 'A': return {62, p.move(0, 100).line(31, 0).line(62, 100).move(14, 64).line(48, 64)};
    case 'B':
        return {56, p.move(0, 50).line(0, 0).line(28, 0).quad(52, 0, 52, 25).quad(52, 50, 28, 50).line(0, 50)
                        .line(0, 100).line(30, 100).quad(56, 100, 56, 75).quad(56, 50, 30, 50)};
    case 'C': return {56, p.move(56, 16).quad(48, 0, 30, 0).quad(0, 0, 0, 50).quad(0, 100, 30, 100).quad(48, 100, 56, 84)};
    case 'D': return {58, p.move(0, 0).line(0, 100).line(22, 100).quad(58, 100, 58, 50).quad(58, 0, 22, 0).close()};
    case 'E': return {50, p.move(50, 0).line(0, 0).line(0, 100).line(50, 100).move(0, 50).line(38, 50)};
    case 'F': return {50, p.move(50, 0).line(0, 0).line(0, 100).move(0, 50).line(38, 50)};
    case 'G':
        return {60, p.move(56, 14).quad(48, 0, 30, 0).quad(0, 0, 0, 50).quad(0, 100, 30, 100).quad(60, 100, 60, 58)
                        .line(34, 58)};
    case 'H': return {56, p.move(0, 0).line(0, 100).move(56, 0).line(56, 100).move(0, 50).line(56, 50)};
    case 'I': return {0, p.move(0, 0).line(0, 100)};
    case 'J': return {44, p.move(44, 0).line(44, 68).quad(44, 100, 20, 100).quad(2, 100, 0, 80)};
    case 'K': return {54, p.move(0, 0).line(0, 100).move(52, 0).line(6, 56).move(20, 42).line(56, 100)};
    case 'L': return {48, p.move(0, 0).line(0, 100).line(48, 100)};
    case 'M': return {72, p.move(0, 100).line(0, 0).line(36, 58).line(72, 0).line(72, 100)};
    case 'N': return {58, p.move(0, 100).line(0, 0).line(58, 100).line(58, 0)};
    case 'O': return {64, loop(32, 50, 32, 50)};
    case 'P': return {54, p.move(0, 100).line(0, 0).line(26, 0).quad(54, 0, 54, 27).quad(54, 54, 26, 54).line(0, 54)};
    // The tail runs slightly past the letter's width and below the baseline, to (66, 102); the
    // width stays that of the O.
    case 'Q': return {64, loop(32, 50, 32, 50).move(40, 72).line(66, 102)};
    case 'R':
        return {56, p.move(0, 100).line(0, 0).line(26, 0).quad(54, 0, 54, 27).quad(54, 54, 26, 54).line(0, 54)
                        .move(24, 54).line(56, 100)};
    case 'S':
        return {56, p.move(54, 14).quad(46, 0, 28, 0).quad(2, 0, 2, 25).quad(2, 44, 28, 50).quad(56, 56, 56, 76)
                        .quad(56, 100, 28, 100).quad(8, 100, 0, 86)};
    case 'T': return {60, p.move(0, 0).line(60, 0).move(30, 0).line(30, 100)};
    case 'U': return {56, p.move(0, 0).line(0, 66).quad(0, 100, 28, 100).quad(56, 100, 56, 66).line(56, 0)};
    case 'V': return {60, p.move(0, 0).line(30, 100).line(60, 0)};
    case 'W': return {84, p.move(0, 0).line(20, 100).line(42, 36).line(64, 100).line(84, 0)};
    case 'X': return {58, p.move(0, 0).line(58, 100).move(58, 0).line(0, 100)};
    case 'Y': return {60, p.move(0, 0).line(30, 48).line(60, 0).move(30, 48).line(30, 100)};
    case 'Z': return {54, p.move(0, 0).line(54, 0).line(0, 100).line(54, 100)};
    case '0': return {54, loop(27, 50, 27, 50)};
    case '1': return {30, p.move(4, 20).line(30, 0).line(30, 100)};
    case '2': return {56, p.move(2, 22).quad(8, 0, 28, 0).quad(56, 0, 56, 28).quad(56, 50, 28, 72).line(0, 100).line(56, 100)};
    case '3':
        return {54, p.move(2, 14).quad(12, 0, 28, 0).quad(52, 0, 52, 24).quad(52, 48, 24, 48).quad(54, 48, 54, 74)
                        .quad(54, 100, 28, 100).quad(8, 100, 0, 86)};
    case '4': return {58, p.move(42, 100).line(42, 0).line(0, 68).line(58, 68)};
    case '5':
        return {56, p.move(52, 0).line(6, 0).line(2, 44).quad(14, 36, 28, 36).quad(56, 36, 56, 68).quad(56, 100, 28, 100)
                        .quad(8, 100, 0, 88)};
    case '6':
        return {56, p.move(50, 6).quad(42, 0, 30, 0).quad(0, 0, 0, 56).quad(0, 100, 28, 100).quad(56, 100, 56, 70)
                        .quad(56, 42, 28, 42).quad(8, 42, 0, 58)};
    case '7': return {54, p.move(0, 0).line(54, 0).line(18, 100)};
    // The upper ring is narrower and ends at y 50, while the lower one starts at 46, so the
    // strokes merge at the waist.
    case '8': return {54, loop(27, 25, 22, 25).append(loop(27, 73, 27, 27))};
    case '9':
        return {56, p.move(6, 94).quad(14, 100, 26, 100).quad(56, 100, 56, 44).quad(56, 0, 28, 0).quad(0, 0, 0, 30)
                        .quad(0, 58, 28, 58).quad(48, 58, 56, 42)};
    // The dot is a line only 2 units long that gets its size from the stroke. At the default
    // weight the stroke reaches 13 units past each end, which leaves a gap from 75 to 85 above the
    // dot.
    case '!': return {0, p.move(0, 0).line(0, 62).move(0, 98).line(0, 100)};
    case '?': return {50, p.move(0, 18).quad(4, 0, 25, 0).quad(50, 0, 50, 24).quad(50, 44, 25, 54).line(25, 66).move(25, 98).line(25, 100)};
    // A space and any character without a case get an empty path 34 units wide, so unknown text
    // leaves a blank rather than failing.
    default: return {34, p};
    }
}
// clang-format on

double advance(const Glyph& g, const Lettering& look) { return g.width + look.height * 0.14 + 100 * look.weight; }

} // namespace

double textWidth(std::string_view text, const Lettering& look)
{
    const double s = look.height / 100;
    double w = 0;
    for (char c : text)
        w += advance(glyph(c), look) * s;
    w -= look.height * 0.14;
    return w + 2 * look.outline;
}

void drawText(Sprite& sprite, std::string_view text, Pt centre, const Lettering& look)
{
    const double s = look.height / 100;
    const double weight = look.weight * look.height;
    double x = centre.x - textWidth(text, look) / 2 + look.outline + weight / 2;
    const double top = centre.y - look.height / 2;
    struct Placed {
        Path path;
        Colour colour;
    };
    std::vector<Placed> letters;
    // Counts the letters without spaces, so that colours, bobbing and tilting keep alternating
    // across a gap between words.
    int visible = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph g = glyph(text[i]);
        // Even letters go up and odd ones down by half the wave: 0.1 at height 100 moves them 5 px
        // each way.
        const double bob = look.wave ? look.wave * look.height * (visible % 2 ? 0.5 : -0.5) : 0;
        const double tilt = look.tilt ? (visible % 2 ? look.tilt : -look.tilt) : 0;
        Affine m = Affine::translate(x, top + bob) * Affine::scale(s, s);
        // The turn is applied after scaling and placing, about the letter's own middle, so a
        // tilted letter stays in its slot.
        m = Affine::rotate(tilt, {x + g.width * s / 2, centre.y + bob}) * m;
        if (text[i] != ' ') {
            // The test for an empty list also keeps the remainder from dividing by zero.
            const Colour c = look.colours.empty() ? palette::white : look.colours[visible % look.colours.size()];
            letters.push_back({g.path.transformed(m), c});
            ++visible;
        }
        x += advance(g, look) * s;
    }
    const double outer = weight + 2 * look.outline;
    // Each layer is finished for the whole text before the next begins. Painting letter by letter
    // would let the outline of one letter cover the colour of the one before it.
    if (look.shadow)
        for (const auto& l : letters)
            sprite.add(l.path.transformed(Affine::translate(0, look.height * 0.07)), stroked(palette::ink, outer));
    for (const auto& l : letters)
        sprite.add(l.path, stroked(palette::ink, outer));
    for (const auto& l : letters)
        sprite.add(l.path, stroked(l.colour, weight));
    for (const auto& l : letters) {
        // The highlight is shifted up and left but stays within about 0.36 stroke widths of the
        // centre-line, inside the coloured half width of 0.5.
        Style shine = stroked(l.colour.lighter(0.55), weight * 0.28);
        sprite.add(l.path.transformed(Affine::translate(-weight * 0.12, -weight * 0.18)), shine);
    }
}

} // namespace artgen
