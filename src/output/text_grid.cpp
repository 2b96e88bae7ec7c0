// kz.txt: the puzzle as a 19 x 19 frame of full-width characters, heavy lines
// around the boxes, light lines between cells, clues as full-width digits and
// blank cells as ideographic spaces.
#include "output/text_grid.h"

#include <cstring>

#include "core/published_puzzle.h"
#include "output/text_file.h"

namespace kz {

namespace {

constexpr const char* kGlyphs[10] = {"　", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr const char* kTopLine = "┏━┯━┯━┳━┯━┯━┳━┯━┯━┓";
constexpr const char* kCellBorderLine = "┠─┼─┼─╂─┼─┼─╂─┼─┼─┨";
constexpr const char* kBandBorderLine = "┣━┿━┿━╋━┿━┿━╋━┿━┿━┫";
constexpr const char* kBottomLine = "┗━┷━┷━┻━┷━┷━┻━┷━┷━┛";

}  // namespace

FileResult write_text_grid(const PublishedPuzzle& puzzle, const char* dir) {
    TextFile file;
    if (!open_text_file(file, dir, "kz.txt")) return FileResult::kNotWritten;
    write_line(file, kTopLine);
    for (int r = 1; r <= 9; ++r) {
        char line[128] = "";
        for (int c = 1; c <= 9; ++c) {
            std::strcat(line, c == 1 || c == 4 || c == 7 ? "┃" : "│");
            std::strcat(line, kGlyphs[puzzle.puzzle_grid[r][c]]);
        }
        std::strcat(line, "┃");
        write_line(file, line);
        write_line(file, r == 9 ? kBottomLine : r % 3 == 0 ? kBandBorderLine : kCellBorderLine);
    }
    return close_text_file(file);
}

}  // namespace kz
