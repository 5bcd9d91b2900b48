/*
 * Turns sprites into pixels by way of their SVG text and pastes them onto one tall picture, which
 * is saved as PNG. writeContactSheet() works out the height from the number of trucks, builds the
 * backdrop as a sprite of that size, then pastes backdrop, logo, trucks and interface pieces in
 * that order. Later pictures cover earlier ones, so the backdrop has to come first. place() does
 * the pasting and frees the surface it gets from rasterise(). Names the kit lacks just leave their
 * spot blank.
 */
#include "tools/artgen/preview.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/core/log.h"
#include "tools/artgen/glyphs.h"
#include "tools/artgen/palette.h"

namespace artgen {

SDL_Surface* rasterise(const Sprite& sprite, int width)
{
    const std::string text = sprite.svg();
    const Box f = sprite.frame();
    // Rounded to the nearest pixel and kept at 1 or more, so a very flat sprite still gets a row.
    // The frame's width is the divisor and must not be zero.
    const int height = std::max(1, static_cast<int>(std::lround(width * f.height() / f.width())));
    // The stream reads straight from text without copying it, so text must stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    // The loader leaves the stream open, so it is closed here whether or not s is null.
    SDL_RWclose(rw);
    return s;
}

namespace {

constexpr int kSheetWidth = 1920;
constexpr int kCols = 5;
constexpr int kCell = 372;

// Blits the sprite scaled to fit a box, centred in it.
void place(SDL_Surface* sheet, const Sprite& s, int x, int y, int w, int h)
{
    const Box f = s.frame();
    // The smaller ratio makes both sides fit: a 200 x 100 frame in a 100 x 180 box gives k = 0.5,
    // a 100 x 50 picture and 65 free pixels above and below. Small sprites are enlarged the same
    // way.
    const double k = std::min(w / f.width(), h / f.height());
    const int rw = std::max(1, static_cast<int>(f.width() * k));
    SDL_Surface* img = rasterise(s, rw);
    if (!img) {
        core::log("artgen: cannot rasterise ", s.name(), ": ", IMG_GetError());
        return;
    }
    SDL_Rect dst{x + (w - img->w) / 2, y + (h - img->h) / 2, img->w, img->h};
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(img, nullptr, sheet, &dst);
    SDL_FreeSurface(img);
}

Sprite label(const std::string& text, double height, Colour colour)
{
    Sprite s("label");
    Lettering look;
    look.height = height, look.outline = height * 0.12, look.colours = {colour};
    drawText(s, text, {0, 0}, look);
    return s;
}

} // namespace

bool writeContactSheet(const ArtKit& kit, const std::filesystem::path& png)
{
    // Rounds up, so 11 trucks take (11 + 4) / 5 = 3 rows; uiTop is then 250 + 990 + 40 = 1280 and
    // the height 2140.
    const int rows = (static_cast<int>(kit.trucks.size()) + kCols - 1) / kCols;
    const int top = 250, truckRows = rows * 330, uiTop = top + truckRows + 40;
    const int height = uiTop + 4 * 200 + 60;

    // Background and cards are themselves an SVG, so the sheet matches the game's look.
    Sprite back("sheet");
    back.setFrame(Box::of(0, 0, kSheetWidth, height));
    back.add(Path::rect(0, 0, kSheetWidth, height), filled(vertical(Colour::hex("#7fd3ff"), Colour::hex("#dff6ff"))));
    const int left = (kSheetWidth - kCols * kCell) / 2;
    for (size_t i = 0; i < kit.trucks.size(); ++i) {
        const int cx = left + static_cast<int>(i % kCols) * kCell, cy = top + static_cast<int>(i / kCols) * 330;
        back.add(Path::rect(cx + 8, cy + 8, kCell - 16, 314, 26), outlined(vertical(palette::white, palette::cream)));
    }
    back.add(Path::rect(30, uiTop - 10, kSheetWidth - 60, 4 * 200 + 30, 30),
             outlined(solid(palette::white.mix(palette::sky, 0.15))));

    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        core::log("artgen: cannot make the sheet surface: ", SDL_GetError());
        return false;
    }
    place(sheet, back, 0, 0, kSheetWidth, height);
    if (const Sprite* logo = kit.find("logo_truckyard"))
        place(sheet, *logo, 0, 20, kSheetWidth, 210);

    // Uses the same cell sums as the cards above, and both must change together: truck 7 is in
    // column 2, row 1, so cx = 30 + 744 = 774 and cy = 250 + 330 = 580.
    for (size_t i = 0; i < kit.trucks.size(); ++i) {
        const TruckEntry& t = kit.trucks[i];
        const int cx = left + static_cast<int>(i % kCols) * kCell, cy = top + static_cast<int>(i / kCols) * 330;
        if (const Sprite* thumb = kit.find(t.thumbnail))
            place(sheet, *thumb, cx + 20, cy + 18, kCell - 40, 236);
        place(sheet, label(std::to_string(t.design->number) + " " + t.design->name, 40, t.design->main), cx + 16,
              cy + 258, kCell - 32, 54);
    }

    // Interface pieces in three rows.
    const std::vector<std::vector<std::string>> uiRows = {
        {"btn_play", "btn_home", "btn_next", "btn_replay", "btn_pause", "btn_resume", "btn_menu", "btn_more_games",
         "btn_rate", "btn_exit", "btn_jump"},
        {"btn_back", "btn_forward", "arrow_left", "arrow_right", "icon_lock", "coin", "coin_plate", "countdown_3",
         "countdown_2", "countdown_1", "countdown_go", "hand_pointer"},
        {"panel_complete", "panel_failed", "enemy_sedan", "enemy_sedan_crushed", "crate", "finish_flag", "balloon_red",
         "balloon_blue", "tool_soap", "tool_sponge", "petrol_machine"},
        {"level_01", "level_02", "level_03", "level_04", "level_05", "level_06", "tool_water", "soap_bubble",
         "petrol_nozzle", "fuel_gauge", "dirt_1"},
    };
    // The panel and the sheet height reserve four rows of 200, so a fifth row would need both
    // enlarged.
    for (size_t r = 0; r < uiRows.size(); ++r) {
        const auto& row = uiRows[r];
        const int w = (kSheetWidth - 100) / static_cast<int>(row.size());
        for (size_t i = 0; i < row.size(); ++i)
            if (const Sprite* s = kit.find(row[i]))
                place(sheet, *s, 50 + static_cast<int>(i) * w + 6, uiTop + static_cast<int>(r) * 200 + 10, w - 12, 180);
    }

    const bool ok = IMG_SavePNG(sheet, png.string().c_str()) == 0;
    if (!ok)
        core::log("artgen: cannot write ", png.string(), ": ", IMG_GetError());
    SDL_FreeSurface(sheet);
    return ok;
}

} // namespace artgen
