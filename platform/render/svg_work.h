#pragma once
// How much work an SVG asks of SDL_image's rasteriser, counted from its text before anything is parsed.
//
// The rasteriser draws one shape at a time; for every row (five per pixel) it steps the shape's edges
// that cross the row and bubble-sorts them. Its work is about (rows + kSortingRows) x (edges crossing a
// row)^2, so a dense zigzag of a few thousand full-height strokes keeps it busy for minutes. Counted without the geometry,
// every edge is taken to cross every row: a curve counts as the three edges of its monotone pieces, a
// stroke twice (its two sides), so the figure is an upper bound whatever the transforms and the scale.
#include <cstddef>
#include <string_view>

namespace render {

struct SvgWork {
    std::size_t elements = 0; // tags
    std::size_t points = 0;   // coordinate pairs of every shape
    double crowding = 0;      // per row of raster: the sum over shapes of (edges crossing it)^2
};

SvgWork measureSvgWork(std::string_view svg);

// Limits of one document: past these it is refused before it is parsed.
inline constexpr std::size_t kMaxSvgElements = 20000;
inline constexpr std::size_t kMaxSvgPoints = 200000;
// Work one rasterisation may do, in (rows + kSortingRows) x crowding: at worst (a zigzag) about 0.3 s of
// one busy core here, and more than every shipped picture needs at the largest raster (the busiest, a
// track background, needs 75 % of it at 4096 rows). A raster that would need more is made from fewer
// rows and stretched; one that would need more even at kMinBudgetRows rows is refused.
inline constexpr double kSvgWorkBudget = 2e10;
// However few its rows, sorting edges that cross each other costs as much as about this many rows more
// (measured: 2,000 full-height strokes take 5.3 times as long at 4096 rows as at 512).
inline constexpr int kSortingRows = 320;
inline constexpr int kMinBudgetRows = 8;

// The most rows `work` may be rasterised at within the budget (INT32_MAX when it has no shapes; less than
// kMinBudgetRows, maybe negative, when it is too busy at any size).
int svgRowsWithinBudget(const SvgWork& work);
// The budget in force, kSvgWorkBudget unless a test sets another (0 or less: back to kSvgWorkBudget).
void setSvgWorkBudget(double budget);

} // namespace render
