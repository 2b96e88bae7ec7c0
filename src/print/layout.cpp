// The page geometry of a book.
#include "print/layout.h"

#include <algorithm>

namespace kz::print {

namespace {

constexpr double kTopMargin = 15 * kMillimetre;
constexpr double kBottomMargin = 20 * kMillimetre;
constexpr double kOuterMargin = 15 * kMillimetre;
constexpr double kInnerMargin = 22 * kMillimetre;  // the binding side

constexpr double kColumnGap = 10 * kMillimetre;
constexpr double kRowGap = 8 * kMillimetre;
constexpr double kLineSpacing = 1.6;  // text line height per font size

constexpr double kAnswerGrid = 38 * kMillimetre;
constexpr double kAnswerColumnGap = 6 * kMillimetre;
constexpr double kAnswerRowGap = 5 * kMillimetre;
constexpr double kAnswerText = 7;
constexpr int kAnswerMinColumns = 3;
constexpr double kHeadingSpace = 12 * kMillimetre;

constexpr Paper kPapers[] = {
    {"a4", 210 * kMillimetre, 297 * kMillimetre},
    {"a5", 148 * kMillimetre, 210 * kMillimetre},
    {"b5", 182 * kMillimetre, 257 * kMillimetre},
    {"letter", 612, 792},
};

}  // namespace

// The match is exact, case included. An unknown name gives an empty optional, which parse_options
// uses to refuse a --paper value.
std::optional<Paper> paper_named(std::string_view name) {
    for (const Paper& paper : kPapers) {
        if (paper.name == name) return paper;
    }
    return std::nullopt;
}

int default_per_page(const Paper& paper) { return paper.name == "a5" ? 2 : 4; }

Rect content_box(const Paper& paper, int page) {
    const double left = page % 2 == 1 ? kInnerMargin : kOuterMargin;
    // Both margins come off the width whichever side is inner, so odd and even pages have boxes of
    // equal size and only the left edge moves. On a4 the box is 173 by 262 mm.
    return {left, kTopMargin, paper.width - kInnerMargin - kOuterMargin, paper.height - kTopMargin - kBottomMargin};
}

std::vector<GridSlot> puzzle_slots(const Paper& paper, int per_page, int page) {
    const int columns = per_page == 1 || per_page == 2 ? 1 : 2;
    // Rounds up, so an odd count above one still gets a slot for its last grid; book_plan then
    // leaves the spare slot unused.
    const int rows = (per_page + columns - 1) / columns;
    const Rect box = content_box(paper, page);
    const double slot_w = (box.w - kColumnGap * (columns - 1)) / columns;
    const double slot_h = (box.h - kRowGap * (rows - 1)) / rows;
    const double text_size = per_page == 1 ? 12 : 9;
    const double text_h = text_size * kLineSpacing;
    // The grid must stay square, so the tighter direction decides. On a4 with 4 to a page the slot
    // width, 81.5 mm, limits it; with 6 the slot is 82 mm high and the text line takes about 5,
    // leaving about 77 mm.
    const double size = std::min(slot_w, slot_h - text_h);
    std::vector<GridSlot> slots;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The text and the grid as one block, centred in the slot.
            const double x = box.x + c * (slot_w + kColumnGap) + (slot_w - size) / 2;
            const double y = box.y + r * (slot_h + kRowGap) + (slot_h - text_h - size) / 2;
            slots.push_back({{x, y + text_h, size, size}, x, y, text_size});
        }
    }
    return slots;
}

std::vector<GridSlot> answer_slots(const Paper& paper, int page, bool first) {
    Rect box = content_box(paper, page);
    if (first) {
        box.y += kHeadingSpace;
        box.h -= kHeadingSpace;
    }
    // One gap is added to the width because n columns have only n - 1 gaps. On a4 this is 179 /
    // 44, so 4 columns; on a5 it is 117 / 44, so 2, which the minimum raises to 3 and the grids
    // shrink to 33 mm to fit.
    const int fit = static_cast<int>((box.w + kAnswerColumnGap) / (kAnswerGrid + kAnswerColumnGap));
    const int columns = std::max(kAnswerMinColumns, fit);
    const double size = std::min(kAnswerGrid, (box.w - kAnswerColumnGap * (columns - 1)) / columns);
    const double text_h = kAnswerText * kLineSpacing;
    const double slot_h = text_h + size;
    // At least one row, so the list is never empty and the answer loop of book_plan moves forward
    // on each page.
    const int rows = std::max(1, static_cast<int>((box.h + kAnswerRowGap) / (slot_h + kAnswerRowGap)));
    // The columns spread over the whole width.
    const double step_x = columns > 1 ? (box.w - size) / (columns - 1) : 0;
    std::vector<GridSlot> slots;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double x = box.x + c * step_x;
            const double y = box.y + r * (slot_h + kAnswerRowGap);
            slots.push_back({{x, y + text_h, size, size}, x, y, kAnswerText});
        }
    }
    return slots;
}

BookPlan book_plan(const Paper& paper, int per_page, int puzzles, bool answers) {
    BookPlan plan{1, 0, {}};
    // per_page is the step of this loop and must be at least 1. Ten puzzles at 4 to a page fill
    // pages 2 to 4, the last with two grids.
    for (int first = 0; first < puzzles; first += per_page) {
        ++plan.pages;
        const std::vector<GridSlot> slots = puzzle_slots(paper, per_page, plan.pages);
        for (int k = 0; k < per_page && first + k < puzzles; ++k) {
            plan.grids.push_back({plan.pages, first + k, false, slots[static_cast<std::size_t>(k)]});
        }
    }
    // Here `first` advances inside the page loop, since the number of slots depends on the page:
    // the heading takes height from the first one.
    for (int first = 0; answers && first < puzzles;) {
        ++plan.pages;
        if (first == 0) plan.first_answer_page = plan.pages;
        const std::vector<GridSlot> slots = answer_slots(paper, plan.pages, first == 0);
        for (std::size_t k = 0; k < slots.size() && first < puzzles; ++k) {
            plan.grids.push_back({plan.pages, first++, true, slots[k]});
        }
    }
    return plan;
}

GridPens grid_pens(double size) {
    // The clamp keeps small grids visible and large ones from growing heavy: a 38 mm answer grid
    // gives just under 0.3 and is raised to it, an 81.5 mm grid gives about 0.64.
    const double cell = std::clamp(size / 360, 0.3, 1.0);
    return {cell, cell * 2.5, cell * 3};
}

double page_number_baseline(const Paper& paper) { return paper.height - 10 * kMillimetre; }

}  // namespace kz::print
