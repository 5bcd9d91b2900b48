// Track themes as sprites: a wide tileable background, a ground fill tile, a surface edge strip and the
// standing decorations.
#include <cmath>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"
#include "tools/artgen/shared_pieces.h"

namespace artgen {

using namespace palette;

namespace {

constexpr double kBackgroundWidth = 2560, kBackgroundHeight = 720, kTile = 256;

// Speckles placed on a torus: each one is also drawn shifted by a tile where it crosses an edge.
void speckles(Sprite& s, const TrackTheme& t, unsigned seed)
{
    unsigned state = seed;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xffff) / 65535.0;
    };
    for (int i = 0; i < 14; ++i) {
        const double x = next() * kTile, y = next() * kTile, rx = 8 + next() * 12, ry = rx * (0.55 + next() * 0.3);
        const Colour col = i % 3 == 0 ? t.ground.lighter(0.25) : t.speckle;
        for (double dx : {-kTile, 0.0, kTile})
            for (double dy : {-kTile, 0.0, kTile})
                if (x + dx + rx > 0 && x + dx - rx < kTile && y + dy + ry > 0 && y + dy - ry < kTile)
                    s.add(Path::ellipse(x + dx, y + dy, rx, ry), filled(solid(col)));
    }
}

Sprite groundTile(const TrackTheme& t)
{
    Sprite s("track_" + t.id + "_ground");
    s.setFrame(Box::of(0, 0, kTile, kTile));
    s.add(Path::rect(0, 0, kTile, kTile), filled(solid(t.ground)));
    speckles(s, t, static_cast<unsigned>(t.id.size() * 97 + t.id[0]));
    if (t.id == "city") {
        // Asphalt gets the lane line rather than pebbles.
        s.add(Path::rect(16, 120, 96, 16, 8), filled(solid(Colour::hex("#f5e27a"))));
        s.add(Path::rect(144, 120, 96, 16, 8), filled(solid(Colour::hex("#f5e27a"))));
    }
    return s;
}

// The surface: a crest band with a scalloped lower edge, the top line outlined, tiling every 256 px.
Sprite edgeStrip(const TrackTheme& t)
{
    Sprite s("track_" + t.id + "_edge");
    s.setFrame(Box::of(0, 0, kTile, 64));
    // The scallops run one past each edge, so both seams see the same shape.
    const int scallops = 8;
    const double w = kTile / scallops;
    Path crest;
    crest.move(-w, 6).line(kTile + w, 6).line(kTile + w, 34);
    for (int i = scallops + 1; i > -1; --i) {
        const double x0 = i * w, x1 = (i - 1) * w;
        crest.quad((x0 + x1) / 2, 34 + (i % 2 ? 22 : 16), x1, 34);
    }
    crest.close();
    s.add(crest, outlined(vertical(t.edge.lighter(0.2), t.edge.darker(0.08)), 6));
    shine(s, Path().move(-w, 14).line(kTile + w, 14), 4, 0.5);
    return s;
}

} // namespace

void addTracks(ArtKit& kit)
{
    for (const TrackTheme& t : trackThemes()) {
        TrackEntry e;
        e.id = t.id, e.name = t.name;
        Sprite bg("track_" + t.id + "_bg");
        bg.setFrame(Box::of(0, 0, kBackgroundWidth, kBackgroundHeight));
        landscape(bg, t, kBackgroundWidth, kBackgroundHeight, 470);
        e.background = bg.name();
        kit.add(std::move(bg), "driving");
        e.ground = kit.add(groundTile(t), "driving").name();
        e.edge = kit.add(edgeStrip(t), "driving").name();
        for (Sprite& d : themeDecorations(t))
            e.decorations.push_back(kit.add(std::move(d), "driving").name());
        kit.tracks.push_back(std::move(e));
    }
}

} // namespace artgen
