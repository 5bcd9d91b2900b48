// Writes the feed pictures: app tiles (a sprite of the art kit on a rounded coloured card) as PNG, and
// big advert pictures as JPEG, so the shipped feed and the test fixtures hold real pictures of both kinds.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/picture.h"
#include "platform/render/sprite.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Expects "#rrggbb": the first character is skipped unchecked and each pair is read in base 16, so
// "#ffd23f" gives 255, 210, 63. std::stoi throws when a pair does not start with a hex digit.
Rgb hex(const char* h)
{
    return {std::stoi(std::string(h + 1, 2), nullptr, 16), std::stoi(std::string(h + 3, 2), nullptr, 16),
            std::stoi(std::string(h + 5, 2), nullptr, 16)};
}

// A file that cannot be opened gives an empty string, not an error.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A failed open ends in false too, because writing to an unopened stream sets its error state.
// Missing folders are not created.
bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A card of `size` pixels with rounded corners in `fill`, the sprite fitted inside with a margin.
media::Picture card(const std::string& svgPath, int width, int height, Rgb fill, int radius, float margin)
{
    media::Picture out(width, height);
    const std::string svg = readText(svgPath);
    int sw = 0, sh = 0;
    // The empty picture is the failure signal: main then skips the lettering and encoding and
    // counts the item as failed.
    if (!render::svgPixelSize(svg, sw, sh) || sw <= 0 || sh <= 0)
        return {};
    // The margin is a share of the size, taken on both sides. With 0.1 a 256 px card leaves 204.8
    // px; a 100 x 200 sprite then scales by min(2.048, 1.024) = 1.024 to 102 x 204, keeping its
    // proportions.
    const float room = 1.0f - 2 * margin;
    const float scale = std::min(width * room / static_cast<float>(sw), height * room / static_cast<float>(sh));
    // At least one pixel each way, since truncation could bring a very thin sprite down to zero.
    const int fw = std::max(1, static_cast<int>(static_cast<float>(sw) * scale));
    const int fh = std::max(1, static_cast<int>(static_cast<float>(sh) * scale));
    render::TextureRef art = render::rasteriseSvg(svg, fw, fh);
    if (!art)
        return {};
    // Centred by the size the texture really has, not by the size asked for.
    const int ox = (width - art->width()) / 2, oy = (height - art->height()) / 2;
    // Only pixels in the four corner squares are measured against a circle; all others are inside.
    // With radius 0 no pixel falls in a corner square, so adverts keep square corners.
    auto inside = [&](int x, int y) {
        auto corner = [&](int cx, int cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
        if (x < radius && y < radius)
            return corner(radius, radius);
        // The extra 1 mirrors the left corner exactly: for width 256 and radius 40 the centres are
        // 40 and 215, and 40 + 215 = 255, the last column.
        if (x >= width - radius && y < radius)
            return corner(width - radius - 1, radius);
        if (x < radius && y >= height - radius)
            return corner(radius, height - radius - 1);
        if (x >= width - radius && y >= height - radius)
            return corner(width - radius - 1, height - radius - 1);
        return true;
    };
    auto pixels = art->rgba();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The card's rows are stepped by its own pitch, while the art's buffer is indexed as
            // rows of width x 4 bytes with no padding.
            std::uint8_t* p = out.pixels() + y * out.pitch() + x * 4;
            float r = static_cast<float>(fill.r), g = static_cast<float>(fill.g), b = static_cast<float>(fill.b);
            // Outside the rounded corners only the alpha drops to 0; the colour stays the fill's.
            float a = inside(x, y) ? 255.0f : 0.0f;
            const int ax = x - ox, ay = y - oy;
            if (ax >= 0 && ay >= 0 && ax < art->width() && ay < art->height()) {
                const std::uint8_t* s = pixels.data() + (static_cast<std::size_t>(ay) * art->width() + ax) * 4;
                // Plain source-over mixing with the art's alpha as weight: art 100 at alpha 51 (k
                // = 0.2) over fill 200 gives 180.
                const float k = s[3] / 255.0f;
                r = r * (1 - k) + s[0] * k;
                g = g * (1 - k) + s[1] * k;
                b = b * (1 - k) + s[2] * k;
                // The larger alpha wins, so half-transparent art leaves the card opaque, and art
                // reaching into a cut corner still shows.
                a = std::max(a, static_cast<float>(s[3]));
            }
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = static_cast<std::uint8_t>(a);
        }
    return out;
}

// White words over a picture, centred at (cx, cy) pixels: the art kit's advert pictures keep a ribbon at
// 14 % of the height for the caption and a pill at 83.5 % for the play label.
void stamp(media::Picture& p, const std::string& words, int cx, int cy, int pixelSize)
{
    // Items without a caption or label pass an empty string and are left unlettered.
    if (words.empty())
        return;
    render::TextureRef t =
        render::renderText(words, {pixelSize, render::FontStyle::Bold, 0, render::TextAlign::Center});
    if (!t)
        return;
    auto px = t->rgba();
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // The text's middle lands on (cx, cy). Words wider than the picture are clipped by the
            // test below, not wrapped or shrunk.
            const int tx = cx - t->width() / 2 + x, ty = cy - t->height() / 2 + y;
            if (tx < 0 || ty < 0 || tx >= p.width() || ty >= p.height())
                continue;
            // Only the text's alpha is read, as coverage; the ink is white whatever colour the
            // text was rendered in. The picture's own alpha stays as it was.
            const float k = px[(static_cast<std::size_t>(y) * t->width() + x) * 4 + 3] / 255.0f;
            std::uint8_t* d = p.pixels() + ty * p.pitch() + tx * 4;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(d[c] * (1 - k) + 255 * k);
        }
}

// A white play triangle centred at (cx, cy), `h` pixels tall: the pill's label in every language.
void playMark(media::Picture& p, int cx, int cy, int h)
{
    // The flat side is on the left and the tip on the right. The width is 0.86 h, which makes the
    // triangle nearly equilateral.
    const float x0 = static_cast<float>(cx) - h * 0.38f, x1 = static_cast<float>(cx) + h * 0.48f;
    const float top = static_cast<float>(cy) - h * 0.5f, bottom = static_cast<float>(cy) + h * 0.5f;
    auto inside = [&](float x, float y) {
        if (x < x0 || y < top || y > bottom)
            return false;
        // Falls evenly from h / 2 at x0 to 0 at the tip. Past x1 it turns negative and the
        // comparison fails, so no separate right-hand test is needed.
        const float half = (x1 - x) / (x1 - x0) * (bottom - top) / 2; // half height at x
        return std::abs(y - static_cast<float>(cy)) <= half;
    };
    // One pixel wider on each side than the truncated bounds, so partly covered edge pixels are
    // visited as well.
    for (int y = static_cast<int>(top) - 1; y <= static_cast<int>(bottom) + 1; ++y)
        for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
            if (x < 0 || y < 0 || x >= p.width() || y >= p.height())
                continue;
            int hits = 0; // 4 x 4 samples a pixel for a smooth edge
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            // The share of samples that hit: 8 of 16 gives 0.5, which turns a channel of 100 into
            // 177 after truncation.
            const float k = hits / 16.0f;
            std::uint8_t* d = p.pixels() + y * p.pitch() + x * 4;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(d[c] * (1 - k) + 255 * k);
        }
}

// The shipped pictures as WebP: the full-screen adverts lossy (a third of a JPEG's bytes, no ringing round
// the outlines and captions), the small cards lossless; the test server's fixtures stay PNG and JPEG.
enum class Format { png, jpeg, webp, webpLossless };
// Used for Format::webp only; the lossless branch takes no quality.
constexpr int kWebpQuality = 80;

// The tables in main fill this by position, so a new field belongs at the end, with a default, or
// the existing rows shift.
struct Item {
    const char* sprite;
    const char* file;
    int width, height;
    const char* fill;
    Format format;
    // Also decides the shape: a non-empty caption makes the item a full-bleed advert. The default
    // is "" and not null because main reads its first character.
    const char* caption = "";
    const char* label = "";
    bool playMark = false; // a play triangle on the pill instead of a label
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: feedgen ASSETS FIXTURES\n");
        return 2;
    }
    const std::string assets = argv[1], fixtures = argv[2];
    const std::string sprites = assets + "/sprites/";
    // File names are relative to the feeds folder under ASSETS, and its pictures folder must
    // already exist.
    const Item shipped[] = {
        {"sidecar_bus", "pictures/bus_driver.webp", 256, 256, "#ffd23f", Format::webpLossless},
        {"sidecar_ice_cream", "pictures/ice_cream_van.webp", 256, 256, "#ff9ecb", Format::webpLossless},
        {"sidecar_tractor", "pictures/farm_tractor.webp", 256, 256, "#9be15d", Format::webpLossless},
        {"sidecar_camper", "pictures/camper_trip.webp", 256, 256, "#7fd3ff", Format::webpLossless},
        {"ad_interstitial_garage", "pictures/big_garage.webp", 1280, 720, "#8fb8e8", Format::webp, "Truck Wash", "",
         true},
        {"ad_interstitial_race", "pictures/big_race.webp", 1280, 720, "#8fb8e8", Format::webp, "Monster Race", "",
         true},
    };
    const Item fixture[] = {
        {"truck03_thumb", "tile_a.png", 256, 256, "#ffb347", Format::png},
        {"truck07_thumb", "tile_b.jpg", 256, 256, "#b39ddb", Format::jpeg},
        {"truck11_thumb", "tile_c.png", 256, 256, "#80cbc4", Format::png},
        {"truck15_thumb", "tile_d.png", 256, 256, "#ef9a9a", Format::png},
        {"truck19_thumb", "tile_e.png", 256, 256, "#fff176", Format::png},
        {"ad_video_coins", "big_fresh.jpg", 640, 360, "#ffe082", Format::jpeg, "Fresh from the server", "Play!"},
        {"ad_interstitial_race", "big_other.png", 640, 360, "#a5d6a7", Format::png, "Another app", "Play!"},
    };
    int failures = 0;
    // Draws, letters, encodes and saves one item. A failure is counted and the remaining items
    // still run, so one run reports every picture that failed.
    auto write = [&](const std::string& folder, const Item& item) {
        const bool advert = item.caption[0] != '\0'; // full-bleed advert pictures; tiles are rounded cards
        media::Picture p = card(sprites + item.sprite + ".svg", item.width, item.height, hex(item.fill),
                                advert ? 0 : 40, advert ? 0.0f : 0.1f);
        if (p) {
            // Positions and sizes follow the height: at 720 px the caption is centred at y = 100
            // in 51 px type and the label at y = 601 in 40 px type. Lettering comes after the
            // card, as it blends into finished pixels.
            stamp(p, item.caption, item.width / 2, static_cast<int>(item.height * 0.14f), item.height / 14);
            stamp(p, item.label, item.width / 2, static_cast<int>(item.height * 0.835f), item.height / 18);
            if (item.playMark)
                playMark(p, item.width / 2, static_cast<int>(item.height * 0.835f), item.height / 14);
        }
        // Stays empty when the card could not be made, so drawing, encoding and writing failures
        // all meet in the one check below.
        std::optional<media::Bytes> bytes;
        // PNG is the last resort of this chain: a new Format value without a branch of its own
        // would be written as PNG.
        if (p)
            bytes = item.format == Format::jpeg           ? media::encodeJpeg(p, 85)
                    : item.format == Format::webp         ? media::encodeWebp(p, kWebpQuality)
                    : item.format == Format::webpLossless ? media::encodeWebpLossless(p)
                                                          : media::encodePng(p);
        if (!bytes || !writeBytes(folder + "/" + item.file, *bytes)) {
            std::fprintf(stderr, "feedgen: cannot write %s/%s\n", folder.c_str(), item.file);
            ++failures;
        }
    };
    for (const auto& item : shipped)
        write(assets + "/feeds", item);
    for (const auto& item : fixture)
        write(fixtures, item);
    // 1 if at least one picture failed, which a build step can tell from 2 for wrong usage.
    return failures == 0 ? 0 : 1;
}
