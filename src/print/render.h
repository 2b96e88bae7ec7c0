// Drawing a book as PDF and single grids as SVG, with cairo and pango.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "print/book.h"
#include "print/layout.h"

namespace kz::print {

struct BookOptions {
    Paper paper;
    int per_page = 4;
    bool answers = true;
    std::string title;
    Lang lang = Lang::kJapanese;
};

// Takes the bytes of the file being drawn, in order; false stops the drawing.
using ByteSink = std::function<bool(const unsigned char* bytes, std::size_t length)>;
// Told after each finished page: its number and the number of pages.
using PageProgress = std::function<void(int page, int pages)>;

// The family fontconfig gives for the book's face: "IPAGothic" when the
// Japanese gothic face is installed, else the one that stands in for it.
std::string text_font_family();

// Pages of a book of n puzzles: the title page, the puzzle pages and, with
// answers, the answer pages.
int book_page_count(int puzzles, const BookOptions& options);

// Draws the whole book into `sink` as one PDF.  False when the sink refused
// bytes or cairo failed; `error` then says which.
bool draw_book(const std::vector<BookPuzzle>& puzzles, const BookOptions& options, const ByteSink& sink,
               const PageProgress& progress, std::string& error);

// The side of the grid of a single-grid SVG (1 cm cells) and of its image,
// which has room around it for the frame.
inline constexpr double kSvgGrid = 90 * kMillimetre;
inline constexpr double kSvgMargin = 2 * kMillimetre;

// Draws one grid of 1 cm cells - a puzzle's clues or its solution - as SVG.
bool draw_grid_svg(const Digits& digits, bool diagonal, const ByteSink& sink, std::string& error);

}  // namespace kz::print
