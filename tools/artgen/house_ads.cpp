// Pictures for the desktop house adverts (the creatives named in settings.json under ads.house): two
// banners and three full-screen pictures, built from the kit's own sprites. The advert view writes its
// caption and play label in white on top, so the pictures carry no words and keep dark, calm places for
// them: on a banner the middle half and a pill on the right (centred at 89.5 % of the width); on a full
// screen a ribbon across the top (centred at 14 % of the height) and a pill at 83.5 %.
#include <stdexcept>

#include "tools/artgen/art_kit.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/part_kit.h"
#include "tools/artgen/scenery.h"

namespace artgen {

using namespace palette;

namespace {

constexpr double kBannerW = 640, kBannerH = 100, kScreenW = 1280, kScreenH = 720;

// Paints a kit sprite with its canvas centre at c, scaled by k.
void place(Sprite& s, const ArtKit& kit, const std::string& name, Pt c, double k)
{
    const Sprite* src = kit.find(name);
    if (!src)
        throw std::logic_error("artgen: house advert needs sprite " + name);
    const Pt o = src->frame().centre();
    s.add(*src, Affine::translate(c.x, c.y) * Affine::scale(k, k) * Affine::translate(-o.x, -o.y));
}

// A raised button-like pill for the play label.
void pill(Sprite& s, Pt c, double w, double h, Colour col)
{
    s.add(Path::rect(c.x - w / 2, c.y - h / 2 + 5, w, h, h / 2), outlined(solid(col.darker(0.4)), 6));
    s.add(Path::rect(c.x - w / 2, c.y - h / 2, w, h, h / 2), outlined(vertical(col.lighter(0.25), col), 6));
    shine(s, Path().move(c.x - w / 2 + h / 2, c.y - h * 0.28).line(c.x + w / 2 - h / 2, c.y - h * 0.28), h * 0.12, 0.5);
}

Sprite banner(const std::string& name, Colour a, Colour b)
{
    Sprite s(name);
    s.setFrame(Box::of(0, 0, kBannerW, kBannerH));
    s.add(Path::rect(4, 4, kBannerW - 8, kBannerH - 8, 22), outlined(vertical(a, b), 6));
    s.add(Path::rect(176, 16, 330, 62, 31), filled(solid(b.darker(0.35))));
    pill(s, {kBannerW * 0.895, kBannerH * 0.46}, 104, 62, orange);
    return s;
}

Sprite screen(const std::string& name)
{
    Sprite s(name);
    s.setFrame(Box::of(0, 0, kScreenW, kScreenH));
    return s;
}

// The caption ribbon at the top and the play pill at the bottom.
void captionPlaces(Sprite& s)
{
    const double y = kScreenH * 0.14;
    for (double d : {-1.0, 1.0}) {
        const double x = kScreenW / 2 + d * 560;
        s.add(Path::roundPoly(
                  {{x - d * 80, y - 34}, {x + d * 30, y - 34}, {x, y + 4}, {x + d * 30, y + 42}, {x - d * 80, y + 42}},
                  8),
              outlined(solid(red.darker(0.25)), 7));
    }
    s.add(Path::rect(kScreenW / 2 - 540, y - 56, 1080, 104, 30),
          outlined(vertical(red.lighter(0.15), red.darker(0.05)), 8));
    pill(s, {kScreenW / 2, kScreenH * 0.835}, 300, 96, green);
}

} // namespace

void addHouseAds(ArtKit& kit)
{
    Sprite wash = banner("ad_banner_wash", sky.lighter(0.2), blue);
    for (Circle c : {Circle{40, 30, 16}, Circle{190, 24, 12}, Circle{200, 72, 10}, Circle{30, 76, 9}})
        place(wash, kit, "soap_bubble", {c.x, c.y}, c.r / 28);
    place(wash, kit, "truck05_thumb", {112, 52}, 0.28);
    place(wash, kit, "tool_sponge", {176, 60}, 0.3);
    kit.add(wash, "ads");

    Sprite race = banner("ad_banner_race", lime, green);
    place(race, kit, "finish_flag", {190, 62}, 0.22);
    place(race, kit, "truck09_thumb", {100, 52}, 0.28);
    place(race, kit, "coin", {30, 30}, 0.3);
    kit.add(race, "ads");

    Sprite garage = screen("ad_interstitial_garage");
    place(garage, kit, "garage_bg", {640, 360}, 1.0);
    place(garage, kit, "garage_lift_base", {640, 480}, 1.0);
    place(garage, kit, "truck01_thumb", {640, 330}, 1.2);
    place(garage, kit, "truck07_wheel_front", {200, 320}, 1.0);
    place(garage, kit, "truck03_wheel_back", {1080, 300}, 1.0);
    place(garage, kit, "star_particle", {260, 220}, 1.2);
    place(garage, kit, "star_particle", {1010, 210}, 1.0);
    captionPlaces(garage);
    kit.add(garage, "ads");

    Sprite level = screen("ad_interstitial_race");
    place(level, kit, "track_desert_bg", {1280, 360}, 1.0);
    level.add(Path::rect(-10, 470, kScreenW + 20, 260), outlined(solid(Colour::hex("#e8a656")), 7));
    place(level, kit, "track_desert_cactus", {1080, 400}, 0.8);
    place(level, kit, "finish_flag", {960, 330}, 0.9);
    place(level, kit, "truck19_thumb", {420, 380}, 1.2);
    for (int i = 0; i < 4; ++i)
        place(level, kit, "coin", {660.0 + i * 70, 300.0 - (i % 2) * 30}, 0.6);
    captionPlaces(level);
    kit.add(level, "ads");

    Sprite coins = screen("ad_video_coins");
    coins.add(Path::rect(0, 0, kScreenW, kScreenH), filled(radial(Colour::hex("#fff3a0"), orange, 0.5, 0.45, 0.7)));
    for (int i = 0; i < 9; ++i) {
        const double x = 260 + (i % 5) * 190 + (i / 5) * 95, y = 230 + (i / 5) * 130 + (i % 2) * 30;
        place(coins, kit, "coin", {x, y}, 1.1);
    }
    place(coins, kit, "truck15_thumb", {640, 440}, 0.8);
    captionPlaces(coins);
    kit.add(coins, "ads");
}

} // namespace artgen
