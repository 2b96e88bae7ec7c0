// Where things go on the pages of a book, in PostScript points (1/72 inch)
// from the top left corner of the page.  Pure arithmetic, shared by the
// drawing code and the tests that look for the lines on a rendered page.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kz::print {

struct Paper {
    std::string_view name;
    double width;
    double height;
};

// a4, a5, b5 (JIS B5, 182 x 257 mm, the Japanese book size) and letter.
std::optional<Paper> paper_named(std::string_view name);

// The puzzles a page of that paper holds when --per-page is not given.
int default_per_page(const Paper& paper);

struct Rect {
    double x, y, w, h;
};

inline constexpr double kMillimetre = 72.0 / 25.4;

// The part of page `page` (numbered from 1, the title page) inside the
// margins.  Odd pages are right-hand pages, bound on their left, so their
// inner margin is on the left; even pages have it on the right.
Rect content_box(const Paper& paper, int page);

// A grid and the line of text above it (its number, level and origin).
struct GridSlot {
    Rect grid;        // a square
    double text_x;    // left end of the text line
    double text_y;    // top of the text line
    double text_size; // its font size
};

// The puzzle grids of a puzzle page, in reading order.
std::vector<GridSlot> puzzle_slots(const Paper& paper, int per_page, int page);
// The answer grids of an answer page, in reading order; the first answer
// page leaves room for the heading.
std::vector<GridSlot> answer_slots(const Paper& paper, int page, bool first);

// Where every grid of a book of `puzzles` puzzles goes: the title page is
// page 1, the puzzles follow `per_page` to a page, then (with answers) the
// solutions, as many to a page as fit.  Grids are listed page by page.
struct PlacedGrid {
    int page;
    int puzzle;   // 0-based, in book order
    bool answer;  // the solution's grid
    GridSlot slot;
};
struct BookPlan {
    int pages;
    int first_answer_page;  // 0 without answers
    std::vector<PlacedGrid> grids;
};
BookPlan book_plan(const Paper& paper, int per_page, int puzzles, bool answers);

// Lines of a grid of side `size`: the thin cell lines, the box lines about
// 2.5 times as thick and the outer frame, in points.
struct GridPens {
    double cell;
    double box;
    double frame;
};
GridPens grid_pens(double size);

// Where the page number's baseline sits, from the top of the page.
double page_number_baseline(const Paper& paper);

}  // namespace kz::print
