// Driving props and particles: the crate and its pieces, the finish flag, balloons, firework sprites,
// smoke and sparkles. The coin is the interface coin.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"

namespace artgen {

using namespace palette;

namespace {

// Shared by crate() and piece(), so the broken pieces keep the colour of the whole crate.
const Colour kWood = Colour::hex("#e0a35c");

Sprite crate()
{
    Sprite s("crate");
    s.setFrame(Box{-50, -50, 50, 50});
    s.add(Path::rect(-44, -44, 88, 88, 10), outlined(vertical(kWood.lighter(0.15), kWood.darker(0.1))));
    // The dark inset ends at 30 and the body at 44, which leaves a border 14 wide as the crate's
    // frame; the bolts at 36 sit on it.
    s.add(Path::rect(-30, -30, 60, 60, 4), filled(solid(kWood.darker(0.2))));
    // Runs from lower left to upper right, as y grows downwards, and is added after the inset so
    // that it lies on top of it.
    s.add(Path::roundPoly({{-34, 24}, {24, -34}, {34, -24}, {-24, 34}}, 3), outlined(solid(kWood), kThin));
    for (Pt p : {Pt{-36, -36}, Pt{36, -36}, Pt{-36, 36}, Pt{36, 36}})
        bolt(s, p, 4, steel);
    return s;
}

// Broken crate pieces: planks and corner chunks, each centred on its own canvas.
Sprite piece(int i)
{
    Sprite s("crate_piece_" + std::to_string(i));
    const Style wood = outlined(vertical(kWood.lighter(0.15), kWood.darker(0.1)), 6);
    // addProps() asks for 1 to 6. Piece 6 comes from the default case, as would any other number,
    // under its own numbered name.
    switch (i) {
    case 1: s.add(Path::roundPoly({{-40, -8}, {40, -8}, {34, 8}, {-40, 8}}, 4), wood); break;
    // The corner at x = 30 lies between two at x = 36, which cuts a notch into the right end like
    // a snapped plank.
    case 2: s.add(Path::roundPoly({{-30, -8}, {36, -10}, {30, 4}, {36, 10}, {-30, 8}}, 3), wood); break;
    case 3: s.add(Path::roundPoly({{-8, -36}, {8, -30}, {8, 36}, {-8, 36}}, 4), wood); break;
    // An L-shaped corner chunk: the two arms are 44 long and 16 wide. The corners must stay in
    // order round the outline.
    case 4: s.add(Path::roundPoly({{-22, -22}, {22, -22}, {22, -6}, {-6, -6}, {-6, 22}, {-22, 22}}, 4), wood); break;
    case 5: s.add(Path::roundPoly({{-18, -18}, {20, -12}, {10, 20}, {-16, 14}}, 5), wood); break;
    default: s.add(Path::roundPoly({{-26, -6}, {24, -10}, {26, 6}, {-22, 10}}, 4), wood); break;
    }
    return s;
}

Sprite finishFlag()
{
    Sprite s("finish_flag");
    s.add(Path::rect(-40, -10, 80, 20, 8), outlined(solid(grey.darker(0.3))));
    tube(s, Path().move(-20, -6).line(-20, -300), 12, steel);
    s.add(Path::circle(-20, -306, 12), outlined(solid(yellow)));
    // The lower edge is the upper one moved down by 100 and walked backwards, so the cloth keeps
    // the same height along its wave. A change to one edge needs the same change in the other.
    Path cloth = Path()
                     .move(-14, -290)
                     .quad(40, -310, 100, -290)
                     .quad(160, -270, 190, -290)
                     .line(190, -190)
                     .quad(160, -170, 100, -190)
                     .quad(40, -210, -14, -190)
                     .close();
    s.add(cloth, filled(solid(white)));
    Path squares;
    // Odd rows start at column 1 and even rows at column 0, which gives the chequered pattern with
    // four dark squares in each row.
    for (int r = 0; r < 4; ++r)
        for (int c = r % 2; c < 8; c += 2) {
            // The squares follow the cloth's wave: one full sine over its 204 units, starting at x
            // = -14. For r = 0, c = 2, x is 40 and the sine about 1, so y is about -293 and the
            // square's top -297, just below the cloth's edge near -300.
            const double x = -10 + c * 25, y = -283 + r * 24 + 10 * std::sin((x + 14) / 204 * 2 * kPi) * -1;
            squares.append(Path::rect(x, y - 4, 25, 24));
        }
    s.add(squares, filled(solid(ink)));
    // The outline goes on after the squares, so their outer edges end beneath it.
    s.add(cloth, stroked(ink, kLine));
    return s;
}

// A flat flag for the waving mesh (the mesh bends it; the picture itself stays straight) and its pole.
Sprite flagCloth()
{
    Sprite s("flag_cloth");
    s.setFrame(Box{-124, -84, 124, 84});
    const Path cloth = Path::rect(-120, -80, 240, 160, 10);
    s.add(cloth, filled(solid(sky)));
    // The bands are 54, 52 and 54 high and together fill the cloth's 160 exactly, from -80 to 80.
    s.add(Path::rect(-120, -80, 240, 54, 10), filled(vertical(red.lighter(0.15), red)));
    s.add(Path::rect(-120, 26, 240, 54, 10), filled(vertical(green, green.darker(0.1))));
    s.add(Path::rect(-120, -26, 240, 52), filled(solid(cream)));
    s.add(Path::star(0, 0, 5, 44, 20, -90, 4), outlined(solid(yellow), 6));
    s.add(cloth, stroked(ink, kLine));
    return s;
}

Sprite flagPole()
{
    Sprite s("flag_pole");
    s.setFrame(Box{-44, -330, 44, 14});
    s.add(Path::rect(-40, -10, 80, 20, 8), outlined(solid(grey.darker(0.3))));
    tube(s, Path().move(0, -6).line(0, -300), 12, steel);
    s.add(Path::circle(0, -306, 14), outlined(solid(yellow)));
    return s;
}

// A wall clock: the face and three hands. Each hand's picture is centred on the point it turns about, so
// a sprite turned about its centre turns the hand about the face's middle.
Sprite clockFace()
{
    Sprite s("clock_face");
    s.setFrame(Box{-112, -112, 112, 112});
    s.add(Path::circle(0, 0, 104), outlined(radial(cream, cream.darker(0.08), 0.4, 0.35, 0.9), 9));
    Path ticks;
    for (int i = 0; i < 12; ++i) {
        // The angle runs clockwise from twelve o'clock, hence sine for x and minus cosine for y.
        // Every third tick starts at 70 instead of 80: i = 3 gives a long tick from (70, 0) to
        // (90, 0), at three o'clock.
        const double a = i * kPi / 6, inner = i % 3 == 0 ? 70 : 80;
        ticks.move(std::sin(a) * inner, -std::cos(a) * inner).line(std::sin(a) * 90, -std::cos(a) * 90);
    }
    s.add(ticks, stroked(ink, 8));
    return s;
}

Sprite clockHand(const std::string& name, double length, double width, Colour c)
{
    Sprite s(name);
    // The frame reaches as far below the pivot as above it, though the hand has just a short tail
    // there. This keeps (0, 0) in the middle: length 56 and width 18 give a frame from -74 to 74.
    s.setFrame(Box{-width, -length - width, width, length + width});
    s.add(Path::roundPoly({{-width / 2, 12}, {width / 2, 12}, {width / 4, -length}, {-width / 4, -length}}, 3),
          outlined(solid(c), 5));
    s.add(Path::circle(0, 0, width * 0.7), outlined(solid(c), 5));
    return s;
}

Sprite balloon(const std::string& colourName, Colour c)
{
    Sprite s("balloon_" + colourName);
    s.setFrame(Box{-50, -70, 50, 90});
    Path string;
    // Drawn first, so the knot and the balloon added later cover the string's upper end.
    string.move(0, 40).quad(-14, 56, 0, 70).quad(12, 80, 0, 88);
    s.add(string, stroked(ink, 3));
    s.add(Path::roundPoly({{-8, 40}, {8, 40}, {0, 30}}, 2), outlined(solid(c.darker(0.15)), 4));
    // Two mirrored curves meet at (0, 34) and (0, -64). The control points at -60 and -48 pull the
    // side out to about -41, well inside the frame's -50.
    s.add(Path().move(0, 34).cubic(-60, 20, -48, -64, 0, -64).cubic(48, -64, 60, 20, 0, 34).close(),
          outlined(radial(c.lighter(0.45), c, 0.35, 0.3, 0.7)));
    shine(s, Path().move(-26, -14).quad(-26, -40, -8, -48), 8, 0.7);
    return s;
}

Sprite spark()
{
    Sprite s("firework_spark");
    s.setFrame(Box{-20, -20, 20, 20});
    s.add(Path::circle(0, 0, 18), glow(white, 0.35));
    s.add(Path::star(0, 0, 4, 16, 5, 0, 1.5), filled(solid(white)));
    return s;
}

Sprite burst()
{
    Sprite s("firework_burst");
    s.setFrame(Box{-110, -110, 110, 110});
    Path rays;
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        rays.move(40 * std::cos(a), 40 * std::sin(a)).line(96 * std::cos(a), 96 * std::sin(a));
    }
    Style st = stroked(white, 10);
    s.add(rays, st);
    for (int i = 0; i < 16; ++i) {
        // The half step puts the dots midway between the rays: rays stand 22.5 degrees apart, and
        // the first dot is at 11.25.
        const double a = 2 * kPi * (i + 0.5) / 16;
        s.add(Path::circle(70 * std::cos(a), 70 * std::sin(a), 6), filled(solid(white)));
    }
    return s;
}

Sprite smoke()
{
    Sprite s("smoke_puff");
    s.setFrame(Box{-40, -40, 40, 40});
    s.add(Path::circle(0, 0, 34), filled(radial(white, Colour::hex("#d7dcea"), 0.4, 0.4, 0.6)));
    s.add(Path::circle(-10, -10, 10), filled(solid(white)));
    return s;
}

Sprite sparkle()
{
    Sprite s("sparkle");
    s.setFrame(Box{-24, -24, 24, 24});
    s.add(Path::star(0, 0, 4, 22, 6, 0, 2), outlined(solid(Colour::hex("#fff3a0")), 3));
    return s;
}

Sprite starParticle()
{
    Sprite s("star_particle");
    s.setFrame(Box{-30, -30, 30, 30});
    s.add(Path::star(0, 2, 5, 26, 12, 0, 3), outlined(vertical(Colour::hex("#fff3a0"), yellow), 5));
    return s;
}

} // namespace

void addProps(ArtKit& kit)
{
    kit.add(crate(), "driving");
    for (int i = 1; i <= 6; ++i)
        kit.add(piece(i), "driving");
    // Just the name is listed here; no coin picture is made by this function, so the kit has to
    // get one under that name elsewhere.
    kit.groups["driving"].push_back("coin");
    kit.add(finishFlag(), "driving");
    kit.add(flagCloth(), "gallery");
    kit.add(flagPole(), "gallery");
    kit.add(clockFace(), "gallery");
    // The name, length and width differ per hand; even the longest, 90 + 8 = 98 to its frame's
    // edge, stays within the face's radius of 104.
    kit.add(clockHand("clock_hand_hour", 56, 18, ink), "gallery");
    kit.add(clockHand("clock_hand_minute", 84, 14, blue), "gallery");
    kit.add(clockHand("clock_hand_second", 90, 8, red), "gallery");
    const struct {
        const char* name;
        Colour colour;
    } balloons[] = {{"red", red},   {"orange", orange}, {"yellow", yellow}, {"green", green},
                    {"blue", blue}, {"purple", purple}, {"pink", pink}};
    // The names become "balloon_red" and so on. The contact sheet looks up the red and blue ones
    // by these names and skips them silently if they change.
    for (const auto& b : balloons)
        kit.add(balloon(b.name, b.colour), "driving");
    kit.add(spark(), "particles");
    kit.add(burst(), "particles");
    kit.add(smoke(), "particles");
    kit.add(sparkle(), "particles");
    kit.add(starParticle(), "particles");
}

} // namespace artgen
