// Prints where kzprint puts every grid of a book, for the tests that look
// for the grids in a rendered or extracted PDF page:
//
//     print_layout PAPER PER_PAGE PUZZLES end|none
//
// writes "pages N" and then one line per grid:
//     PAGE PUZZLE puzzle|answer X Y SIDE CELL_PEN BOX_PEN FRAME_PEN TEXT_X TEXT_Y
// in points from the top left corner of the page, puzzles counted from 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "print/layout.h"

int main(int argc, char** argv) {
    using namespace kz::print;
    if (argc != 5 || !paper_named(argv[1])) {
        std::fprintf(stderr, "usage: print_layout PAPER PER_PAGE PUZZLES end|none\n");
        return 2;
    }
    const BookPlan plan =
        book_plan(*paper_named(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::strcmp(argv[4], "end") == 0);
    std::printf("pages %d\n", plan.pages);
    for (const PlacedGrid& g : plan.grids) {
        const GridPens pens = grid_pens(g.slot.grid.w);
        std::printf("%d %d %s %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", g.page, g.puzzle + 1,
                    g.answer ? "answer" : "puzzle", g.slot.grid.x, g.slot.grid.y, g.slot.grid.w, pens.cell, pens.box,
                    pens.frame, g.slot.text_x, g.slot.text_y);
    }
    return 0;
}
